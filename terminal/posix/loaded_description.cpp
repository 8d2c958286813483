#include "terminal/loaded_description.h"

#include <cctype>
#include <string_view>

// Its capability macros (lines, columns, bell, ...) would clash with
// ordinary names, so it is included here only.
#include <curses.h>
#include <term.h>

namespace {

std::string* g_padded = nullptr;
int appendPadded(int character) {
    *g_padded += static_cast<char>(character);
    return character;
}

// The text as tputs sends it to this terminal at its line speed; text
// without padding is sent as it stands.
std::string withPadding(const char* text) {
    std::string out;
    if (std::string_view(text).find("$<") == std::string_view::npos) return text;
    g_padded = &out;
    tputs(text, 1, appendPadded);
    g_padded = nullptr;
    return out;
}

// Whether the capability takes a string parameter (%s, %l): the library
// would read the numbers passed here as pointers.
bool takesString(const std::string& text) {
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        ++at;
        if (at < text.size() && (text[at] == '%' || text[at] == '\'')) {
            at += text[at] == '%' ? 1 : 2;  // a percent sign, or a character constant
            continue;
        }
        // Flags, a width and a precision; '-' is a flag only after ':'.
        bool colon = false;
        while (at < text.size()) {
            const char c = text[at];
            if (c == ':') {
                colon = true;
            } else if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '#' ||
                         c == ' ' || (c == '-' && colon))) {
                break;
            }
            ++at;
        }
        if (at < text.size() && (text[at] == 's' || text[at] == 'l')) return true;
    }
    return false;
}

}  // namespace

bool loadDescription(const char* type, int fd) {
    int status = 0;
    if (setupterm(type, fd, &status) == OK) return true;
    dropLoadedDescription();
    return false;
}

void dropLoadedDescription() {
    if (TERMINAL* current = set_curterm(nullptr)) del_curterm(current);
}

std::string loadedCapability(const char* name) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
    return text;
}

std::string loadedSendable(const char* name) {
    return withPadding(loadedCapability(name).c_str());
}

bool loadedFlag(const char* name) {
    return tigetflag(name) > 0;
}

std::string terminfoExpanded(const std::string& capability, int first, int second) {
    if (capability.empty() || takesString(capability)) return {};
    const char* expanded = tiparm(capability.c_str(), first, second, 0, 0, 0, 0, 0, 0, 0);
    if (expanded == nullptr) return {};
    return withPadding(expanded);
}

int loadedNumber(const char* name) {
    return tigetnum(name);
}
