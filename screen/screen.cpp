/*
 * Copies characters out of one row's cells without their attributes; the row and columns must be
 * on screen.
 */
#include "screen/screen.h"

std::string Screen::rowText(int row) const {
    return text(row, 1, kScreenColumns);
}

std::string Screen::text(int row, int firstColumn, int lastColumn) const {
    std::string out;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        out += static_cast<char>(at(row, column).character);
    }
    return out;
}
