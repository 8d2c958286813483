#pragma once
// How a screen attribute byte appears on a terminal: the CGA colour numbers
// mapped to the terminal's colour numbers, and the colour combinations.

#include <cstdint>

// The terminal colour for a CGA colour 0-15: 0-7 in the terminal's own
// (red-first) order, 8-15 their bright forms.
int terminalColorForCga(int cga);

// The exact colour a CGA colour 0-15 has on the PC's screen, as 0xRRGGBB.
std::uint32_t cgaRgb(int cga);

// The number of a combination of a CGA foreground and background 0-7, where
// the terminal shows the given number of foreground colours (16, or 8 when
// the bright ones are shown as bold), counted from 1 as terminfo's `pairs`
// counts the combinations a terminal can show: a terminal with no more
// pairs than this number lacks it.
int colorCombination(int foreground, int background, int foregroundColors);

// What one attribute byte turns into on a terminal with the given number of
// colours (below 8 means no colours at all).
struct TerminalLook {
    int combination = 0;  // 0 when the terminal has no colours
    bool bold = false;
    bool blink = false;
    bool reverse = false;  // the only way to show a background without colours
};
TerminalLook terminalLook(std::uint8_t attribute, int terminalColors);
