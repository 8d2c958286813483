/*
 * Starts a program on a pseudo-terminal and replays its output through libvterm, whose screen the
 * query methods read back. Output takes one path: pump reads the master side, feed records and
 * parses the bytes, and libvterm calls back for cursor properties, bells, scrolled lines and
 * replies. Nothing runs in the background, so the screen catches up only inside calls that pump,
 * such as the waits, settle and resize. Once reapChild has stored the exit status, the process id
 * is no longer signalled or looked up.
 */
#include "support/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "terminal/cp437.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Terminals number their eight colours red-first (ANSI order); the PC's
// adapter numbers them blue-first. The harness maps back independently of the
// presenter's own table, so that a wrong table there shows up here.
constexpr std::array<int, 8> kCgaFromAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The '=' must follow at once: "TERM=xterm" matches TERM, "TERMINFO=/x" does not. The size test
// keeps entry[name.size()] inside the string.
bool nameIs(const std::string& entry, std::string_view name) {
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
           entry[name.size()] == '=';
}

// Filters the inherited variables first and appends the chosen ones after, so that an inherited
// value cannot stand beside its replacement.
std::vector<std::string> childEnvironment(const PtyOptions& options) {
    std::vector<std::string> result;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // COLUMNS and LINES go because curses programs prefer them to the terminal's real size;
        // LC_ variables go because they would override LANG.
        if (text.rfind("LC_", 0) == 0 || nameIs(text, "TERM") || nameIs(text, "LANG") ||
            nameIs(text, "COLUMNS") || nameIs(text, "LINES"))
            continue;
        bool replaced = false;
        for (const auto& [name, value] : options.environment) replaced |= nameIs(text, name);
        if (!replaced) result.push_back(text);
    }
    result.push_back("TERM=" + options.term);
    result.push_back("LANG=" + options.lang);
    for (const auto& [name, value] : options.environment) result.push_back(name + "=" + value);
    return result;
}

// The result points into the strings of texts, which must neither change nor go away while it is
// used. The closing null is what exec expects.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

void appendCellGlyph(std::string& out, const VTermScreenCell& cell) {
    // A cell never written to has no character; a blank in its place keeps the later columns where
    // they belong.
    if (cell.chars[0] == 0) {
        out += ' ';
        return;
    }
    // A cell may hold a base character followed by combining ones, ended by a zero or by the end
    // of the array.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
        appendUtf8(out, static_cast<char32_t>(cell.chars[i]));
}

}  // namespace

// Carries libvterm's C callbacks to the private state of PtyTerminal. The user pointer is the
// object that the constructor registered, and the calls arrive while that object is feeding or
// changing the emulator.
struct PtyTerminalCallbacks {
    static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<PtyTerminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
        if (prop == VTERM_PROP_CURSORBLINK) self->cursorBlinking_ = value->boolean != 0;
        if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = value->number;
        return 1;
    }
    static int bell(void* user) {
        ++static_cast<PtyTerminal*>(user)->bells_;
        return 1;
    }
    static int pushLine(int columns, const VTermScreenCell* cells, void* user) {
        auto* self = static_cast<PtyTerminal*>(user);
        std::string line;
        for (int i = 0; i < columns; ++i) {
            // This value marks the right half of a wide glyph, whose left half has already added
            // the text.
            if (cells[i].chars[0] == static_cast<uint32_t>(-1)) continue;
            appendCellGlyph(line, cells[i]);
        }
        self->scrollback_.push_back(std::move(line));
        return 1;
    }
    static void reply(const char* bytes, size_t length, void* user) {
        // Answers to the program's queries (cursor position, device attributes).
        auto* self = static_cast<PtyTerminal*>(user);
        // Written to the master side, so the program reads the answer as if it had been typed. A
        // short write goes on with the remaining bytes, an interrupted one is repeated, and other
        // failures end the reply.
        while (length > 0) {
            const ssize_t written = ::write(self->masterFd_, bytes, length);
            if (written <= 0) {
                if (written < 0 && errno == EINTR) continue;
                return;
            }
            bytes += written;
            length -= static_cast<size_t>(written);
        }
    }
};

namespace {
// libvterm keeps the pointer to this table, so it must outlive every terminal. The entries are
// matched by position, which is why the unused ones are spelled out as null.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr,  // damage
    nullptr,  // moverect
    nullptr,  // movecursor
    &PtyTerminalCallbacks::setTermProp,
    &PtyTerminalCallbacks::bell,
    nullptr,  // resize
    &PtyTerminalCallbacks::pushLine,
    nullptr,  // sb_popline
};
}  // namespace

// Sets up the emulator first, so the object can be queried even when no program runs. An empty
// argv, a failed openpty or a failed fork returns early with pid_ at -1, which started() reports
// as false; the destructor closes whatever was opened.
PtyTerminal::PtyTerminal(const PtyOptions& options)
    : rows_(options.rows), columns_(options.columns) {
    vterm_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
    // With the alternate screen emulated, a program that switched to it and
    // back would leave nothing behind, as on a real terminal.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    vterm_output_set_callback(vterm_, &PtyTerminalCallbacks::reply, this);

    if (options.argv.empty()) return;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(columns_);
    if (openpty(&masterFd_, &slaveFd_, nullptr, nullptr, &size) != 0) return;
    // A program that inherited the master would keep the terminal alive after hangUp had closed
    // the harness's own descriptor.
    fcntl(masterFd_, F_SETFD, FD_CLOEXEC);
    fcntl(slaveFd_, F_SETFD, FD_CLOEXEC);
    // Nonblocking, so that pump can read until nothing is left and sendKeys gets EAGAIN instead of
    // hanging on a full queue.
    fcntl(masterFd_, F_SETFL, fcntl(masterFd_, F_GETFL) | O_NONBLOCK);

    // Everything the child needs is built before fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<std::string> argvTexts = options.argv;
    std::vector<std::string> envTexts = childEnvironment(options);
    std::vector<char*> argvPointers = pointers(argvTexts);
    std::vector<char*> envPointers = pointers(envTexts);
    const std::string directory = options.workingDirectory;

    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        // Blocked and ignored signals survive exec; without this reset the program would inherit
        // the test process's settings, such as an ignored SIGPIPE. The calls for signals that
        // cannot be changed, such as SIGKILL, just fail.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
        const int slave = dup(slaveFd_);  // the original is close-on-exec
        // login_tty starts a new session with the slave as controlling terminal and as descriptors
        // 0, 1 and 2. The child thereby leads its own process group, which the destructor relies
        // on to kill the group.
        if (slave < 0 || login_tty(slave) != 0) _exit(126);
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
        // Comes after chdir, so a relative path in argv[0] is resolved from the working directory.
        execvpe(argvPointers[0], argvPointers.data(), envPointers.data());
        // Descriptor 2 is the terminal by now, so the message shows up on the emulated screen and
        // in a failing test's screenText.
        static const char message[] = "pty_terminal: cannot start the program\r\n";
        (void)!::write(2, message, sizeof message - 1);
        _exit(127);
    }
    pid_ = child;
}

PtyTerminal::~PtyTerminal() {
    // An exit status means the process was reaped and its id may belong to another process, so
    // nothing is killed then.
    if (pid_ > 0 && !exitStatus_) {
        kill(-pid_, SIGKILL);  // its whole process group: a shell's children too
        // Also reaches a child that has not yet got as far as login_tty and so has no group of its
        // own.
        kill(pid_, SIGKILL);
        reapChild(true);
    }
    if (masterFd_ >= 0) close(masterFd_);
    if (slaveFd_ >= 0) close(slaveFd_);
    vterm_free(vterm_);
}

void PtyTerminal::sendKeys(std::string_view bytes) {
    // The master is nonblocking: a full input queue is drained by reading the
    // program's output meanwhile, so neither side can stall the other.
    while (!bytes.empty() && masterFd_ >= 0) {
        const ssize_t written = ::write(masterFd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Waits up to 10 ms for output, then the loop tries the remaining bytes again.
            pump(Timeout{10});
        } else {
            return;
        }
    }
}

// Keeps the raw bytes for output() besides parsing them. An escape sequence may be split between
// two calls, as libvterm keeps its parser state from one to the next.
void PtyTerminal::feed(const char* bytes, std::size_t length) {
    output_.append(bytes, length);
    vterm_input_write(vterm_, bytes, length);
}

// The wait applies to the first byte only; after that, everything available is read without
// waiting. False covers a closed master, a time-out and a hang-up without data alike.
bool PtyTerminal::pump(Timeout wait) {
    if (masterFd_ < 0) return false;
    pollfd pending{masterFd_, POLLIN, 0};
    const int ready = poll(&pending, 1, static_cast<int>(wait.count()));
    if (ready <= 0 || (pending.revents & POLLIN) == 0) return false;
    bool any = false;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(masterFd_, buffer, sizeof buffer);
        if (got > 0) {
            feed(buffer, static_cast<std::size_t>(got));
            any = true;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        break;  // EAGAIN: nothing more for now; EIO: the terminal side is closed
    }
    if (any) vterm_screen_flush_damage(screen_);
    return any;
}

// Every successful read starts the quiet time anew, so this returns at the first gap of that
// length and has no deadline of its own.
void PtyTerminal::settle(Timeout quiet) {
    while (pump(quiet)) {
    }
}

bool PtyTerminal::waitUntil(const std::function<bool()>& condition, Timeout timeout) {
    const auto deadline = Clock::now() + timeout;
    // Takes in output already waiting, so that even a zero time-out judges the current screen.
    pump(Timeout{0});
    while (!condition()) {
        const auto left = std::chrono::duration_cast<Timeout>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        // At most 50 ms at a time, because a condition may turn true without any output, for
        // instance when it asks exited() and the program is reaped below.
        pump(std::min(left, Timeout{50}));
        if (!exitStatus_) reapChild(false);
    }
    settle();
    // The quiet reading may have changed the screen again: ask once more.
    return condition();
}

bool PtyTerminal::waitForText(std::string_view utf8, Timeout timeout) {
    return waitUntil(
        [&] {
            // Each row is searched alone, so text that wraps onto the next row is not found.
            for (int row = 1; row <= rows_; ++row)
                if (rowText(row).find(utf8) != std::string::npos) return true;
            return false;
        },
        timeout);
}

bool PtyTerminal::waitForTextAt(int row, int column, std::string_view utf8, Timeout timeout) {
    return waitUntil(
        [&] {
            std::string text;
            // Gathers whole cells until there are as many bytes as wanted: for "é!" (3 bytes) the
            // first cell gives 2 and the second 1. If a glyph overshoots the length, the
            // comparison fails.
            for (int c = column; c <= columns_ && text.size() < utf8.size(); ++c)
                text += cellAt(row, c).glyph;
            return text == utf8;
        },
        timeout);
}

std::string PtyTerminal::textAt(int row, int column, int count) const {
    std::string text;
    // Clipped at the right edge: on 80 columns, column 78 with a count of 10 gives the three cells
    // 78 to 80.
    for (int c = column; c < column + count && c <= columns_; ++c) text += cellAt(row, c).glyph;
    return text;
}

std::string PtyTerminal::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) {
        VTermScreenCell cell{};
        // Rows and columns count from 1 here and from 0 in libvterm.
        vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
        if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;  // right half of a wide glyph
        appendCellGlyph(text, cell);
    }
    return text;
}

std::string PtyTerminal::screenText() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) text += rowText(row) + "\n";
    return text;
}

namespace {
// A colour as the CGA number it was sent as; libvterm may keep it as a
// palette index or resolve it to RGB, so both are mapped back.
int cgaColour(const VTermScreen* screen, VTermState* state, VTermColor colour, bool foreground) {
    // Tested first, as a default colour also carries an ordinary colour value that would otherwise
    // be looked up. The defaults count as light grey (7) on black (0).
    if (foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour)) return 7;
    if (!foreground && VTERM_COLOR_IS_DEFAULT_BG(&colour)) return 0;
    int index = -1;
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        index = colour.indexed.idx;
    } else {
        // Looks for the palette entry with the same RGB value; when several are equal, the lowest
        // index wins.
        for (int i = 0; i < 16 && index < 0; ++i) {
            VTermColor entry;
            vterm_state_get_palette_color(state, i, &entry);
            vterm_screen_convert_color_to_rgb(screen, &entry);
            if (entry.rgb.red == colour.rgb.red && entry.rgb.green == colour.rgb.green &&
                entry.rgb.blue == colour.rgb.blue)
                index = i;
        }
    }
    if (index < 0 || index > 15) return -1;  // not one of the sixteen
    // Bit 3 is brightness and stays, the lower three bits are reordered. Index 9, bright red,
    // gives 8 | kCgaFromAnsi[1] = 8 | 4 = 12.
    return (index & 8) | kCgaFromAnsi[index & 7];
}
}  // namespace

// Bold is applied after the colour mapping: bold red is index 1, then 4, then 12, while a
// foreground already at 8 or above stays as it is. Reverse is only reported; the two colours are
// not swapped.
TerminalCell PtyTerminal::cellAt(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    TerminalCell result;
    appendCellGlyph(result.glyph, cell);
    VTermState* state = vterm_obtain_state(vterm_);
    result.foreground = cgaColour(screen_, state, cell.fg, true);
    result.background = cgaColour(screen_, state, cell.bg, false);
    result.bold = cell.attrs.bold != 0;
    result.blink = cell.attrs.blink != 0;
    result.reverse = cell.attrs.reverse != 0;
    // An eight-colour terminal shows the bright foregrounds as bold.
    if (result.bold && result.foreground >= 0 && result.foreground < 8) result.foreground += 8;
    return result;
}

// The position is asked of libvterm, while visibility, blinking and shape are what setTermProp
// last stored.
TerminalCursor PtyTerminal::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return TerminalCursor{position.row + 1, position.col + 1, cursorVisible_, cursorBlinking_,
                          cursorShape_};
}

// Stores the exit status once and does nothing afterwards. With wait false it only looks whether
// the program has ended; with wait true it blocks until then.
void PtyTerminal::reapChild(bool wait) {
    if (pid_ <= 0 || exitStatus_) return;
    // The ended program is looked at before it is reaped, while the kernel
    // still holds its exact CPU time.
    siginfo_t ended{};
    int waited;
    do {
        // WNOWAIT leaves the ended process in place, so its /proc entry can still be read. With
        // WNOHANG a running program also gives 0, but si_pid then stays 0, which the test below
        // tells apart.
        waited = waitid(P_PID, static_cast<id_t>(pid_), &ended,
                        WEXITED | WNOWAIT | (wait ? 0 : WNOHANG));
    } while (waited < 0 && errno == EINTR);
    if (waited == 0 && ended.si_pid == pid_) {
        FILE* schedule = std::fopen(("/proc/" + std::to_string(pid_) + "/schedstat").c_str(), "r");
        unsigned long long onCpu = 0;
        if (schedule != nullptr && std::fscanf(schedule, "%llu", &onCpu) == 1)
            cpuTime_ = std::chrono::nanoseconds(onCpu);
        if (schedule != nullptr) std::fclose(schedule);
    }
    int status = 0;
    pid_t got;
    do {
        // This call really reaps the process; from here on its id may be used again.
        got = waitpid(pid_, &status, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got != pid_) return;
    if (WIFEXITED(status))
        exitStatus_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitStatus_ = 128 + WTERMSIG(status);
}

// With masterFd_ at -1, pump and sendKeys do nothing, while the last screen can still be read.
void PtyTerminal::hangUp() {
    if (masterFd_ >= 0) close(masterFd_);
    masterFd_ = -1;
}

std::optional<int> PtyTerminal::waitForExit(Timeout timeout) {
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = Clock::now() + timeout;
    reapChild(false);
    while (!exitStatus_) {
        const auto left = std::chrono::duration_cast<Timeout>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        // Output is read while waiting, because a program blocked on a full terminal could never
        // reach its exit.
        pump(std::min(left, Timeout{20}));
        reapChild(false);
    }
    // The terminal passes the last writes on a moment after they were made.
    settle();
    return exitStatus_;
}

std::optional<long> PtyTerminal::writeCalls() const {
    if (pid_ <= 0 || exitStatus_) return std::nullopt;
    FILE* io = std::fopen(("/proc/" + std::to_string(pid_) + "/io").c_str(), "r");
    if (io == nullptr) return std::nullopt;
    std::optional<long> calls;
    char name[32];
    long value = 0;
    // The file consists of pairs such as "syscw: 12"; the width 31 leaves room for the closing
    // zero in name.
    while (std::fscanf(io, "%31s %ld", name, &value) == 2) {
        if (std::strcmp(name, "syscw:") == 0) calls = value;
    }
    std::fclose(io);
    return calls;
}

void PtyTerminal::resize(int columns, int rows) {
    // Output written for the old size is parsed before the emulator changes; otherwise it would be
    // laid out at the new width.
    settle(Timeout{0});
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vterm_, rows, columns);
    if (masterFd_ < 0) return;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // Tells the kernel, which signals the program. The emulator already has its new size, so the
    // redraw that follows is parsed correctly.
    ioctl(masterFd_, TIOCSWINSZ, &size);
}

void PtyTerminal::sendSignal(int signalNumber) {
    // Until the program is reaped its id cannot pass to another process, so the signal cannot go
    // astray.
    if (pid_ > 0 && !exitStatus_) kill(pid_, signalNumber);
}
