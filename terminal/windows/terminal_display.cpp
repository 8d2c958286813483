// The only file that takes the Windows console over for the full-screen
// editor: its input and output modes, the built-in description of its
// sequences, the presenter of the cell model, the keyboard as key events,
// the console's control events, and the giving back of the console on every
// way out.

#include "terminal/terminal_display.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "terminal/loaded_description.h"
#include "terminal/screen_message.h"
#include "terminal/shown_screen.h"
#include "terminal/terminal_guard.h"
#include "terminal/windows/console_keys.h"
#include "terminal/windows/console_output.h"

namespace {

using Clock = std::chrono::steady_clock;

// What one look at the console's input takes at most.
constexpr DWORD kRecordsAtOnce = 64;

struct ConsoleState {
    HANDLE input = nullptr;
    HANDLE output = nullptr;
    bool open = false;
    DWORD savedInputMode = 0;
    std::string bell;
    // The console's own screen for full-screen programs: the command
    // prompt's screen comes back when the program ends.
    std::string alternateOn;
    std::string alternateOff;
    std::deque<Key> pending;
    bool inputClosed = false;

    // What was shown, and the presenter that sends the cells to the console.
    ShownScreen screen;
};

ConsoleState g_console;
TerminalGuard g_guard;

// The console's control events arrive on a thread of their own: they are
// queued here and the waiting code is woken to take them as keys.
std::mutex g_eventsLock;
std::deque<Key> g_events;
HANDLE g_wake = nullptr;

void writeText(std::string_view text) {
    // A console that refuses output has nobody left to show it to.
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD put = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1 << 20));
        if (!::WriteFile(g_console.output, text.data() + done, chunk, &put, nullptr) || put == 0)
            return;
        done += put;
    }
}

// --- the control events ----------------------------------------------------

// Ctrl+C as another program sends it is the break key; Ctrl+Break, the
// closing of the window, the end of the session and the shutting down end
// the program through its own way out, so that the session's doors are kept.
BOOL WINAPI onConsoleEvent(DWORD event) {
    const Key key = event == CTRL_C_EVENT
                        ? Key{Key::Kind::Break, ascii::kCtrlC}
                        : Key{Key::Kind::Terminate, static_cast<std::uint8_t>(event)};
    {
        const std::lock_guard<std::mutex> lock(g_eventsLock);
        g_events.push_back(key);
    }
    ::SetEvent(g_wake);
    // Windows ends the process as soon as the handler returns from these:
    // the handler waits instead, and the program ends itself once it has
    // saved (Windows still ends it after its own few seconds).
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        ::Sleep(INFINITE);
    return TRUE;
}

void takeControlEvents() {
    const std::lock_guard<std::mutex> lock(g_eventsLock);
    while (!g_events.empty()) {
        g_console.pending.push_back(g_events.front());
        g_events.pop_front();
    }
}

// --- the undo steps --------------------------------------------------------

void restoreInputMode() {
    ::SetConsoleMode(g_console.input, g_console.savedInputMode);
}

void removeControlHandler() {
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    ::CloseHandle(g_wake);
    g_wake = nullptr;
}

std::string cursorAddress(int row, int column) {
    return terminfoExpanded(loadedCapability("cup"), row, column);
}

// Gives the console back: plain attributes, its normal cursor, and its own
// screen again; without a second screen, the last screen left on it and the
// cursor where it was last presented (on the bottom row when nothing was).
void finishConsole() {
    ShownScreen& screen = g_console.screen;
    std::string out;
    if (screen.presenter)
        out += screen.presenter->plainAttributes() + screen.presenter->normalCursor();
    if (g_console.alternateOff.empty()) {
        out += screen.presented ? cursorAddress(screen.cursorRow - 1, screen.cursorColumn - 1)
                                : cursorAddress(std::max(screen.rows, 1) - 1, 0);
    } else {
        out += g_console.alternateOff;
    }
    writeText(out);
    g_console.open = false;
}

void dropDescription() {
    g_console.screen.presenter.reset();
    dropLoadedDescription();
}

void runGuardAtExit() {
    g_guard.run();
}

// --- drawing ---------------------------------------------------------------

// Clears the console and shows everything again, in one write.
void redraw() {
    writeText(g_console.screen.redraw());
}

// The visible window of the console's screen buffer, as columns and rows.
bool windowSize(HANDLE output, int& columns, int& rows) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(output, &info)) return false;
    columns = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    return columns > 0 && rows > 0;
}

// --- the keyboard ----------------------------------------------------------

void closeInput() {
    // The console went away: nobody is left to answer.
    g_console.inputClosed = true;
    g_console.pending.push_back(Key{Key::Kind::Terminate, CTRL_CLOSE_EVENT});
}

// Takes what the console has for the program without waiting: key presses
// as keys (a held key's repeats each count), a change of the window's size
// as a redraw at once.
void readConsoleInput() {
    if (g_console.inputClosed) return;
    bool resized = false;
    for (;;) {
        DWORD waiting = 0;
        if (!::GetNumberOfConsoleInputEvents(g_console.input, &waiting)) {
            closeInput();
            break;
        }
        if (waiting == 0) break;
        INPUT_RECORD records[kRecordsAtOnce];
        DWORD got = 0;
        if (!::ReadConsoleInputW(g_console.input, records, std::min(waiting, kRecordsAtOnce),
                                 &got)) {
            closeInput();
            break;
        }
        for (DWORD i = 0; i < got; ++i) {
            const INPUT_RECORD& record = records[i];
            if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
            if (record.EventType != KEY_EVENT) continue;
            const std::optional<Key> key = pcKeyForKeyEvent(record.Event.KeyEvent);
            if (!key) continue;
            const WORD repeats = std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1);
            for (WORD n = 0; n < repeats; ++n) g_console.pending.push_back(*key);
        }
    }
    if (resized) {
        int columns = 0;
        int rows = 0;
        if (windowSize(g_console.output, columns, rows) &&
            (columns != g_console.screen.columns || rows != g_console.screen.rows)) {
            g_console.screen.columns = columns;
            g_console.screen.rows = rows;
            redraw();
        }
    }
}

// Waits for a key or an ending event, at most the given time (negative:
// without end), redrawing on size changes meanwhile. True when one waits.
bool waitForEvent(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        takeControlEvents();
        readConsoleInput();
        if (!g_console.pending.empty()) return true;
        DWORD waitMs = INFINITE;
        if (timeout.count() >= 0) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            waitMs = static_cast<DWORD>(left);
        }
        const HANDLE handles[] = {g_wake, g_console.input};
        ::WaitForMultipleObjects(g_console.inputClosed ? 1 : 2, handles, FALSE, waitMs);
    }
}

Key takePending() {
    const Key key = g_console.pending.front();
    g_console.pending.pop_front();
    return key;
}

// --- taking the console over -----------------------------------------------

// Keys as the PC had them: each key as a key event, unechoed and not
// gathered into lines; Ctrl+C as a key instead of the console's interrupt;
// the window's size changes reported. Quick edit and insert stay as the
// user set them.
bool setUpInput() {
    if (!::GetConsoleMode(g_console.input, &g_console.savedInputMode)) return false;
    const DWORD kept = g_console.savedInputMode & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE);
    return ::SetConsoleMode(g_console.input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | kept);
}

// The output: the escape sequences of the built-in description, UTF-8, and
// the wrap at the right margin delayed as a terminal's is (the presenter
// writes the last column of a row without the console scrolling).
bool setUpOutput() {
    if (!takeOverConsoleOutput(g_console.output)) return false;
    DWORD mode = 0;
    if (::GetConsoleMode(g_console.output, &mode))
        ::SetConsoleMode(g_console.output, mode | DISABLE_NEWLINE_AUTO_RETURN);
    return true;
}

std::string startingText() {
    return g_console.alternateOn + cursorAddress(0, 0) + loadedSendable("sgr0") +
           loadedSendable("rmir") + loadedSendable("smam") + g_console.screen.clearScreen;
}

TerminalDisplayOpening refuse(std::string error) {
    g_guard.run();
    return TerminalDisplayOpening{nullptr, std::move(error)};
}

}  // namespace

// The advice works where the sysop is: the console's window is made larger
// by dragging its edge, or in its Properties (Layout, Window Size), Windows
// Terminal's by dragging or maximising it.
const char* windowEnlargingAdvice() {
    return "drag its edge or maximise it; in the console's Properties, Layout, set the window size";
}

TerminalDisplayOpening openTerminalDisplay(int inputFd, int outputFd, ScreenUse use) {
    if (g_console.open)
        return TerminalDisplayOpening{nullptr, "The terminal is already taken over."};
    const HANDLE input = consoleOf(inputFd);
    const HANDLE output = consoleOf(outputFd);
    if (input == nullptr || output == nullptr)
        return TerminalDisplayOpening{
            nullptr, "The door menu editor needs a terminal; its input or output is not one."};
    int columns = 0;
    int rows = 0;
    windowSize(output, columns, rows);
    if (columns < kScreenColumns || rows < kMinimumTerminalRows)
        return TerminalDisplayOpening{nullptr, terminalTooSmallMessage(columns, rows)};

    g_console = ConsoleState{};
    g_console.input = input;
    g_console.output = output;
    g_console.screen.columns = columns;
    g_console.screen.rows = rows;
    if (!setUpInput()) return refuse("The door menu editor cannot set the console's modes.");
    g_guard.add(restoreInputMode);
    if (!setUpOutput())
        return refuse(
            "The door menu editor needs a console that takes escape sequences (Windows 10 or "
            "later).");
    g_guard.add(giveBackConsoleOutput);
    g_wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (g_wake == nullptr || !::SetConsoleCtrlHandler(onConsoleEvent, TRUE)) {
        if (g_wake != nullptr) ::CloseHandle(g_wake);
        return refuse("The door menu editor cannot watch the console's control events.");
    }
    g_guard.add(removeControlHandler);
    loadDescription(nullptr, outputFd);
    g_guard.add(dropDescription);
    g_console.screen.clearScreen = loadedSendable("clear");
    g_console.bell = loadedSendable("bel");
    if (use == ScreenUse::Alternate) {
        g_console.alternateOn = loadedSendable("smcup");
        g_console.alternateOff = loadedSendable("rmcup");
    }
    g_console.screen.presenter.emplace(loadedCapabilities(::GetConsoleOutputCP() == CP_UTF8));
    g_console.screen.presenter->setTerminalSize(g_console.screen.rows, g_console.screen.columns);
    g_guard.add(finishConsole);
    writeText(startingText());

    static bool exitHookInstalled = false;
    if (!exitHookInstalled) exitHookInstalled = std::atexit(runGuardAtExit) == 0;
    g_console.open = true;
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
    writeText(g_console.screen.present(cells, cursorRow, cursorColumn, shape));
}

Key TerminalDisplay::readKey() {
    waitForEvent(std::chrono::milliseconds{-1});
    return takePending();
}

std::optional<Key> TerminalDisplay::pollKey() {
    takeControlEvents();
    readConsoleInput();
    if (g_console.pending.empty()) return std::nullopt;
    return takePending();
}

bool TerminalDisplay::waitForKey(std::chrono::milliseconds timeout) {
    return waitForEvent(std::max(timeout, std::chrono::milliseconds{0}));
}

void TerminalDisplay::redraw() {
    if (g_console.open) ::redraw();
}

void TerminalDisplay::bell() {
    writeText(g_console.bell);
}

void TerminalDisplay::pause(std::chrono::microseconds duration) {
    // The console's events wait in its queue meanwhile, as keys do.
    std::this_thread::sleep_for(duration);
}

void TerminalDisplay::endProgram(int status) {
    finish();
    std::exit(status);
}
