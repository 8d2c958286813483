#pragma once
// How far a text runs before its first byte below a bound. The DOS text
// rules and the console act only on a few bytes below 32 (NUL, the line end
// bytes, the bell, Ctrl-Z); every other byte is taken as it stands, so lines
// are looked at many bytes at a time.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dos {

// How many bytes the text begins with that are not below `bound` (1 to 128).
inline std::size_t bytesNotBelow(std::string_view text, unsigned char bound) {
    std::size_t count = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time where the processor has it (every x86-64): a
    // byte is below the bound when it is its own minimum with bound - 1.
    const __m128i last = _mm_set1_epi8(static_cast<char>(bound - 1));
    for (; text.size() - count >= 16; count += 16) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + count));
        const int below = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, last), bytes));
        if (below != 0) {
            return count + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(below)));
        }
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
        const std::uint64_t bounds = kOnes * bound;
        for (; text.size() - count >= 8; count += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + count, sizeof word);
            // The high bit of each byte below the bound; above the first such
            // byte a borrow may mark others, so only the lowest one counts.
            const std::uint64_t below = (word - bounds) & ~word & kHighBits;
            if (below != 0) return count + static_cast<std::size_t>(std::countr_zero(below)) / 8;
        }
    }
    while (count < text.size() && static_cast<unsigned char>(text[count]) >= bound) ++count;
    return count;
}

}  // namespace dos
