/*
 * Exercises the two routines that write a run of screen cells, one from a text and one from a
 * single repeated cell. Each result is compared with a row built one cell at a time.
 */
#include "screen/cell_runs.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Row = std::array<Cell, kScreenColumns + 2>;

// Each length a row can take, at each place, with every character value:
// the cells written are those of a cell at a time, and no cell beside them
// changes.
TEST(CellRuns, CharactersGoIntoTheirCellsWithTheAttribute) {
    for (std::size_t length = 0; length <= kScreenColumns; ++length) {
        for (const int attributeValue : {0x00, 0x1F, 0x8B, 0xFF}) {
            const auto attribute = static_cast<std::uint8_t>(attributeValue);
            std::string text(length, ' ');
            for (std::size_t i = 0; i < length; ++i) {
                // 37 and 256 share no factor, so the characters of one row all differ and a
                // swapped or repeated cell is noticed.
                text[i] = static_cast<char>((i * 37 + length + attribute) % 256);
            }
            Row row;
            row.fill(Cell{'#', 0x42});
            Row expected = row;
            for (std::size_t i = 0; i < length; ++i) {
                expected[i + 1] = Cell{static_cast<std::uint8_t>(text[i]), attribute};
            }
            // Writing starts at the second cell, which leaves a guard cell at each end even for a
            // full row.
            cell_runs::writeCharacters(row.data() + 1, text, attribute);
            ASSERT_EQ(row, expected) << "length " << length << " attribute " << int{attribute};
        }
    }
    // A row is too short for all 256 values, so a longer run holds each of them once, among them
    // the zero byte and those from 128 up.
    std::string every(256, ' ');
    for (int value = 0; value < 256; ++value) every[value] = static_cast<char>(value);
    std::array<Cell, 256> cells{};
    cell_runs::writeCharacters(cells.data(), every, 0x70);
    for (int value = 0; value < 256; ++value) {
        ASSERT_EQ(cells[value], (Cell{static_cast<std::uint8_t>(value), 0x70})) << value;
    }
}

TEST(CellRuns, AFillWritesTheCellThatManyTimes) {
    for (std::size_t count = 0; count <= kScreenColumns; ++count) {
        Row row;
        row.fill(Cell{'#', 0x42});
        Row expected = row;
        const Cell blank{' ', 0x9E};
        for (std::size_t i = 0; i < count; ++i) expected[i + 1] = blank;
        // A count of 0 must leave the row as it was.
        cell_runs::fillCells(row.data() + 1, count, blank);
        ASSERT_EQ(row, expected) << count;
    }
}

}  // namespace
