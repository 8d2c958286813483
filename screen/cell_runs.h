#pragma once
// Runs of cells side by side in a row, written several at a time: the door
// list writes a row of 76 cells for every door and blanks one at every scroll.
// Where the processor has 16-byte vectors (every x86-64 one), sixteen
// characters become cells in a few instructions; elsewhere four at a time in
// a 64-bit word.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "terminal/cell.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline std::uint64_t loadFour(const char* text) {
    std::uint32_t four;
    std::memcpy(&four, text, sizeof four);
    return four;
}

#if defined(__SSE2__)
inline void storeEight(Cell* cells, __m128i eight) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), eight);
}
#endif

// The characters of the text into consecutive cells, each with the attribute.
// A last group that does not fill a vector or word is written as the last
// vector or word of the text again: the cells it shares with the group before
// get the same character and attribute a second time.
inline void writeCharacters(Cell* cells, std::string_view text, std::uint8_t attribute) {
    const std::size_t size = text.size();
    const char* characters = text.data();
#if defined(__SSE2__)
    if (size >= 8) {
        const __m128i attributes = _mm_set1_epi8(static_cast<char>(attribute));
        const auto eightAt = [characters](std::size_t at) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(characters + at));
        };
        std::size_t at = 0;
        for (; size - at >= 16; at += 16) {
            const __m128i sixteen =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(characters + at));
            storeEight(cells + at, _mm_unpacklo_epi8(sixteen, attributes));
            storeEight(cells + at + 8, _mm_unpackhi_epi8(sixteen, attributes));
        }
        if (size - at >= 8) {
            storeEight(cells + at, _mm_unpacklo_epi8(eightAt(at), attributes));
            at += 8;
        }
        if (at < size)
            storeEight(cells + size - 8, _mm_unpacklo_epi8(eightAt(size - 8), attributes));
        return;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        if (size >= 4) {
            const std::uint64_t attributes = 0x0100010001000100ULL * attribute;
            std::size_t at = 0;
            for (; size - at >= 8; at += 8) {
                std::uint64_t eight;
                std::memcpy(&eight, characters + at, sizeof eight);
                storeFour(cells + at, spreadFour(eight & 0xFFFFFFFFULL, attributes));
                storeFour(cells + at + 4, spreadFour(eight >> 32, attributes));
            }
            if (size - at >= 4) {
                storeFour(cells + at, spreadFour(loadFour(characters + at), attributes));
                at += 4;
            }
            if (at < size) {
                storeFour(cells + size - 4,
                          spreadFour(loadFour(characters + size - 4), attributes));
            }
            return;
        }
    }
    for (std::size_t at = 0; at < size; ++at) {
        cells[at] = Cell{static_cast<std::uint8_t>(characters[at]), attribute};
    }
}

// The same cell into `count` consecutive cells, the last group as above.
inline void fillCells(Cell* cells, std::size_t count, Cell cell) {
#if defined(__SSE2__)
    if (count >= 8) {
        const __m128i eight =
            _mm_set1_epi16(static_cast<short>(cell.character | cell.attribute << 8));
        std::size_t at = 0;
        for (; count - at >= 8; at += 8) storeEight(cells + at, eight);
        if (at < count) storeEight(cells + count - 8, eight);
        return;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        if (count >= 4) {
            const std::uint64_t four =
                0x0001000100010001ULL * (cell.character | cell.attribute << 8);
            std::size_t at = 0;
            for (; count - at >= 4; at += 4) storeFour(cells + at, four);
            if (at < count) storeFour(cells + count - 4, four);
            return;
        }
    }
    for (std::size_t at = 0; at < count; ++at) cells[at] = cell;
}

}  // namespace cell_runs
