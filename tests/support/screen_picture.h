#pragma once
// Screen rows as a picture: the cells' characters as UTF-8 text, each row
// ended by a line end, so that a test compares what the screen shows with a
// literal picture of its rows ("╔[Add a Door]══╗") rather than with lists of
// code page 437 bytes. A cell that differs is printed as its glyph and colours.

#include <cstdint>
#include <ostream>
#include <string>

#include "terminal/cell.h"
#include "terminal/cga_colors.h"
#include "terminal/cp437.h"

// Rows first to last, each from the first column to the last, every row
// followed by "\n".
inline std::string picture(const CellGrid& cells, int firstRow, int lastRow, int firstColumn = 1,
                           int lastColumn = kScreenColumns) {
    std::string out;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::string characters;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            characters += static_cast<char>(cells[cellIndex(row, column)].character);
        }
        out += utf8FromCp437(characters) + '\n';
    }
    return out;
}

// The colours of an attribute byte in words: "yellow on blue, blinking".
inline std::string colorsOf(std::uint8_t attribute) {
    std::string words = std::string(cga::kColorNames[attribute & 15]) + " on " +
                        std::string(cga::kColorNames[(attribute >> 4) & 7]);
    if (attribute & 0x80) words += ", blinking";
    return words;
}

inline void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "'" << utf8FromCp437(std::string(1, static_cast<char>(cell.character))) << "' in "
         << colorsOf(cell.attribute);
}
