// The Windows console has no terminfo: with virtual-terminal processing it
// takes the sequences of an xterm-like terminal, written down here once in
// terminfo's own notation, so that the presenter and the display read them
// exactly as they read a loaded description on Linux.

#include "terminal/loaded_description.h"

#include <cstring>
#include <string_view>

namespace {

struct BuiltInCapability {
    const char* name;
    const char* text;
};

// The console's sequences. Colours go by number (38;5 and 48;5), which the
// console maps onto its sixteen-colour table for 0-15. A line feed would also
// return the carriage on a console that has not been told otherwise, so the
// cursor goes down by its sequence.
constexpr BuiltInCapability kConsole[] = {
    {"cup", "\x1b[%i%p1%d;%p2%dH"},
    {"hpa", "\x1b[%i%p1%dG"},
    {"vpa", "\x1b[%i%p1%dd"},
    {"cuf", "\x1b[%p1%dC"},
    {"cub", "\x1b[%p1%dD"},
    {"cuu", "\x1b[%p1%dA"},
    {"cud", "\x1b[%p1%dB"},
    {"cuf1", "\x1b[C"},
    {"cub1", "\b"},
    {"cuu1", "\x1b[A"},
    {"cud1", "\x1b[B"},
    {"cr", "\r"},
    {"csr", "\x1b[%i%p1%d;%p2%dr"},
    {"sgr0", "\x1b[0m"},
    {"bold", "\x1b[1m"},
    {"blink", "\x1b[5m"},
    {"rev", "\x1b[7m"},
    {"op", "\x1b[39;49m"},
    {"setaf", "\x1b[38;5;%p1%dm"},
    {"setab", "\x1b[48;5;%p1%dm"},
    {"smacs", "\x1b(0"},
    {"rmacs", "\x1b(B"},
    {"acsc", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
    {"civis", "\x1b[?25l"},
    {"cnorm", "\x1b[?12l\x1b[?25h"},
    {"cvvis", "\x1b[?12;25h"},
    {"smam", "\x1b[?7h"},
    {"rmam", "\x1b[?7l"},
    {"smcup", "\x1b[?1049h"},
    {"rmcup", "\x1b[?1049l"},
    {"clear", "\x1b[H\x1b[2J"},
    {"rmir", "\x1b[4l"},
    {"bel", "\a"},
};

// Wrapping at the margin is delayed (the display turns that on), and
// attributes stay as they are while the cursor moves.
constexpr const char* kConsoleFlags[] = {"am", "xenl", "msgr"};

bool g_loaded = false;

}  // namespace

bool loadDescription(const char*, int) {
    g_loaded = true;
    return true;
}

void dropLoadedDescription() {
    g_loaded = false;
}

std::string loadedCapability(const char* name) {
    for (const BuiltInCapability& capability : kConsole)
        if (std::strcmp(capability.name, name) == 0) return capability.text;
    return {};
}

std::string loadedSendable(const char* name) {
    // The console needs no padding.
    return loadedCapability(name);
}

bool loadedFlag(const char* name) {
    for (const char* flag : kConsoleFlags)
        if (std::strcmp(flag, name) == 0) return true;
    return false;
}

// Only what the table above uses of terminfo's notation: %i (the numbers
// count from 1), %p1%d and %p2%d, and %%. Anything else is not one of the
// console's sequences and expands to nothing, as an unknown one would.
std::string terminfoExpanded(const std::string& capability, int first, int second) {
    std::string out;
    int offset = 0;
    for (std::size_t at = 0; at < capability.size(); ++at) {
        if (capability[at] != '%') {
            out += capability[at];
            continue;
        }
        const std::string_view rest = std::string_view(capability).substr(at + 1);
        if (rest.starts_with("%")) {
            out += '%';
            at += 1;
        } else if (rest.starts_with("i")) {
            offset = 1;
            at += 1;
        } else if (rest.starts_with("p1%d") || rest.starts_with("p2%d")) {
            out += std::to_string((rest[1] == '1' ? first : second) + offset);
            at += 4;
        } else {
            return {};
        }
    }
    return out;
}

int loadedNumber(const char* name) {
    if (std::strcmp(name, "colors") == 0) return 256;
    if (std::strcmp(name, "pairs") == 0) return 256 * 256;
    return -1;
}
