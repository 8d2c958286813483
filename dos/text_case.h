#pragma once
// The DOS programs' text rules: upper-casing changes only the letters a-z,
// and removing blanks removes only the space character.

#include <cstddef>
#include <string>
#include <string_view>

inline void upperCaseInPlace(char* text, std::size_t size) {
    for (char* c = text; c != text + size; ++c) {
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
