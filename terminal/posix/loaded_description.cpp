#include "terminal/loaded_description.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "terminal/cp437.h"
#include "terminal/narrow_glyphs.h"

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

// How each code page 437 byte is sent: its Unicode glyph, or in a locale
// that is not UTF-8 its line-drawing character (as the description's
// line-drawing set maps it) or nearest ASCII.
std::array<TerminalGlyph, 256> loadedGlyphs(bool utf8) {
    std::array<TerminalGlyph, 256> glyphs;
    // Pairs of a line-drawing letter and the character the terminal's set
    // shows it with; a letter missing there gets its usual ASCII stand-in.
    const std::string lineDrawingSet = loadedCapability("acsc");
    for (int byte = 0; byte < 256; ++byte) {
        TerminalGlyph& glyph = glyphs[byte];
        if (utf8) {
            glyph.text = utf8Glyph(static_cast<std::uint8_t>(byte));
            continue;
        }
        const NarrowGlyph narrow = narrowGlyph(static_cast<std::uint8_t>(byte));
        if (narrow.lineDrawing != 0 && !lineDrawingSet.empty()) {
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

int loadedColors() {
    const int colors = tigetnum("colors");
    const bool settable =
        (!loadedCapability("setaf").empty() && !loadedCapability("setab").empty()) ||
        (!loadedCapability("setf").empty() && !loadedCapability("setb").empty()) ||
        !loadedCapability("scp").empty();
    if (colors < 8 || tigetnum("pairs") <= 0 || !settable) return 0;
    return colors >= 16 ? 16 : 8;
}

TerminalCapabilities loadedCapabilities(bool utf8) {
    TerminalCapabilities caps;
    caps.cursorAddress = loadedCapability("cup");
    caps.columnAddress = loadedCapability("hpa");
    caps.rowAddress = loadedCapability("vpa");
    caps.parmRight = loadedCapability("cuf");
    caps.parmLeft = loadedCapability("cub");
    caps.parmUp = loadedCapability("cuu");
    caps.parmDown = loadedCapability("cud");
    caps.cursorRight = loadedSendable("cuf1");
    caps.cursorLeft = loadedSendable("cub1");
    caps.cursorUp = loadedSendable("cuu1");
    caps.cursorDown = loadedSendable("cud1");
    caps.carriageReturn = loadedSendable("cr");
    caps.autoMargins = loadedFlag("am");
    caps.newlineGlitch = loadedFlag("xenl");
    caps.setForeground = loadedCapability("setaf");
    caps.setBackground = loadedCapability("setab");
    caps.exitAttributes = loadedSendable("sgr0");
    caps.bold = loadedSendable("bold");
    caps.blink = loadedSendable("blink");
    caps.reverse = loadedSendable("rev");
    caps.originalColors = loadedSendable("op");
    caps.enterAlternate = loadedSendable("smacs");
    caps.exitAlternate = loadedSendable("rmacs");
    caps.cursorNormal = loadedSendable("cnorm");
    caps.cursorInvisible = loadedSendable("civis");
    caps.cursorVeryVisible = loadedSendable("cvvis");
    caps.marginsOff = loadedSendable("rmam");
    caps.marginsOn = loadedSendable("smam");
    caps.moveInAttributes = loadedFlag("msgr");
    caps.noColorVideo = std::max(tigetnum("ncv"), 0);
    caps.colors = loadedColors();
    caps.colorPairs = caps.colors > 0 ? std::max(tigetnum("pairs"), 0) : 0;
    caps.glyphs = loadedGlyphs(utf8);
    return caps;
}
