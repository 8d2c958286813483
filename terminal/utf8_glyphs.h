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
    bool plain = false;  // the glyph is the byte itself (printable ASCII)
    std::string_view text() const { return {bytes, size}; }
};

// Byte 0, a blank cell, is a blank.
const Utf8Piece& utf8Glyph(std::uint8_t byte);

// The same, with the characters that HTML text cannot hold as they are
// ("<", ">", "&") as their character references.
const Utf8Piece& htmlGlyph(std::uint8_t byte);

// The 256 pieces of each table by byte, for loops that look up millions.
const Utf8Piece* utf8Glyphs();
const Utf8Piece* htmlGlyphs();

// Appends the glyphs of a run of bytes to an output: runs of printable ASCII
// copied whole, other glyphs eight bytes at a time.
template <typename Output>
void appendGlyphs(Output& out, std::string_view run, const Utf8Piece* glyphs) {
    std::size_t at = 0;
    while (at < run.size()) {
        std::size_t plainEnd = at;
        while (plainEnd < run.size() && glyphs[static_cast<std::uint8_t>(run[plainEnd])].plain)
            ++plainEnd;
        if (plainEnd > at) {
            out.append(run.substr(at, plainEnd - at));
            at = plainEnd;
            continue;
        }
        const Utf8Piece& piece = glyphs[static_cast<std::uint8_t>(run[at++])];
        std::memcpy(out.room(sizeof piece.bytes), piece.bytes, sizeof piece.bytes);
        out.took(piece.size);
    }
}
