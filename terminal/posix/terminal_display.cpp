// The only file that takes the terminal over: the terminal's description
// loaded through terminfo, its modes, the presenter of the cell model, the
// keyboard, and the giving back of the terminal on every way out.

#include "terminal/terminal_display.h"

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
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "descriptor/write_all.h"
#include "terminal/key_decoder.h"
#include "terminal/loaded_description.h"
#include "terminal/screen_message.h"
#include "terminal/shown_screen.h"
#include "terminal/terminal_guard.h"
#include "terminal/terminfo_keys.h"

namespace {

using Clock = std::chrono::steady_clock;

// Signals that reach the program as events: they only write their number to
// the self-pipe, and the waiting code acts on them. Besides the size changes
// and stops, every signal whose default action would end the program is one:
// it ends it as SIGTERM does, through the program's own way out, so that the
// terminal is given back and the session's doors are kept. (The real-time
// signals end a program too; they are numbered at run time and added there.)
constexpr std::array<int, 18> kEventSignals = {
    SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT, SIGUSR1,   SIGUSR2,
    SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,  SIGXFSZ, SIGPWR,  SIGSTKFLT, SIGIO};
// Signals after which the program cannot go on: the terminal is restored by
// the async-signal-safe path and the signal is raised again to end the program.
constexpr std::array<int, 7> kCrashSignals = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                              SIGABRT, SIGTRAP, SIGSYS};
// Room for the real-time signals, SIGRTMIN to SIGRTMAX.
constexpr std::size_t kRealTimeRoom = 40;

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
    bool open = false;
    bool utf8 = true;
    termios savedModes{};
    termios programModes{};
    // Sent when the terminal is taken and given back: its keypad sends the
    // key sequences its description gives only in its application mode.
    std::string keypadOn;
    std::string keypadOff;
    std::string bell;
    // The terminal's own screen for full-screen programs, where it has one:
    // the shell's screen comes back when the program ends.
    std::string alternateOn;
    std::string alternateOff;
    int pipeRead = -1;
    std::array<struct sigaction, kEventSignals.size() + kCrashSignals.size() + kRealTimeRoom>
        savedActions{};
    // The event signals are held back except while the program waits, so
    // that a wait watches the terminal alone and a signal still ends it.
    sigset_t savedMask{};
    sigset_t waitMask{};
    // The bytes the terminal sent that are not yet keys, and when the last
    // of them came.
    std::optional<KeyDecoder> decoder;
    std::string typed;
    Clock::time_point lastInput{};
    std::deque<Key> pending;
    bool inputClosed = false;
    bool ignoreNextContinue = false;

    // What was shown, and the presenter that sends the cells to the terminal.
    ShownScreen screen;
};

TerminalState g_terminal;
TerminalGuard g_guard;
// What the signal handlers read: plain values set before they are installed.
volatile sig_atomic_t g_pipeWrite = -1;
// Set by the signal handlers before they write to the self-pipe, so that the
// pipe is only read when something may be in it.
volatile sig_atomic_t g_signalWaiting = 0;
std::array<char, 192> g_resetBytes{};
std::size_t g_resetLength = 0;

// A terminal that refuses output has nobody left to show it to.
void writeAll(int fd, const char* bytes, std::size_t length) {
    (void)descriptor::writeAll(fd, std::string_view(bytes, length));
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

// The real-time signals that fit the room kept for them and a byte of the
// self-pipe.
int lastRealTimeSignal() {
    return std::min({SIGRTMAX, SIGRTMIN + static_cast<int>(kRealTimeRoom) - 1, 255});
}

template <typename Visit>
void forEachHandledSignal(Visit visit) {
    std::size_t slot = 0;
    for (int signalNumber : kEventSignals) visit(signalNumber, slot++, false);
    for (int signalNumber = SIGRTMIN; signalNumber <= lastRealTimeSignal(); ++signalNumber)
        visit(signalNumber, slot++, false);
    for (int signalNumber : kCrashSignals) visit(signalNumber, slot++, true);
}

template <typename Visit>
void forEachEventSignal(Visit visit) {
    forEachHandledSignal([&](int signalNumber, std::size_t, bool crash) {
        if (!crash) visit(signalNumber);
    });
}

// An ending signal that arrived after the program's last wait was never
// seen: the program ends as it had decided (a save that completed is a
// save), so the signal is taken here instead of ending the program with its
// default action once it is no longer held back.
void takeUnseenSignals() {
    sigset_t events;
    sigemptyset(&events);
    forEachEventSignal([&](int signalNumber) { sigaddset(&events, signalNumber); });
    const timespec now{0, 0};
    while (sigtimedwait(&events, nullptr, &now) > 0) {
    }
}

void restoreSignalHandlers() {
    takeUnseenSignals();
    forEachHandledSignal([](int signalNumber, std::size_t slot, bool) {
        sigaction(signalNumber, &g_terminal.savedActions[slot], nullptr);
    });
    sigprocmask(SIG_SETMASK, &g_terminal.savedMask, nullptr);
}

void writeResetBytes() {
    writeAll(g_terminal.outputFd, g_resetBytes.data(), g_resetLength);
}

// A cursor address as it is sent, 0-based.
std::string cursorAddress(int row, int column) {
    return terminfoExpanded(loadedCapability("cup"), row, column);
}

// Gives the terminal back: the shell's own screen where the terminal keeps
// one apart; elsewhere the last screen left on it and the cursor where the
// console left it (a terminal never drawn on gets the cursor on its bottom
// row, where the shell goes on).
void finishTerminal() {
    std::string out;
    if (g_terminal.screen.presenter)
        out += g_terminal.screen.presenter->plainAttributes() +
               g_terminal.screen.presenter->normalCursor();
    out += g_terminal.keypadOff;
    if (g_terminal.alternateOff.empty()) {
        out +=
            g_terminal.screen.presented
                ? cursorAddress(g_terminal.screen.cursorRow - 1, g_terminal.screen.cursorColumn - 1)
                : cursorAddress(std::max(g_terminal.screen.rows, 1) - 1, 0);
    } else {
        out += g_terminal.alternateOff;
    }
    writeText(out);
    g_terminal.open = false;
}

void dropDescription() {
    g_terminal.decoder.reset();
    g_terminal.screen.presenter.reset();
    dropLoadedDescription();
}

void runGuardAtExit() {
    g_guard.run();
}

// --- drawing -------------------------------------------------------------

// Shows the whole screen again, in one write, after the terminal's size or
// contents were changed behind the program's back.
void redraw() {
    writeText(g_terminal.screen.redraw());
}

void readTerminalSize() {
    winsize size{};
    if (ioctl(g_terminal.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        g_terminal.screen.rows = size.ws_row;
        g_terminal.screen.columns = size.ws_col;
    }
}

void adoptTerminalSize() {
    readTerminalSize();
    redraw();
}

// The program's modes and keypad again, after the shell had the terminal.
void takeModesBack() {
    tcsetattr(g_terminal.inputFd, TCSADRAIN, &g_terminal.programModes);
    writeText(g_terminal.alternateOn + g_terminal.keypadOn);
}

// Ctrl+Z: the terminal goes back to the shell as at the end of the program,
// the program stops, and when continued takes the terminal again.
void suspend() {
    writeText(g_terminal.screen.presenter->plainAttributes() +
              g_terminal.screen.presenter->normalCursor() + g_terminal.keypadOff +
              (g_terminal.alternateOff.empty() ? cursorAddress(g_terminal.screen.rows - 1, 0)
                                               : g_terminal.alternateOff));
    restoreModes();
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
    sigprocmask(SIG_BLOCK, &only, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    g_terminal.ignoreNextContinue = true;
    takeModesBack();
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
                        takeModesBack();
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

// Waits for the terminal's input (unless it is gone) or an event signal, at
// most the given time (none: without end).
void waitForInputOrSignal(const timespec* timeout, bool watchInput) {
    pollfd terminal{g_terminal.inputFd, POLLIN, 0};
    const int ready = ppoll(&terminal, watchInput ? 1 : 0, timeout, &g_terminal.waitMask);
    if (ready > 0 && terminal.revents != 0 && !readTerminal()) closeInput();
}

timespec timespecOf(std::chrono::nanoseconds duration) {
    return timespec{static_cast<time_t>(duration.count() / 1000000000),
                    static_cast<long>(duration.count() % 1000000000)};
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
        const timespec wait = timespecOf(std::chrono::milliseconds{waitMs});
        waitForInputOrSignal(waitMs < 0 ? nullptr : &wait, !g_terminal.inputClosed);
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
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    g_terminal.pipeRead = ends[0];
    g_pipeWrite = ends[1];
    return true;
}

// Installed before the terminal is taken over, so that no signal finds it
// half taken.
void installSignalHandlers() {
    sigset_t events;
    sigemptyset(&events);
    forEachEventSignal([&](int signalNumber) { sigaddset(&events, signalNumber); });
    sigprocmask(SIG_BLOCK, &events, &g_terminal.savedMask);
    g_terminal.waitMask = g_terminal.savedMask;
    forEachEventSignal([](int signalNumber) { sigdelset(&g_terminal.waitMask, signalNumber); });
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

// The keyboard: the terminal is sent into the mode its description's key
// sequences are written for, and the keys are read with those sequences.
void setUpKeys() {
    g_terminal.keypadOn = loadedSendable("smkx");
    g_terminal.keypadOff = loadedSendable("rmkx");
    g_terminal.decoder.emplace(terminfoKeyCapabilities(), g_terminal.utf8);
}

// Keys as the PC had them: each key arrives as it is typed, unechoed; Ctrl+C
// arrives as a key instead of the tty's interrupt, Ctrl+S and Ctrl+Q as keys
// instead of flow control; Ctrl+Z still suspends and Ctrl+\ still quits.
// Enter arrives as its carriage return and Ctrl+J as its line feed, neither
// turned into the other; output goes out as it is sent, and an interrupt
// does not throw away what the terminal has not yet shown.
void setUpModes() {
    termios modes = g_terminal.savedModes;
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    modes.c_lflag |= ISIG | NOFLSH;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR);
    // The screen updates are terminal sequences already: the tty's output
    // processing would only look at each byte to change none.
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST | ONLCR);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    modes.c_cc[VINTR] = _POSIX_VDISABLE;
    g_terminal.programModes = modes;
    tcsetattr(g_terminal.inputFd, TCSANOW, &modes);
}

// What the crash path writes: ordinary attributes, a visible cursor, the
// keypad back in its normal mode, the shell's screen back.
void prepareResetBytes() {
    const std::string reset = loadedSendable("sgr0") + loadedSendable("cnorm") +
                              loadedSendable("rmkx") + g_terminal.alternateOff;
    g_resetLength = std::min(reset.size(), g_resetBytes.size());
    std::memcpy(g_resetBytes.data(), reset.data(), g_resetLength);
}

std::string terminalName() {
    const char* name = std::getenv("TERM");
    return name != nullptr && *name != '\0' ? name : "unknown";
}

// The terminal's first state: its line-drawing set enabled, the whole screen
// as the scrolling region, plain attributes, no insert mode, the margins as
// the description has them, the keypad in its application mode, and a clear
// screen.
std::string startingText() {
    std::string out = g_terminal.alternateOn + loadedSendable("enacs");
    const std::string region = loadedCapability("csr");
    if (!region.empty()) out += terminfoExpanded(region, 0, g_terminal.screen.rows - 1);
    out += loadedSendable("sgr0") + loadedSendable("rmir");
    out += loadedSendable(loadedFlag("am") ? "smam" : "rmam");
    out += g_terminal.keypadOn + loadedSendable("sgr0") + g_terminal.screen.clearScreen;
    return out;
}

// Loads the terminal's description and takes the terminal; adds the undo of
// each step to the guard once taken.
bool startTerminal(ScreenUse use, std::string& error) {
    std::setlocale(LC_CTYPE, "");
    g_terminal.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (!loadDescription(nullptr, g_terminal.outputFd)) {
        error = "The door menu editor cannot use this terminal (TERM=" + terminalName() + ").";
        return false;
    }
    g_guard.add(dropDescription);
    if (loadedCapability("cup").empty()) {
        error = "The door menu editor needs a terminal that can place the cursor (TERM=" +
                terminalName() + ").";
        return false;
    }
    g_terminal.screen.clearScreen = loadedSendable("clear");
    g_terminal.bell = loadedSendable("bel");
    if (g_terminal.bell.empty()) g_terminal.bell = loadedSendable("flash");
    // Both or neither: a terminal that can enter its own screen but not
    // leave it would keep the shell's screen away.
    if (use == ScreenUse::Alternate) {
        g_terminal.alternateOn = loadedSendable("smcup");
        g_terminal.alternateOff = loadedSendable("rmcup");
    }
    if (g_terminal.alternateOn.empty() || g_terminal.alternateOff.empty()) {
        g_terminal.alternateOn.clear();
        g_terminal.alternateOff.clear();
    }
    prepareResetBytes();
    readTerminalSize();
    setUpModes();
    setUpKeys();
    g_terminal.screen.presenter.emplace(loadedCapabilities(g_terminal.utf8));
    g_terminal.screen.presenter->setTerminalSize(g_terminal.screen.rows, g_terminal.screen.columns);
    g_guard.add(finishTerminal, writeResetBytes);
    writeText(startingText());
    return true;
}

TerminalDisplayOpening refuse(std::string error) {
    g_guard.run();
    return TerminalDisplayOpening{nullptr, std::move(error)};
}

}  // namespace

// The advice works where the sysop is: a window is made larger by hand (a
// terminal's own size request is often refused, as xterm's window
// operations are off by default), a tmux pane by zooming it, the Linux
// console by a smaller font.
const char* windowEnlargingAdvice() {
    return "in tmux, zoom the pane with Ctrl+B z; on the Linux console, choose a smaller font with "
           "setfont";
}

TerminalDisplayOpening openTerminalDisplay(int inputFd, int outputFd, ScreenUse use) {
    if (g_terminal.open)
        return TerminalDisplayOpening{nullptr, "The terminal is already taken over."};
    if (!isatty(inputFd) || !isatty(outputFd))
        return TerminalDisplayOpening{
            nullptr, "The door menu editor needs a terminal; its input or output is not one."};
    winsize size{};
    ioctl(outputFd, TIOCGWINSZ, &size);
    if (size.ws_col < kScreenColumns || size.ws_row < kMinimumTerminalRows)
        return TerminalDisplayOpening{nullptr, terminalTooSmallMessage(size.ws_col, size.ws_row)};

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
    if (!startTerminal(use, error)) return refuse(error);

    static bool exitHookInstalled = false;
    if (!exitHookInstalled) exitHookInstalled = std::atexit(runGuardAtExit) == 0;
    g_terminal.open = true;
    return TerminalDisplayOpening{std::unique_ptr<TerminalDisplay>(new TerminalDisplay()), {}};
}

TerminalDisplay::~TerminalDisplay() {
    finish();
}

void TerminalDisplay::finish() {
    g_guard.run();
}

void TerminalDisplay::present(const CellGrid& cells, int cursorRow, int cursorColumn,
                              CursorShape shape) {
    const std::string_view bytes = g_terminal.screen.present(cells, cursorRow, cursorColumn, shape);
    writeAll(g_terminal.outputFd, bytes.data(), bytes.size());
}

Key TerminalDisplay::readKey() {
    waitForEvent(std::chrono::milliseconds{-1});
    return takePending();
}

std::optional<Key> TerminalDisplay::pollKey() {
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

bool TerminalDisplay::waitForKey(std::chrono::milliseconds timeout) {
    return waitForEvent(std::max(timeout, std::chrono::milliseconds{0}));
}

void TerminalDisplay::redraw() {
    if (g_terminal.open) ::redraw();
}

void TerminalDisplay::bell() {
    writeText(g_terminal.bell);
}

void TerminalDisplay::pause(std::chrono::microseconds duration) {
    const auto deadline = Clock::now() + duration;
    for (;;) {
        handleSignals();
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        const timespec wait = timespecOf(left);
        waitForInputOrSignal(&wait, false);
    }
}

void TerminalDisplay::endProgram(int status) {
    finish();
    std::exit(status);
}
