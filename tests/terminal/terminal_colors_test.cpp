/*
 * Checks how a PC attribute byte turns into what a terminal is told to show: the colour number and
 * exact RGB value of each CGA colour, the number of a foreground and background pair, and the look
 * that joins such a number with bold, blink and reverse. The last test takes its expected numbers
 * from colorCombination itself, so it depends on the test before it to show that those numbers are
 * distinct and in range.
 */
#include "terminal/terminal_colors.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TerminalColors, MapsEachCgaColourToTheTerminalsColour) {
    struct Case {
        int cga;
        int terminal;
    };
    // CGA and curses number blue and red the other way round: CGA 1 is blue, which curses calls 4,
    // and CGA 4 is red, which curses calls 1. Bright colours add 8 after that exchange, so CGA 9
    // becomes 12.
    const Case cases[] = {
        {0, COLOR_BLACK},      {1, COLOR_BLUE},         {2, COLOR_GREEN},
        {3, COLOR_CYAN},       {4, COLOR_RED},          {5, COLOR_MAGENTA},
        {6, COLOR_YELLOW},     {7, COLOR_WHITE},        {8, 8 + COLOR_BLACK},
        {9, 8 + COLOR_BLUE},   {10, 8 + COLOR_GREEN},   {11, 8 + COLOR_CYAN},
        {12, 8 + COLOR_RED},   {13, 8 + COLOR_MAGENTA}, {14, 8 + COLOR_YELLOW},
        {15, 8 + COLOR_WHITE},
    };
    for (const auto& c : cases) EXPECT_EQ(terminalColorForCga(c.cga), c.terminal) << c.cga;
}

// Colour 6 breaks the pattern of the others: it is the brown 0xAA5500, not the dark yellow
// 0xAAAA00.
TEST(TerminalColors, GivesEachCgaColourThePcScreensExactColour) {
    // The colours of the PC's text screen, as art tools and web pages name them.
    const std::uint32_t expected[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    for (int cga = 0; cga < 16; ++cga) EXPECT_EQ(cgaRgb(cga), expected[cga]) << cga;
}

TEST(TerminalColors, GivesEveryCombinationItsOwnNumberAndNeverZero) {
    for (int colours : {16, 8}) {
        std::set<int> numbers;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < colours; ++foreground) {
                const int number = colorCombination(foreground, background, colours);
                EXPECT_GE(number, 1);
                EXPECT_LE(number, 8 * colours);
                numbers.insert(number);
            }
        }
        // The set drops duplicates, so a full size proves that no two pairs share a number: 8
        // backgrounds by 16 foregrounds give 128 numbers, and by 8 give 64. Zero stays free for a
        // look without colours.
        EXPECT_EQ(numbers.size(), static_cast<std::size_t>(8 * colours)) << colours;
    }
}

TEST(TerminalColors, ShowsAnAttributeByTheTerminalsMeans) {
    struct Case {
        std::uint8_t attribute;
        int colours;
        int combination;
        bool bold;
        bool blink;
        bool reverse;
    };
    // In 0x1E the low four bits give foreground 14 and the next three give background 1; bit 7,
    // set in 0x9F, is blink. With eight colours, 14 becomes 6 plus bold. A count of -1 is treated
    // like 0.
    const Case cases[] = {
        // Sixteen colours: bright foregrounds are colours of their own.
        {0x1E, 256, colorCombination(14, 1, 16), false, false, false},
        {0x07, 16, colorCombination(7, 0, 16), false, false, false},
        {0x9F, 16, colorCombination(15, 1, 16), false, true, false},
        // Eight colours: bright is bold on the normal colour.
        {0x1E, 8, colorCombination(6, 1, 8), true, false, false},
        {0x47, 8, colorCombination(7, 4, 8), false, false, false},
        {0xCE, 8, colorCombination(6, 4, 8), true, true, false},
        // No colours: bold for bright, reverse for any background.
        {0x1E, 0, 0, true, false, true},
        {0x07, -1, 0, false, false, false},
        {0x87, 0, 0, false, true, false},
    };
    for (const auto& c : cases) {
        const TerminalLook look = terminalLook(c.attribute, c.colours);
        // The label serves all four checks below. std::hex stays in force once set, so without
        // std::dec a count of 256 would print as 100.
        const auto label = testing::Message()
                           << std::hex << int{c.attribute} << " on " << std::dec << c.colours;
        EXPECT_EQ(look.combination, c.combination) << label;
        EXPECT_EQ(look.bold, c.bold) << label;
        EXPECT_EQ(look.blink, c.blink) << label;
        EXPECT_EQ(look.reverse, c.reverse) << label;
    }
}

}  // namespace
