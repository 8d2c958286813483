// The only file that speaks to curses: the presenter of the cell model, the
// keyboard, and the taking over and giving back of the terminal.

#include "terminal/curses_display.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "descriptor/write_all.h"
#include "terminal/cp437.h"
#include "terminal/curses_colors.h"
#include "terminal/key_decoder.h"
#include "terminal/narrow_glyphs.h"
#include "terminal/terminal_guard.h"
#include "terminal/terminfo_keys.h"
#include "terminal/terminfo_presenter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Signals that reach the program as events: they only write their number to
// the self-pipe, and the waiting code acts on them.
constexpr std::array<int, 7> kEventSignals = {SIGINT,   SIGTERM, SIGHUP, SIGQUIT,
                                              SIGWINCH, SIGTSTP, SIGCONT};
// Signals after which the program cannot go on: the terminal is restored by
// the async-signal-safe path and the signal is raised again to end the program.
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// How long the start of a key sequence waits for the rest of it: a lone
// Escape is an Escape after this pause.
constexpr std::chrono::milliseconds kEscapeDelay{50};
// What one read takes from the terminal: a pasted text arrives in pieces.
constexpr std::size_t kReadSize = 256;

// The terminal and what was last shown on it: one per process, as the signal
// handlers that write to its pipe are.
struct TerminalState {
    int inputFd = -1;
    int outputFd = -1;
    FILE* input = nullptr;
    FILE* output = nullptr;
    SCREEN* screen = nullptr;
    bool open = false;
    bool utf8 = true;
    bool lineDrawing = false;  // the terminal has a line-drawing set
    int colors = 0;            // 16, 8, or 0 for none
    termios savedModes{};
    int pipeRead = -1;
    std::array<struct sigaction, kEventSignals.size() + kCrashSignals.size()> savedActions{};
    // The keyboard is read here, not through curses: the bytes the terminal
    // sent that are not yet keys, and when the last of them came.
    std::optional<KeyDecoder> decoder;
    std::string typed;
    Clock::time_point lastInput{};
    std::deque<Key> pending;
    bool inputClosed = false;
    bool ignoreNextContinue = false;

    CellGrid cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    CursorShape shape = CursorShape::Underline;
    bool presented = false;
    bool tooSmall = false;
    // Sends the cells to the terminal; curses itself only clears the screen
    // and shows the message for a terminal that is too small.
    std::optional<TerminfoPresenter> presenter;
};

TerminalState g_terminal;
TerminalGuard g_guard;
// What the signal handlers read: plain values set before they are installed.
volatile sig_atomic_t g_pipeWrite = -1;
// Set by the signal handlers before they write to the self-pipe, so that the
// pipe is only read when something may be in it.
volatile sig_atomic_t g_signalWaiting = 0;
std::array<char, 128> g_resetBytes{};
std::size_t g_resetLength = 0;

// A terminal that refuses output has nobody left to show it to.
void writeAll(int fd, const char* bytes, std::size_t length) {
    (void)descriptor::writeAll(fd, std::string_view(bytes, length));
}

// A terminal capability's text, empty where the terminal lacks it.
std::string capability(const char* name) {
    char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return {};
    return text;
}

// A capability's text as it is sent, with its padding resolved.
std::string sendable(const std::string& text) {
    return terminfoText(text);
}

void writeText(const std::string& text) {
    writeAll(g_terminal.outputFd, text.data(), text.size());
}

// --- the signal handlers -------------------------------------------------

void onEventSignal(int signalNumber) {
    const int savedErrno = errno;
    const int fd = g_pipeWrite;
    g_signalWaiting = 1;
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        (void)!::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

void onCrashSignal(int signalNumber) {
    g_guard.runEmergency();
    // Installed with SA_RESETHAND and SA_NODEFER: this ends the program with
    // the signal's own default action (a core dump where one is wanted).
    raise(signalNumber);
}

// --- the undo steps ------------------------------------------------------

void restoreModes() {
    tcsetattr(g_terminal.inputFd, TCSADRAIN, &g_terminal.savedModes);
}

void restoreModesNow() {
    tcsetattr(g_terminal.inputFd, TCSANOW, &g_terminal.savedModes);
}

void closeSelfPipe() {
    const int writeEnd = g_pipeWrite;
    g_pipeWrite = -1;
    close(writeEnd);
    close(g_terminal.pipeRead);
    g_terminal.pipeRead = -1;
}

template <typename Visit>
void forEachHandledSignal(Visit visit) {
    std::size_t slot = 0;
    for (int signalNumber : kEventSignals) visit(signalNumber, slot++, false);
    for (int signalNumber : kCrashSignals) visit(signalNumber, slot++, true);
}

void restoreSignalHandlers() {
    forEachHandledSignal([](int signalNumber, std::size_t slot, bool) {
        sigaction(signalNumber, &g_terminal.savedActions[slot], nullptr);
    });
}

void writeResetBytes() {
    writeAll(g_terminal.outputFd, g_resetBytes.data(), g_resetLength);
}

// Gives the terminal back with the last screen left on it and the cursor where
// the console left it (curses itself would leave it on the bottom row).
void finishCurses() {
    const int row = g_terminal.cursorRow;
    const int column = g_terminal.cursorColumn;
    // Curses does not know the attributes and the cursor the cells were
    // shown with: they are made plain before it gives the terminal back.
    if (g_terminal.presenter)
        writeText(g_terminal.presenter->plainAttributes() + g_terminal.presenter->normalCursor());
    endwin();
    const std::string place = terminfoExpanded(capability("cup"), row - 1, column - 1);
    if (g_terminal.presented) writeAll(g_terminal.outputFd, place.data(), place.size());
    delscreen(g_terminal.screen);
    g_terminal.screen = nullptr;
    std::fclose(g_terminal.input);
    std::fclose(g_terminal.output);
    g_terminal.input = g_terminal.output = nullptr;
    g_terminal.open = false;
}

void runGuardAtExit() {
    g_guard.run();
}

// --- drawing -------------------------------------------------------------

// Sends what changed in the cells since the last update, in one write.
void showCells() {
    writeText(g_terminal.presenter->update(g_terminal.cells, g_terminal.cursorRow,
                                           g_terminal.cursorColumn, g_terminal.shape));
}

// The words of the message, broken into lines as wide as the terminal.
void paintTooSmallMessage() {
    const std::string text = terminalTooSmallMessage(COLS, LINES);
    wattrset(stdscr, A_NORMAL);
    const std::size_t width = COLS > 0 ? static_cast<std::size_t>(COLS) : 1;
    std::size_t start = 0;
    int row = 0;
    while (start < text.size() && row < LINES) {
        std::size_t end = std::min(text.size(), start + width);
        if (end < text.size()) {
            const std::size_t blank = text.rfind(' ', end);
            if (blank != std::string::npos && blank > start) end = blank;
        }
        mvwaddnstr(stdscr, row++, 0, text.c_str() + start, static_cast<int>(end - start));
        start = end;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    wmove(stdscr, std::min(row, LINES - 1), 0);
}

// Shows the whole screen again after the terminal's size or contents were
// changed behind the program's back; a terminal that has become too small
// gets the message until it is large enough again. Curses clears the
// terminal (after a stop, its refresh also takes the terminal back), then
// every cell is sent again.
void redraw() {
    g_terminal.tooSmall = LINES < kScreenRows || COLS < kScreenColumns;
    writeText(g_terminal.presenter->plainAttributes());
    werase(stdscr);
    clearok(curscr, TRUE);
    if (g_terminal.tooSmall) paintTooSmallMessage();
    wnoutrefresh(stdscr);
    doupdate();
    g_terminal.presenter->forget();
    g_terminal.presenter->setTerminalSize(LINES, COLS);
    if (!g_terminal.tooSmall && g_terminal.presented) showCells();
}

void adoptTerminalSize() {
    winsize size{};
    if (ioctl(g_terminal.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    redraw();
}

// Ctrl+Z: the terminal goes back to the shell as at the end of the program,
// the program stops, and when continued takes the terminal again.
void suspend() {
    writeText(g_terminal.presenter->plainAttributes() + g_terminal.presenter->normalCursor());
    endwin();
    struct sigaction ours {};
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    g_terminal.ignoreNextContinue = true;
    reset_prog_mode();
    adoptTerminalSize();
}

// Acts on the signals that arrived since the last look: size changes, stops
// and continues are handled here, the ending signals wait as keys.
void handleSignals() {
    if (g_signalWaiting == 0) return;
    g_signalWaiting = 0;
    bool resized = false;
    unsigned char numbers[64];
    for (;;) {
        const ssize_t got = ::read(g_terminal.pipeRead, numbers, sizeof numbers);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            const int signalNumber = numbers[i];
            switch (signalNumber) {
                case SIGWINCH:
                    resized = true;
                    break;
                case SIGTSTP:
                    suspend();
                    resized = false;
                    break;
                case SIGCONT:
                    if (g_terminal.ignoreNextContinue) {
                        g_terminal.ignoreNextContinue = false;
                    } else {
                        // Stopped by someone else: the shell may have changed the modes.
                        reset_prog_mode();
                        resized = true;
                    }
                    break;
                case SIGINT:
                    g_terminal.pending.push_back(Key{Key::Kind::Break, ascii::kCtrlC});
                    break;
                default:
                    g_terminal.pending.push_back(
                        Key{Key::Kind::Terminate, static_cast<std::uint8_t>(signalNumber)});
                    break;
            }
        }
    }
    if (resized) adoptTerminalSize();
}

// --- the keyboard --------------------------------------------------------

// Takes what the terminal has sent; called when poll says there is
// something, so it does not wait. False when the terminal is gone.
bool readTerminal() {
    char bytes[kReadSize];
    for (;;) {
        const ssize_t got = ::read(g_terminal.inputFd, bytes, sizeof bytes);
        if (got > 0) {
            g_terminal.typed.append(bytes, static_cast<std::size_t>(got));
            g_terminal.lastInput = Clock::now();
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void closeInput() {
    // The terminal went away: nobody is left to answer.
    g_terminal.inputClosed = true;
    g_terminal.typed.clear();
    g_terminal.pending.push_back(Key{Key::Kind::Terminate, SIGHUP});
}

// Turns the bytes read into keys while they are whole keys; the start of a
// sequence waits until the input has paused. True when a key is pending.
bool decodeKeys() {
    while (!g_terminal.typed.empty()) {
        KeyReading reading = g_terminal.decoder->read(g_terminal.typed, false);
        if (!reading.complete) {
            if (Clock::now() - g_terminal.lastInput < kEscapeDelay) break;
            reading = g_terminal.decoder->read(g_terminal.typed, true);
        }
        g_terminal.typed.erase(0, reading.used);
        if (reading.key) g_terminal.pending.push_back(*reading.key);
    }
    return !g_terminal.pending.empty();
}

// Waits for a key or an ending event, at most the given time (negative:
// without end), handling size changes and stops meanwhile. True when one waits.
bool waitForEvent(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        handleSignals();
        if (decodeKeys()) return true;
        int waitMs = -1;
        if (!g_terminal.typed.empty()) {
            // The start of a sequence: its key is known once the input pauses.
            const auto quiet = std::chrono::ceil<std::chrono::milliseconds>(
                g_terminal.lastInput + kEscapeDelay - Clock::now());
            waitMs = static_cast<int>(std::max<std::int64_t>(quiet.count(), 0));
        }
        if (timeout.count() >= 0) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            waitMs = waitMs < 0 ? static_cast<int>(left) : std::min(waitMs, static_cast<int>(left));
        }
        pollfd sources[2] = {{g_terminal.pipeRead, POLLIN, 0}, {g_terminal.inputFd, POLLIN, 0}};
        const nfds_t count = g_terminal.inputClosed ? 1 : 2;
        const int ready = poll(sources, count, waitMs);
        if (ready > 0 && count == 2 && sources[1].revents != 0 && !readTerminal()) closeInput();
    }
}

Key takePending() {
    const Key key = g_terminal.pending.front();
    g_terminal.pending.pop_front();
    return key;
}

// --- taking the terminal over ---------------------------------------------

bool openSelfPipe() {
    int ends[2];
    if (pipe(ends) != 0) return false;
    for (int end : ends) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    g_terminal.pipeRead = ends[0];
    g_pipeWrite = ends[1];
    return true;
}

// Installed before curses starts, so that curses leaves these signals to us.
void installSignalHandlers() {
    forEachHandledSignal([](int signalNumber, std::size_t slot, bool crash) {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (crash) {
            action.sa_handler = onCrashSignal;
            action.sa_flags = SA_RESETHAND | SA_NODEFER;
        } else {
            action.sa_handler = onEventSignal;
            action.sa_flags = SA_RESTART;
        }
        sigaction(signalNumber, &action, &g_terminal.savedActions[slot]);
    });
}

// Blanks a capability in the loaded description, so that curses sends nothing for it.
void blankCapability(const char* name) {
    char* text = tigetstr(name);
    if (text != nullptr && text != reinterpret_cast<char*>(-1)) text[0] = '\0';
}

void setUpColors() {
    if (!has_colors() || start_color() == ERR) return;
    // Curses ends every update in the plain attribute; with the terminal's own
    // colours as that plain state, the reset costs no colour sequence of its
    // own, and the cells outside the 80 x 25 screen keep the terminal's colours.
    use_default_colors();
    // Curses itself draws nothing in colour (the presenter sends the cells
    // through terminfo), so it is given no colour pairs to set up.
    g_terminal.colors = COLORS >= 16 ? 16 : 8;
}

// How each code page 437 byte is sent: its Unicode glyph, or in a locale
// that is not UTF-8 its line-drawing character (as curses maps it for the
// terminal) or nearest ASCII.
std::array<TerminalGlyph, 256> terminalGlyphs() {
    std::array<TerminalGlyph, 256> glyphs;
    // Pairs of a line-drawing letter and the character the terminal's set
    // shows it with; a letter missing there gets curses' stand-in.
    const std::string lineDrawingSet = capability("acsc");
    for (int byte = 0; byte < 256; ++byte) {
        TerminalGlyph& glyph = glyphs[byte];
        if (g_terminal.utf8) {
            appendUtf8(glyph.text, byte == 0 ? U' ' : cp437Glyph(static_cast<std::uint8_t>(byte)));
            continue;
        }
        const NarrowGlyph narrow = narrowGlyph(static_cast<std::uint8_t>(byte));
        if (narrow.lineDrawing != 0 && g_terminal.lineDrawing) {
            glyph.text = std::string(1, lineDrawingStandIn(narrow.lineDrawing));
            for (std::size_t at = 0; at + 1 < lineDrawingSet.size(); at += 2) {
                if (lineDrawingSet[at] != narrow.lineDrawing) continue;
                glyph.text = std::string(1, lineDrawingSet[at + 1]);
                glyph.alternate = true;
                break;
            }
        } else {
            glyph.text = std::string(1, narrow.ascii);
        }
    }
    return glyphs;
}

TerminalCapabilities terminalCapabilities() {
    TerminalCapabilities caps;
    caps.cursorAddress = capability("cup");
    caps.columnAddress = capability("hpa");
    caps.rowAddress = capability("vpa");
    caps.parmRight = capability("cuf");
    caps.parmLeft = capability("cub");
    caps.parmUp = capability("cuu");
    caps.parmDown = capability("cud");
    caps.setForeground = capability("setaf");
    caps.setBackground = capability("setab");
    caps.cursorRight = sendable(capability("cuf1"));
    caps.cursorLeft = sendable(capability("cub1"));
    caps.cursorUp = sendable(capability("cuu1"));
    caps.cursorDown = sendable(capability("cud1"));
    caps.carriageReturn = sendable(capability("cr"));
    caps.exitAttributes = sendable(capability("sgr0"));
    caps.bold = sendable(capability("bold"));
    caps.blink = sendable(capability("blink"));
    caps.reverse = sendable(capability("rev"));
    caps.originalColors = sendable(capability("op"));
    caps.enterAlternate = sendable(capability("smacs"));
    caps.exitAlternate = sendable(capability("rmacs"));
    caps.cursorNormal = sendable(capability("cnorm"));
    caps.cursorInvisible = sendable(capability("civis"));
    caps.cursorVeryVisible = sendable(capability("cvvis"));
    caps.marginsOff = sendable(capability("rmam"));
    caps.marginsOn = sendable(capability("smam"));
    caps.autoMargins = tigetflag("am") > 0;
    caps.newlineGlitch = tigetflag("xenl") > 0;
    caps.moveInAttributes = tigetflag("msgr") > 0;
    caps.noColorVideo = std::max(tigetnum("ncv"), 0);
    caps.colors = g_terminal.colors;
    caps.colorPairs = g_terminal.colors > 0 ? COLOR_PAIRS : 0;
    caps.glyphs = terminalGlyphs();
    return caps;
}

// The keyboard: curses sends the terminal into the mode its description's
// key sequences are written for (and back out at the end); the keys are
// read with the description's own sequences.
void setUpKeys() {
    keypad(stdscr, TRUE);
    g_terminal.decoder.emplace(terminfoKeySequences(), g_terminal.utf8);
}

// Keys as the PC had them: Ctrl+C arrives as a key instead of the tty's
// interrupt, Ctrl+S and Ctrl+Q as keys instead of flow control; Ctrl+Z still
// suspends and Ctrl+\ still quits. Enter arrives as its carriage return and
// Ctrl+J as its line feed, neither turned into the other.
void setUpModes() {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    termios modes{};
    if (tcgetattr(g_terminal.inputFd, &modes) == 0) {
        modes.c_cc[VINTR] = _POSIX_VDISABLE;
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR);
        modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
        tcsetattr(g_terminal.inputFd, TCSANOW, &modes);
    }
    def_prog_mode();
}

// What the crash path writes: ordinary attributes, a visible cursor, the
// keypad back in its normal mode.
void prepareResetBytes() {
    const std::string reset =
        sendable(capability("sgr0")) + sendable(capability("cnorm")) + sendable(capability("rmkx"));
    g_resetLength = std::min(reset.size(), g_resetBytes.size());
    std::memcpy(g_resetBytes.data(), reset.data(), g_resetLength);
}

std::string terminalName() {
    const char* name = std::getenv("TERM");
    return name != nullptr && *name != '\0' ? name : "unknown";
}

// Starts curses on the descriptors; adds its undo to the guard once started.
bool startCurses(std::string& error) {
    std::setlocale(LC_CTYPE, "");
    g_terminal.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const int inputCopy = fcntl(g_terminal.inputFd, F_DUPFD_CLOEXEC, 3);
    const int outputCopy = fcntl(g_terminal.outputFd, F_DUPFD_CLOEXEC, 3);
    g_terminal.input = inputCopy >= 0 ? fdopen(inputCopy, "r") : nullptr;
    g_terminal.output = outputCopy >= 0 ? fdopen(outputCopy, "w") : nullptr;
    if (g_terminal.input != nullptr && g_terminal.output != nullptr)
        g_terminal.screen = newterm(nullptr, g_terminal.output, g_terminal.input);
    if (g_terminal.screen == nullptr) {
        if (g_terminal.input != nullptr)
            std::fclose(g_terminal.input);
        else if (inputCopy >= 0)
            close(inputCopy);
        if (g_terminal.output != nullptr)
            std::fclose(g_terminal.output);
        else if (outputCopy >= 0)
            close(outputCopy);
        error = "The door menu editor cannot use this terminal (TERM=" + terminalName() + ").";
        return false;
    }
    set_term(g_terminal.screen);
    g_guard.add(finishCurses, writeResetBytes);
    prepareResetBytes();
    if (capability("cup").empty()) {
        error = "The door menu editor needs a terminal that can place the cursor (TERM=" +
                terminalName() + ").";
        return false;
    }
    // No alternate screen: the last screen must stay on the terminal after
    // the program ends. Curses has already queued the switch to it, so the
    // queue is sent and the switch back follows at once.
    const std::string leaveAlternate = sendable(capability("rmcup"));
    blankCapability("smcup");
    blankCapability("rmcup");
    g_terminal.lineDrawing = !capability("acsc").empty();
    setUpModes();
    setUpKeys();
    setUpColors();
    g_terminal.presenter.emplace(terminalCapabilities());
    g_terminal.presenter->setTerminalSize(LINES, COLS);
    wnoutrefresh(stdscr);
    doupdate();
    writeAll(g_terminal.outputFd, leaveAlternate.data(), leaveAlternate.size());
    clearok(curscr, TRUE);
    return true;
}

CursesDisplayOpening refuse(std::string error) {
    g_guard.run();
    return CursesDisplayOpening{nullptr, std::move(error)};
}

}  // namespace

// Most terminals start at 80 x 24, one row short, so the message names a way
// to get the size: xterm's resize asks the terminal for it (the README has
// the others). It asks for no less than the terminal already has.
std::string terminalTooSmallMessage(int columns, int rows) {
    return "The door menu editor needs a terminal of at least 80 columns and 25 rows; "
           "this one has " +
           std::to_string(columns) + " x " + std::to_string(rows) +
           ". Make it larger, for example with: resize -s " +
           std::to_string(std::max(rows, kScreenRows)) + " " +
           std::to_string(std::max(columns, kScreenColumns));
}

CursesDisplayOpening openCursesDisplay(int inputFd, int outputFd) {
    if (g_terminal.open)
        return CursesDisplayOpening{nullptr, "The terminal is already taken over."};
    if (!isatty(inputFd) || !isatty(outputFd))
        return CursesDisplayOpening{
            nullptr, "The door menu editor needs a terminal; its input or output is not one."};
    winsize size{};
    ioctl(outputFd, TIOCGWINSZ, &size);
    if (size.ws_col < kScreenColumns || size.ws_row < kScreenRows)
        return CursesDisplayOpening{nullptr, terminalTooSmallMessage(size.ws_col, size.ws_row)};

    g_terminal = TerminalState{};
    g_terminal.inputFd = inputFd;
    g_terminal.outputFd = outputFd;
    if (tcgetattr(inputFd, &g_terminal.savedModes) != 0)
        return refuse("The door menu editor cannot read the terminal's modes.");
    g_guard.add(restoreModes, restoreModesNow);
    if (!openSelfPipe()) return refuse("The door menu editor cannot set up its signal pipe.");
    g_guard.add(closeSelfPipe);
    installSignalHandlers();
    g_guard.add(restoreSignalHandlers);
    std::string error;
    if (!startCurses(error)) return refuse(error);

    static bool exitHookInstalled = false;
    if (!exitHookInstalled) exitHookInstalled = std::atexit(runGuardAtExit) == 0;
    g_terminal.open = true;
    return CursesDisplayOpening{std::unique_ptr<CursesDisplay>(new CursesDisplay()), {}};
}

CursesDisplay::~CursesDisplay() {
    finish();
}

void CursesDisplay::finish() {
    g_guard.run();
}

void CursesDisplay::present(const CellGrid& cells, int cursorRow, int cursorColumn,
                            CursorShape shape) {
    g_terminal.cells = cells;
    // Column 81 is the console's full row waiting for its next character.
    g_terminal.cursorRow = std::clamp(cursorRow, 1, kScreenRows);
    g_terminal.cursorColumn = std::clamp(cursorColumn, 1, kScreenColumns);
    g_terminal.shape = shape;
    g_terminal.presented = true;
    if (g_terminal.tooSmall) return;
    showCells();
}

Key CursesDisplay::readKey() {
    waitForEvent(std::chrono::milliseconds{-1});
    return takePending();
}

std::optional<Key> CursesDisplay::pollKey() {
    handleSignals();
    if (!decodeKeys() && !g_terminal.inputClosed) {
        pollfd terminal{g_terminal.inputFd, POLLIN, 0};
        if (poll(&terminal, 1, 0) > 0) {
            if (readTerminal()) {
                decodeKeys();
            } else {
                closeInput();
            }
        }
    }
    if (g_terminal.pending.empty()) return std::nullopt;
    return takePending();
}

bool CursesDisplay::waitForKey(std::chrono::milliseconds timeout) {
    return waitForEvent(std::max(timeout, std::chrono::milliseconds{0}));
}

void CursesDisplay::bell() {
    beep();
}

void CursesDisplay::pause(std::chrono::microseconds duration) {
    std::fflush(g_terminal.output);
    const auto deadline = Clock::now() + duration;
    for (;;) {
        handleSignals();
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        const timespec wait{static_cast<time_t>(left.count() / 1000000000),
                            static_cast<long>(left.count() % 1000000000)};
        pollfd signals{g_terminal.pipeRead, POLLIN, 0};
        ppoll(&signals, 1, &wait, nullptr);
    }
}

void CursesDisplay::endProgram(int status) {
    finish();
    std::exit(status);
}
