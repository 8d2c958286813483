#include "terminal/stream_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

// A capability's text without its padding delays, which a stream of output
// has no use for; empty where the terminal lacks it.
std::string capabilityText(const char* name) {
    char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return {};
    std::string out;
    for (const char* at = text; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            while (*at != '\0' && *at != '>') ++at;
            if (*at == '\0') break;
            continue;
        }
        out += *at;
    }
    return out;
}

}  // namespace

StreamTerminal streamTerminalFor(int fd) {
    StreamTerminal found;
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        found.rows = size.ws_row;
        found.width = size.ws_col;
    }
    int status = 0;
    if (setupterm(nullptr, fd, &status) != OK) return found;
    const int count = tigetnum("colors");
    found.colors = count > 0 ? count : 0;
    if (!capabilityText("acsc").empty()) {
        found.lineDrawingOn = capabilityText("smacs");
        found.lineDrawingOff = capabilityText("rmacs");
        if (found.lineDrawingOff.empty()) found.lineDrawingOn.clear();
    }
    del_curterm(cur_term);
    return found;
}

bool isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool terminalTakesUtf8(int) {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

void keepWritingWithoutReader() {
    std::signal(SIGPIPE, SIG_IGN);
}
