/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions, then the
 * fallbacks for terminals that cannot show those glyphs: a line-drawing letter and an ASCII
 * character for a byte. Tables of chosen cases pin exact results, while loops over byte ranges
 * check rules that a table would cover only in part.
 */
#include <gtest/gtest.h>

#include <utility>

#include "terminal/cp437.h"
#include "terminal/narrow_glyphs.h"

namespace {

TEST(Cp437Glyphs, ShowsBytesAsThePcScreenDid) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    };
    const Case cases[] = {
        {0xC9, U'╔'},   {0xCD, U'═'}, {0xBB, U'╗'}, {0xBA, U'║'}, {0xC8, U'╚'}, {0xBC, U'╝'},
        {0xB0, U'░'},   {0xE1, U'ß'}, {0xE6, U'µ'}, {0xEE, U'ε'}, {0xF9, U'∙'}, {0xFA, U'·'},
        {0xFF, 0x00A0}, {0x01, U'☺'}, {0x1F, U'▼'}, {0x7F, U'⌂'}, {0x82, U'é'}, {'A', U'A'},
    };
    // The int{} makes a failure print the byte as a number; a std::uint8_t would be streamed as a
    // character.
    for (const auto& c : cases) EXPECT_EQ(cp437Glyph(c.byte), c.glyph) << std::hex << int{c.byte};
}

TEST(Cp437Glyphs, TypedUnicodeBecomesItsByte) {
    EXPECT_EQ(cp437FromUnicode(U'é'), 130);
    EXPECT_EQ(cp437FromUnicode(U'ß'), 0xE1);
    EXPECT_EQ(cp437FromUnicode(U'a'), 'a');
    EXPECT_FALSE(cp437FromUnicode(U'€').has_value());
}

TEST(Cp437Glyphs, EveryUpperHalfGlyphTypesBackToItsByte) {
    // The counter is an int because a std::uint8_t would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const auto typed = cp437FromUnicode(cp437Glyph(static_cast<std::uint8_t>(byte)));
        // Stops the test here when there is no byte, since the next line reads the optional's
        // value.
        ASSERT_TRUE(typed.has_value()) << byte;
        EXPECT_EQ(*typed, byte);
    }
}

// The glyphs as every UTF-8 output writes them: a blank cell as a blank,
// and each glyph read back as the byte it stands for.
TEST(Cp437Glyphs, WritesEachGlyphInUtf8) {
    const std::pair<std::uint8_t, std::string_view> cases[] = {
        {0x00, " "}, {0x01, "☺"}, {'A', "A"},       {0x7F, "⌂"},
        {0xC9, "╔"}, {0xE1, "ß"}, {0xFF, "\u00A0"},
    };
    for (const auto& [byte, text] : cases) EXPECT_EQ(utf8Glyph(byte), text) << int{byte};
    // Starts at 0x20 because the mapping is not reversible below it: byte 0x00 is written as a
    // blank, which reads back as 0x20.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F) continue;  // a control key when typed
        const std::string glyph(utf8Glyph(static_cast<std::uint8_t>(byte)));
        EXPECT_EQ(cp437FromUtf8(glyph), std::string(1, static_cast<char>(byte))) << byte;
    }
    // The length 4 is needed because the text holds a zero byte, where a string built from the
    // bare literal would end. The bytes are C9, CD, 00 and 41, and the zero comes out as the blank
    // before the A.
    EXPECT_EQ(utf8FromCp437(std::string("\xC9\xCD\0A", 4)), "╔═ A");
}

TEST(NarrowGlyphs, FramesUseTheLineDrawingSetAndTheRestNearestAscii) {
    struct Case {
        std::uint8_t byte;
        char lineDrawing;
        char ascii;
    };
    // A lineDrawing of 0 means that the byte has no letter in the set. Double and single frames
    // share letters: 0xC9 and 0xDA are both 'l'.
    const Case cases[] = {
        {0xC9, 'l', '+'}, {0xBB, 'k', '+'}, {0xC8, 'm', '+'}, {0xBC, 'j', '+'}, {0xCD, 'q', '-'},
        {0xBA, 'x', '|'}, {0xDA, 'l', '+'}, {0xC4, 'q', '-'}, {0xB3, 'x', '|'}, {0xC5, 'n', '+'},
        {0xB0, 'a', '#'}, {0xDB, '0', '#'}, {0xDF, 0, '#'},   {0x82, 0, 'e'},   {0x8E, 0, 'A'},
        {0xE1, 0, 'B'},   {0xF8, 'f', 'o'}, {0xFF, 0, ' '},   {0x00, 0, ' '},   {'A', 0, 'A'},
        {'~', 0, '~'},    {0x7F, 0, '^'},   {0x1A, '+', '>'}, {0x01, 0, 'o'},
    };
    for (const auto& c : cases) {
        const NarrowGlyph glyph = narrowGlyph(c.byte);
        EXPECT_EQ(glyph.lineDrawing, c.lineDrawing) << std::hex << int{c.byte};
        EXPECT_EQ(glyph.ascii, c.ascii) << std::hex << int{c.byte};
    }
}

// Every letter the glyph table asks of the line-drawing set has what the
// terminfo library shows where the terminal's set lacks it.
TEST(NarrowGlyphs, EveryLineDrawingLetterHasAStandIn) {
    for (int byte = 0; byte < 256; ++byte) {
        const char letter = narrowGlyph(static_cast<std::uint8_t>(byte)).lineDrawing;
        if (letter != 0) {
            EXPECT_NE(lineDrawingStandIn(letter), 0) << byte;
        }
    }
    const std::pair<char, char> cases[] = {
        {'l', '+'}, {'q', '-'}, {'x', '|'}, {'a', ':'},  {'0', '#'}, {'-', '^'},
        {'.', 'v'}, {'+', '>'}, {',', '<'}, {'f', '\''}, {'~', 'o'}, {'A', 0},
    };
    for (const auto& [letter, shown] : cases)
        EXPECT_EQ(lineDrawingStandIn(letter), shown) << letter;
}

TEST(NarrowGlyphs, EveryByteHasAPrintableAsciiForm) {
    for (int byte = 0; byte < 256; ++byte) {
        const char ascii = narrowGlyph(static_cast<std::uint8_t>(byte)).ascii;
        // The bounds run from 32 to 126, so a zero, a control character or 0x7F fails.
        EXPECT_GE(ascii, ' ') << byte;
        EXPECT_LE(ascii, '~') << byte;
    }
}

}  // namespace
