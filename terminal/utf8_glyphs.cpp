/*
 * Fills two tables of 256 pieces during static initialisation, one in bare UTF-8 and one with
 * HTML's special characters escaped, and hands out references and pointers into them. Another
 * file's static initialiser may run before they are filled.
 */
#include "terminal/utf8_glyphs.h"

#include <array>
#include <string>

#include "terminal/cp437.h"

namespace {

using PieceTable = std::array<Utf8Piece, 256>;

PieceTable makeTable(bool html) {
    PieceTable table;
    for (int byte = 0; byte < 256; ++byte) {
        std::string text;
        const char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(byte));
        appendUtf8(text, glyph == 0 ? U' ' : glyph);
        if (html && byte == '<') text = "&lt;";
        if (html && byte == '>') text = "&gt;";
        if (html && byte == '&') text = "&amp;";
        Utf8Piece& piece = table[static_cast<std::size_t>(byte)];
        text.copy(piece.bytes, sizeof piece.bytes);
        piece.size = static_cast<std::uint8_t>(text.size());
        // Byte 0 becomes a one-byte blank that differs from the byte, so it is not plain and
        // appendGlyphs does not copy it raw.
        piece.plain = text.size() == 1 && text[0] == static_cast<char>(byte);
    }
    return table;
}

const PieceTable kUtf8 = makeTable(false);
const PieceTable kHtml = makeTable(true);

}  // namespace

const Utf8Piece& utf8Glyph(std::uint8_t byte) {
    return kUtf8[byte];
}

const Utf8Piece& htmlGlyph(std::uint8_t byte) {
    return kHtml[byte];
}

const Utf8Piece* utf8Glyphs() {
    return kUtf8.data();
}

const Utf8Piece* htmlGlyphs() {
    return kHtml.data();
}
