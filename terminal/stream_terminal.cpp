/*
 * Combines the size the system reports with a terminfo description loaded only for the length of
 * the call. If either query fails, its defaults remain: 25 by 80, or no colours.
 */
#include "terminal/stream_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "terminal/loaded_description.h"

// From the terminfo layer; its header's capability macros (lines, columns,
// bell, ...) would clash with ordinary names.
extern "C" {
struct term;
int setupterm(const char* term, int fd, int* error);
term* set_curterm(term* terminal);
int del_curterm(term* terminal);
}

StreamTerminal streamTerminalFor(int fd) {
    StreamTerminal found;
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        found.rows = size.ws_row;
        found.width = size.ws_col;
    }
    int status = 0;
    // Given a status pointer, setupterm returns an error instead of ending the program.
    if (setupterm(nullptr, fd, &status) != 0) return found;
    found.colors = loadedColors();
    if (!loadedCapability("acsc").empty()) {
        found.lineDrawingOn = loadedSendable("smacs");
        found.lineDrawingOff = loadedSendable("rmacs");
        // Without a way out, entering the set would garble all later text.
        if (found.lineDrawingOff.empty()) found.lineDrawingOn.clear();
    }
    // Frees the description; the result holds its own strings.
    del_curterm(set_curterm(nullptr));
    return found;
}

bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}
