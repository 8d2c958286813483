// What the presenter uses of whichever description is loaded (terminfo's,
// or the Windows console's own): read the same way on every system.

#include <algorithm>
#include <cstdint>
#include <string>

#include "terminal/cp437.h"
#include "terminal/loaded_description.h"
#include "terminal/narrow_glyphs.h"

// Fills the table one byte at a time, so an entry's index is the code page 437 byte itself. The
// sources are tried in order: UTF-8, the terminal's line-drawing set, then plain ASCII; alternate
// is set here only for a character that acsc supplies.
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
            // Testing at + 1 keeps an odd last letter from being read as a pair.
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

int loadedColors() {
    const int colors = loadedNumber("colors");
    // Foreground and background setters count only as a couple, while scp alone is enough, as it
    // selects a whole pair.
    const bool settable =
        (!loadedCapability("setaf").empty() && !loadedCapability("setab").empty()) ||
        (!loadedCapability("setf").empty() && !loadedCapability("setb").empty()) ||
        !loadedCapability("scp").empty();
    if (colors < 8 || loadedNumber("pairs") <= 0 || !settable) return 0;
    return colors >= 16 ? 16 : 8;
}

TerminalCapabilities loadedCapabilities(bool utf8) {
    TerminalCapabilities caps;
    // Capabilities with parameters stay unresolved, since their numbers must be filled in before
    // sending; those without are made ready to send.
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
    // An absent ncv is -1, which as a bit mask would have every attribute set; 0 sets none.
    caps.noColorVideo = std::max(loadedNumber("ncv"), 0);
    caps.colors = loadedColors();
    // Reads caps.colors, so it has to follow the line that sets it.
    caps.colorPairs = caps.colors > 0 ? std::max(loadedNumber("pairs"), 0) : 0;
    caps.glyphs = loadedGlyphs(utf8);
    return caps;
}
