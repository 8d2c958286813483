#pragma once
// What a code page 437 byte looks like on a terminal whose locale is not
// UTF-8: frames and blocks from the terminal's line-drawing set, everything
// else as its nearest ASCII character.

#include <cstdint>

struct NarrowGlyph {
    // The VT100 line-drawing character (the letter of terminfo's acsc
    // pairs: 'l' upper left corner, 'q' horizontal line, ...), or 0.
    char lineDrawing = 0;
    // The ASCII character to show, and to fall back on where the terminal
    // has no line-drawing set.
    char ascii = ' ';
};

NarrowGlyph narrowGlyph(std::uint8_t byte);

// What the terminfo library shows for a line-drawing character that the
// terminal's set lacks (its documented default for that letter), or 0 for no
// such letter.
char lineDrawingStandIn(char letter);
