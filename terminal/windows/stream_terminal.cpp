#include "terminal/stream_terminal.h"

#include "terminal/windows/console_output.h"

// The Windows console, with virtual-terminal processing, is described here
// rather than by a terminfo entry: 16 colours and more, and the DEC line
// drawing set; its size is the visible window of the screen buffer.

StreamTerminal streamTerminalFor(int fd) {
    StreamTerminal found;
    const HANDLE console = consoleOf(fd);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (console == nullptr || !::GetConsoleScreenBufferInfo(console, &info)) return found;
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    if (rows > 0 && width > 0) {
        found.rows = rows;
        found.width = width;
    }
    if (takeOverConsoleOutput(console)) {
        found.colors = 256;
        found.lineDrawingOn = "\x1b(0";
        found.lineDrawingOff = "\x1b(B";
    }
    return found;
}

bool isTerminal(int fd) {
    // A console that cannot take escape sequences is written to as a plain stream.
    return takeOverConsoleOutput(consoleOf(fd));
}

bool terminalTakesUtf8(int fd) {
    // The console was switched to UTF-8 when it was taken over; a pipe or a
    // file gets UTF-8 when the system's code page for programs is UTF-8.
    if (consoleOf(fd) != nullptr) return ::GetConsoleOutputCP() == CP_UTF8;
    return ::GetACP() == CP_UTF8;
}

void keepWritingWithoutReader() {
    // Windows has no signal for a closed pipe: the write fails and says so.
}
