#pragma once
// The PC's text screen as the programs see it: 25 rows of 80 cells, each a
// code page 437 character and an attribute (bits 0-3 foreground, 4-6
// background, 7 blink).

#include <array>
#include <cstdint>

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 7;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Row-major, row 1 column 1 first; use cellIndex to address it.
using CellGrid = std::array<Cell, kScreenRows * kScreenColumns>;

// Index of the cell at a 1-based row and column.
constexpr int cellIndex(int row, int column) {
    return (row - 1) * kScreenColumns + (column - 1);
}
