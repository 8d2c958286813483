#pragma once
// Runs of cells side by side in a row, written several at a time: the door
// list writes a row of 76 cells for every door and blanks one at every scroll.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "terminal/cell.h"

namespace cell_runs {

static_assert(std::is_trivially_copyable_v<Cell> && sizeof(Cell) == 2 &&
              offsetof(Cell, character) == 0 && offsetof(Cell, attribute) == 1);

// Four cells of a little-endian word: the low byte of each is the character.
inline std::uint64_t spreadFour(std::uint64_t four, std::uint64_t attributes) {
    four = (four | (four << 16)) & 0x0000FFFF0000FFFFULL;
    four = (four | (four << 8)) & 0x00FF00FF00FF00FFULL;
    return four | attributes;
}

inline void storeFour(Cell* cells, std::uint64_t four) {
    std::memcpy(static_cast<void*>(cells), &four, sizeof four);
}

// The characters of the text into consecutive cells, each with the attribute.
inline void writeCharacters(Cell* cells, std::string_view text, std::uint8_t attribute) {
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t attributes = 0x0100010001000100ULL * attribute;
        for (; text.size() - at >= 8; at += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, text.data() + at, sizeof eight);
            storeFour(cells + at, spreadFour(eight & 0xFFFFFFFFULL, attributes));
            storeFour(cells + at + 4, spreadFour(eight >> 32, attributes));
        }
    }
    for (; at < text.size(); ++at) cells[at] = Cell{static_cast<std::uint8_t>(text[at]), attribute};
}

// The same cell into `count` consecutive cells.
inline void fillCells(Cell* cells, std::size_t count, Cell cell) {
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t four = 0x0001000100010001ULL * (cell.character | cell.attribute << 8);
        for (; count - at >= 4; at += 4) storeFour(cells + at, four);
    }
    for (; at < count; ++at) cells[at] = cell;
}

}  // namespace cell_runs
