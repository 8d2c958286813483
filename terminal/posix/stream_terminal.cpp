/*
 * Finds out what an output stream's terminal can do, loading its description only for as long as
 * the reading takes.
 */
#include "terminal/stream_terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "terminal/loaded_description.h"

StreamTerminal streamTerminalFor(int fd) {
    StreamTerminal found;
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        found.rows = size.ws_row;
        found.width = size.ws_col;
    }
    // A size already found is returned even without a description.
    if (!loadDescription(nullptr, fd)) return found;
    found.colors = loadedColors();
    if (!loadedCapability("acsc").empty()) {
        found.lineDrawingOn = loadedSendable("smacs");
        found.lineDrawingOff = loadedSendable("rmacs");
        // Without a way back, switching the set on would garble the text that follows.
        if (found.lineDrawingOff.empty()) found.lineDrawingOn.clear();
    }
    dropLoadedDescription();
    return found;
}

bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool terminalTakesUtf8(int) {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of ending the program.
void keepWritingWithoutReader() {
    std::signal(SIGPIPE, SIG_IGN);
}
