#pragma once
// Readable names for the cases of a parameterised test, so that ctest lists
// "Answers/NumberParsing.TakesOneNumber/1Dot5EMinus1" instead of the case's
// bytes, and `ctest -R` picks out one case by what it is about. A test name
// holds only letters, digits and underscores; the other characters are
// spelled as words, so that two cases never share a name.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace test_names {

// The text with letters and digits as they are, a blank as "_" and every
// other character as its word: "1.5E-1" is "1Dot5EMinus1", "" is "Empty".
inline std::string spelled(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += c;
            continue;
        }
        switch (c) {
            case ' ':
                name += '_';
                break;
            case '.':
                name += "Dot";
                break;
            case ',':
                name += "Comma";
                break;
            case '-':
                name += "Minus";
                break;
            case '+':
                name += "Plus";
                break;
            case '"':
                name += "Quote";
                break;
            case '!':
                name += "Bang";
                break;
            case '#':
                name += "Hash";
                break;
            case '%':
                name += "Percent";
                break;
            case '&':
                name += "Amp";
                break;
            case '\\':
                name += "Backslash";
                break;
            case ':':
                name += "Colon";
                break;
            case '\t':
                name += "Tab";
                break;
            case '\n':
                name += "Newline";
                break;
            case '\r':
                name += "Return";
                break;
            default: {
                char hex[8];
                std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned char>(c));
                name += hex;
            }
        }
    }
    return name;
}

inline std::string spelled(int value) {
    return spelled(std::string_view(std::to_string(value)));
}

// A single-precision number in the fewest digits that read back as the same
// value, spelled: 2.5 is "2Dot5", -0 is "Minus0".
inline std::string spelled(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return spelled(std::string_view(text));
}

}  // namespace test_names
