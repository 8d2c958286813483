#include "terminal/curses_colors.h"

#include <array>

namespace {

// CGA numbers blue-first (black, blue, green, cyan, red, magenta, brown,
// light grey), terminals red-first (black, red, green, yellow, blue, magenta,
// cyan, white); brown is the terminal's dark yellow.
constexpr std::array<int, 16> kCursesColorOfCga = {
    0, 4,  2,  6,  1, 5,  3,  7,   // the normal eight
    8, 12, 10, 14, 9, 13, 11, 15,  // dark grey and the bright seven
};

}  // namespace

int cursesColorForCga(int cga) {
    return kCursesColorOfCga[static_cast<unsigned>(cga) & 15];
}

int colorPairIndex(int foreground, int background, int foregroundColors) {
    return 1 + (background & 7) * foregroundColors + (foreground % foregroundColors);
}

TerminalLook terminalLook(std::uint8_t attribute, int terminalColors) {
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    TerminalLook look;
    look.blink = (attribute & 0x80) != 0;
    if (terminalColors >= 16) {
        look.pair = colorPairIndex(foreground, background, 16);
    } else if (terminalColors >= 8) {
        look.pair = colorPairIndex(foreground & 7, background, 8);
        look.bold = foreground >= 8;
    } else {
        look.bold = foreground >= 8;
        look.reverse = background != 0;
    }
    return look;
}
