#pragma once
// The UTF-8 form of every code page 437 glyph, worked out once from the
// glyph table, for outputs that write millions of them.

#include <cstdint>
#include <cstring>
#include <string_view>

// The glyph's bytes, and room to copy eight at a time.
struct Utf8Piece {
    char bytes[8] = {};
    std::uint8_t size = 0;
    std::string_view text() const { return {bytes, size}; }
};

// Byte 0, a blank cell, is a blank.
const Utf8Piece& utf8Glyph(std::uint8_t byte);

// The same, with the characters that HTML text cannot hold as they are
// ("<", ">", "&") as their character references.
const Utf8Piece& htmlGlyph(std::uint8_t byte);

// Appends the pieces of a run of bytes to an output, eight bytes copied at a time.
template <typename Output, typename Table>
void appendGlyphs(Output& out, std::string_view run, Table glyphOf) {
    for (const char byte : run) {
        const Utf8Piece& piece = glyphOf(static_cast<std::uint8_t>(byte));
        char* room = out.room(sizeof piece.bytes);
        std::memcpy(room, piece.bytes, sizeof piece.bytes);
        out.took(piece.size);
    }
}
