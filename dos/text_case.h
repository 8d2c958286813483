#pragma once
// The DOS programs' text rules: upper-casing changes only the letters a-z,
// and removing blanks removes only the space character.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

inline void upperCaseInPlace(char* text, std::size_t size) {
    std::size_t done = 0;
    // Eight bytes at a time, as a shortcut is: the high bit of each byte of
    // a-z marks it, and takes 0x20 off it alone (no carry crosses a byte, as
    // each sum stays below 0x100, and bytes above 127 are left out).
    for (; size - done >= 8; done += 8) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        std::uint64_t word;
        std::memcpy(&word, text + done, sizeof word);
        const std::uint64_t seven = word & (kOnes * 0x7F);
        const std::uint64_t fromA = seven + kOnes * (0x80 - 'a');
        const std::uint64_t pastZ = seven + kOnes * (0x80 - 'z' - 1);
        const std::uint64_t letters = fromA & ~pastZ & ~word & (kOnes * 0x80);
        word -= letters >> 2;
        std::memcpy(text + done, &word, sizeof word);
    }
    for (char* c = text + done; c != text + size; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
}

inline std::string upperCase(std::string_view text) {
    std::string out(text);
    upperCaseInPlace(out.data(), out.size());
    return out;
}

inline std::string trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The text padded with blanks, or cut, to exactly `width` characters.
inline std::string fitToWidth(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}
