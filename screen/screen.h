#pragma once
// The video memory: the one 25 x 80 cell model that the console, the region
// operations and the window routine all write into, and the display's cursor.

#include <cstdint>
#include <string>

#include "terminal/cell.h"
#include "terminal/display.h"

struct Screen {
    CellGrid cells{};   // every cell starts as a blank in light grey on black
    int cursorRow = 1;  // the display's cursor, 1-based
    int cursorColumn = 1;
    CursorShape cursorShape = CursorShape::Underline;

    Cell& at(int row, int column) { return cells[cellIndex(row, column)]; }
    const Cell& at(int row, int column) const { return cells[cellIndex(row, column)]; }

    // The characters of one row (columns 1-80), for tests and diagnostics.
    std::string rowText(int row) const;
    // The characters of a row from one column to another, inclusive.
    std::string text(int row, int firstColumn, int lastColumn) const;
};
