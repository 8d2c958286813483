#include "terminal/loaded_description.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/loaded_terminal.h"

namespace {

// One rule for the editor's screen and the viewer's stream: 16 colours where
// the terminal has as many, 8 where it has 8 to 15, none below 8 or where
// it cannot set them.
TEST(LoadedDescription, TellsTheColoursThePcsAttributesGetOnEachTerminal) {
    const struct {
        const char* name;
        int colors;
    } cases[] = {
        {"xterm-256color", 16}, {"xterm-88color", 16}, {"xterm-16color", 16},
        {"rxvt-unicode", 16},   {"xterm", 8},          {"linux", 8},
        {"vt100", 0},           {"vt220", 0},          {"dumb", 0},
    };
    for (const auto& c : cases) {
        const LoadedTerminal terminal(c.name);
        ASSERT_TRUE(terminal.loaded()) << c.name;
        EXPECT_EQ(loadedColors(), c.colors) << c.name;
        const TerminalCapabilities caps = loadedCapabilities(true);
        EXPECT_EQ(caps.colors, c.colors) << c.name;
        EXPECT_EQ(caps.colorPairs > 0, c.colors > 0) << c.name;
    }
}

TEST(LoadedDescription, GivesEachByteItsGlyphInTheLocalesMeans) {
    const struct {
        const char* name;
        bool utf8;
        std::uint8_t byte;
        std::string text;
        bool alternate;
    } cases[] = {
        {"xterm-256color", true, 0xC9, "╔", false},
        {"xterm-256color", true, 0x00, " ", false},
        {"xterm-256color", false, 0xDA, "l", true},   // from the line-drawing set
        {"xterm-256color", false, 0x82, "e", false},  // nearest ASCII
        {"vt100", false, 0xC4, "q", true},
        {"dumb", false, 0xDA, "+", false},  // no line-drawing set: its stand-in
    };
    for (const auto& c : cases) {
        const LoadedTerminal terminal(c.name);
        ASSERT_TRUE(terminal.loaded()) << c.name;
        const TerminalGlyph glyph = loadedCapabilities(c.utf8).glyphs[c.byte];
        EXPECT_EQ(glyph.text, c.text) << c.name << " " << int{c.byte};
        EXPECT_EQ(glyph.alternate, c.alternate) << c.name << " " << int{c.byte};
    }
}

}  // namespace
