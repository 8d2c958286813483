#pragma once
// How the keyboard's tests write keys and key bytes: scan codes as plain
// numbers, as the PC's keyboard services gave them, so that a wrong name in
// a key table shows up; keys and bytes as text for the failure messages.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/keys.h"

constexpr Key scanKey(int code) {
    return Key::scanCode(static_cast<std::uint8_t>(code));
}
inline constexpr Key kForeign = Key::foreign();
inline constexpr Key kUnmappable{Key::Kind::Unmappable, 0};

inline std::string printable(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == 033) {
            out += "\\E";
        } else if (c < 32 || c >= 127) {
            out += "\\x" + std::to_string(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

inline std::string describe(const std::optional<Key>& key) {
    if (!key) return "no key";
    return std::to_string(static_cast<int>(key->kind)) + "/" + std::to_string(key->code);
}
