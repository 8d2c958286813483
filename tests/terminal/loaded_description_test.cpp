#include "terminal/loaded_description.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/loaded_terminal.h"

namespace {

std::string loadedExpansion(const char* capability, int first, int second = 0) {
    return terminfoExpanded(loadedCapability(capability), first, second);
}

TEST(LoadedDescription, ExpandsParametersAndResolvesPadding) {
    {
        const LoadedTerminal terminal("xterm-256color");
        ASSERT_TRUE(terminal.loaded());
        EXPECT_EQ(loadedExpansion("cup", 2, 4), "\x1b[3;5H");
        EXPECT_EQ(loadedExpansion("hpa", 69), "\x1b[70G");
        EXPECT_EQ(loadedExpansion("setaf", 12), "\x1b[94m");
        EXPECT_EQ(loadedExpansion("setaf", 3), "\x1b[33m");
        EXPECT_EQ(loadedExpansion("setab", 4), "\x1b[44m");
        EXPECT_EQ(loadedSendable("sgr0"), "\x1b(B\x1b[m");
        EXPECT_EQ(loadedSendable("no such capability"), "");
    }
    {
        // The VT100 pads its address and its attributes' reset; with flow
        // control it needs no pad characters, and the delays are not sent as text.
        const LoadedTerminal terminal("vt100");
        ASSERT_TRUE(terminal.loaded());
        ASSERT_NE(loadedCapability("cup").find("$<"), std::string::npos);
        EXPECT_EQ(loadedExpansion("cup", 2, 4), "\x1b[3;5H");
        EXPECT_EQ(loadedSendable("sgr0"), "\x1b[m\x0f");
        EXPECT_EQ(loadedExpansion("hpa", 3), "");  // it has no column address
    }
}

TEST(LoadedDescription, ExpandsTextAsItStandsAndNothingThatTakesAString) {
    const LoadedTerminal terminal("xterm-256color");
    ASSERT_TRUE(terminal.loaded());
    const struct {
        const char* capability;
        const char* expanded;
    } cases[] = {
        {"%p1%s", ""},         {"%p1%l%d", ""},
        {"%p1%:-5s", ""},      {"x%p1%d%p2%s", ""},
        {"%%s%p1%d", "%s7"},                                // a percent sign, then text
        {"%'s'%c%p1%d", "s7"},                              // a character constant
        {"%p1%5d|", "    7|"}, {"\x1b[H$x$", "\x1b[H$x$"},  // dollars, but no padding {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminfoExpanded(c.capability, 7, 9), c.expanded) << c.capability;
}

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
