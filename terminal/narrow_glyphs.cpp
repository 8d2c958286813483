#include "terminal/narrow_glyphs.h"

#include <string_view>

namespace {

// The nearest ASCII character of every byte, sixteen to a line: the PC's
// pictures below 32, then the upper half (accented letters lose their
// accents, frames become + - |, shades and blocks #).
constexpr std::string_view kAscii =
    " oo****.#oomfdd*"
    "><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--\?\?!<>"
    "###|++++++|+++++"
    "++++-++++++++-++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";

// Bytes that the line-drawing set can show; the double frames take the
// single lines' shapes, as the set has no double lines.
struct LineDrawing {
    std::uint8_t byte;
    char letter;
};
constexpr LineDrawing kLineDrawing[] = {
    {0xB3, 'x'}, {0xB4, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xB9, 'u'},
    {0xBA, 'x'}, {0xBB, 'k'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xBF, 'k'}, {0xC0, 'm'},
    {0xC1, 'v'}, {0xC2, 'w'}, {0xC3, 't'}, {0xC4, 'q'}, {0xC5, 'n'}, {0xC6, 't'}, {0xC7, 't'},
    {0xC8, 'm'}, {0xC9, 'l'}, {0xCA, 'v'}, {0xCB, 'w'}, {0xCC, 't'}, {0xCD, 'q'}, {0xCE, 'n'},
    {0xCF, 'v'}, {0xD0, 'v'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xD3, 'm'}, {0xD4, 'm'}, {0xD5, 'l'},
    {0xD6, 'l'}, {0xD7, 'n'}, {0xD8, 'n'}, {0xD9, 'j'}, {0xDA, 'l'}, {0xB0, 'a'}, {0xB1, 'a'},
    {0xB2, 'a'}, {0xDB, '0'},                            // shades and the full block
    {0x04, '`'}, {0x07, '~'}, {0xF9, '~'}, {0xFA, '~'},  // diamond and bullets
    {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},  // arrows up, down, right, left
    {0x9C, '}'}, {0xE3, '{'}, {0xF1, 'g'}, {0xF2, 'z'}, {0xF3, 'y'}, {0xF8, 'f'},
};

static_assert(kAscii.size() == 256);

// The terminfo library's defaults for the line-drawing letters a terminal's
// set may lack:
// the corners, tees and crossing a plus, the lines - and |, the arrows as
// their pointing characters, the blocks #.
struct StandIn {
    char letter;
    char shown;
};
constexpr StandIn kStandIns[] = {
    {'l', '+'}, {'m', '+'}, {'k', '+'}, {'j', '+'}, {'u', '+'}, {'t', '+'}, {'v', '+'}, {'w', '+'},
    {'q', '-'}, {'x', '|'}, {'n', '+'}, {'o', '~'}, {'s', '_'}, {'`', '+'}, {'a', ':'}, {'f', '\''},
    {'g', '#'}, {'~', 'o'}, {',', '<'}, {'+', '>'}, {'.', 'v'}, {'-', '^'}, {'h', '#'}, {'i', '#'},
    {'0', '#'}, {'p', '-'}, {'r', '-'}, {'y', '<'}, {'z', '>'}, {'{', '*'}, {'|', '!'}, {'}', 'f'},
};

}  // namespace

NarrowGlyph narrowGlyph(std::uint8_t byte) {
    NarrowGlyph glyph;
    glyph.ascii = kAscii[byte];
    for (const auto& entry : kLineDrawing)
        if (entry.byte == byte) glyph.lineDrawing = entry.letter;
    return glyph;
}

char lineDrawingStandIn(char letter) {
    for (const auto& entry : kStandIns)
        if (entry.letter == letter) return entry.shown;
    return 0;
}
