#include "terminal/terminal_colors.h"

#include <array>

namespace {

// The 16 CGA colours in attribute order: how a terminal numbers each, and the
// exact colour of the PC's screen for outputs that name colours by value (a
// web page). CGA numbers blue-first (black, blue, green, cyan, red, magenta,
// brown, light grey), terminals red-first (black, red, green, yellow, blue,
// magenta, cyan, white); brown is the terminal's dark yellow.
struct CgaColor {
    int terminal;
    std::uint32_t rgb;
};
constexpr std::array<CgaColor, 16> kCgaColors = {{
    {0, 0x000000},
    {4, 0x0000AA},
    {2, 0x00AA00},
    {6, 0x00AAAA},  // the normal eight
    {1, 0xAA0000},
    {5, 0xAA00AA},
    {3, 0xAA5500},
    {7, 0xAAAAAA},
    {8, 0x555555},
    {12, 0x5555FF},
    {10, 0x55FF55},
    {14, 0x55FFFF},  // dark grey and the bright seven
    {9, 0xFF5555},
    {13, 0xFF55FF},
    {11, 0xFFFF55},
    {15, 0xFFFFFF},
}};

}  // namespace

int terminalColorForCga(int cga) {
    return kCgaColors[static_cast<unsigned>(cga) & 15].terminal;
}

std::uint32_t cgaRgb(int cga) {
    return kCgaColors[static_cast<unsigned>(cga) & 15].rgb;
}

int colorCombination(int foreground, int background, int foregroundColors) {
    return 1 + (background & 7) * foregroundColors + (foreground % foregroundColors);
}

TerminalLook terminalLook(std::uint8_t attribute, int terminalColors) {
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    TerminalLook look;
    look.blink = (attribute & 0x80) != 0;
    if (terminalColors >= 16) {
        look.combination = colorCombination(foreground, background, 16);
    } else if (terminalColors >= 8) {
        look.combination = colorCombination(foreground & 7, background, 8);
        look.bold = foreground >= 8;
    } else {
        look.bold = foreground >= 8;
        look.reverse = background != 0;
    }
    return look;
}
