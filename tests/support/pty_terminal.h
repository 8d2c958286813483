#pragma once
// End-to-end harness: runs a program on a pseudo-terminal and feeds what it
// writes into a terminal emulator (libvterm), so that tests can read back the
// screen a person would see: text, colours as CGA numbers, cursor.
//
// Rows and columns are 1-based. Waits poll the terminal until the condition
// holds or the time runs out; they never sleep a fixed time. After a wait
// succeeds the output is read until the program has been quiet for a moment,
// so that the screen the test reads is the whole update, not half of it.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

struct PtyOptions {
    std::vector<std::string> argv;  // argv[0] is the program (a path, or searched in PATH)
    std::string workingDirectory;   // empty: the test's own
    // Added to (or replacing in) the test's environment; TERM and LANG are
    // set from the fields below, and LC_* variables are removed.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string term = "xterm-256color";
    std::string lang = "C.UTF-8";
    int columns = 80;
    int rows = 25;
};

// One cell of the emulated terminal.
struct TerminalCell {
    std::string glyph;   // UTF-8; a blank for an empty cell
    int foreground = 7;  // CGA colour number 0-15 (bold on colours 0-7 counts as bright)
    int background = 0;  // CGA colour number 0-15
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

struct TerminalCursor {
    int row = 1;
    int column = 1;
    bool visible = true;
    bool blinking = false;  // what a terminal shows for the "very visible" cursor
    int shape = 0;          // libvterm's VTERM_PROP_CURSORSHAPE_* value, 0 when never set
};

class PtyTerminal {
  public:
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout kDefaultTimeout{5000};

    explicit PtyTerminal(const PtyOptions& options);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // False when the pseudo-terminal or the process could not be started.
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Types bytes as the terminal would send them (UTF-8 text, escape sequences).
    void sendKeys(std::string_view bytes);

    // Waits until the text appears on any one row of the screen.
    bool waitForText(std::string_view utf8, Timeout timeout = kDefaultTimeout);
    // Waits until the text stands at the given row and column.
    bool waitForTextAt(int row, int column, std::string_view utf8,
                       Timeout timeout = kDefaultTimeout);
    // Waits until the condition on the screen holds.
    bool waitUntil(const std::function<bool()>& condition, Timeout timeout = kDefaultTimeout);
    // Reads output until the program has written nothing for the quiet time.
    void settle(Timeout quiet = Timeout{60});

    // The text of one row, all columns, blanks included.
    std::string rowText(int row) const;
    // The text of a number of cells from a row and column on (UTF-8, so the
    // columns of a row are not its byte offsets).
    std::string textAt(int row, int column, int count) const;
    // All rows, each followed by a line feed, for failure messages.
    std::string screenText() const;
    TerminalCell cellAt(int row, int column) const;
    TerminalCursor cursor() const;
    // Lines that scrolled off the top of the screen, oldest first.
    const std::vector<std::string>& scrollback() const { return scrollback_; }

    // How often the program sounded the bell.
    int bells() const { return bells_; }

    // How many write() calls the program has made so far, by the kernel's
    // count for its process; nothing once it has ended or where the count
    // cannot be read.
    std::optional<long> writeCalls() const;

    // Everything the program wrote, and its count.
    const std::string& output() const { return output_; }
    std::size_t bytesReceived() const { return output_.size(); }

    // Waits for the program to end and reads the rest of its output. The exit
    // status, or 128 + the signal number when a signal ended it; nothing on time-out.
    std::optional<int> waitForExit(Timeout timeout = kDefaultTimeout);
    bool exited() const { return exitStatus_.has_value(); }
    // The CPU time the program used, by the kernel's exact count, read as it
    // ended; nothing before that or where the count cannot be read.
    std::optional<std::chrono::nanoseconds> cpuTime() const { return cpuTime_; }

    // Changes the terminal's size; the program receives SIGWINCH.
    void resize(int columns, int rows);
    void sendSignal(int signalNumber);
    // Closes the terminal, as a closed window or SSH connection does: the
    // program is hung up. Nothing more is read from it.
    void hangUp();

    // The terminal side of the pseudo-terminal, held open by the harness so
    // that its modes can be read after the program has ended (tcgetattr).
    int terminalFd() const { return slaveFd_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

  private:
    // Reads what is waiting, waiting at most the given time for the first byte.
    // True when anything was read.
    bool pump(Timeout wait);
    void feed(const char* bytes, std::size_t length);
    void reapChild(bool wait);

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int masterFd_ = -1;
    int slaveFd_ = -1;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
    std::optional<std::chrono::nanoseconds> cpuTime_;
    int rows_ = 25;
    int columns_ = 80;
    bool cursorVisible_ = true;
    bool cursorBlinking_ = false;
    int cursorShape_ = 0;
    int bells_ = 0;
    std::string output_;
    std::vector<std::string> scrollback_;

    friend struct PtyTerminalCallbacks;
};
