#pragma once
// Keys arrive as the PC delivered them: an ordinary key is one code page 437
// byte, a function or cursor key is a zero byte followed by its scan code.

#include <cstdint>

namespace scan {
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
}  // namespace scan

namespace ascii {
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBell = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlZ = 26;
inline constexpr std::uint8_t kEscape = 27;
}  // namespace ascii

struct Key {
    enum class Kind : std::uint8_t {
        Byte,        // an ordinary key: code is its code page 437 byte
        Scan,        // a function or cursor key: code is its PC scan code
        Unmappable,  // a typed character that code page 437 cannot hold
        Break,       // Ctrl+C: ends the program like the DOS break key
        Terminate,   // SIGTERM, SIGHUP or SIGQUIT: code is the signal number
    };
    Kind kind = Kind::Byte;
    std::uint8_t code = 0;

    static constexpr Key byte(std::uint8_t c) { return {Kind::Byte, c}; }
    static constexpr Key scanCode(std::uint8_t c) { return {Kind::Scan, c}; }
    friend bool operator==(const Key&, const Key&) = default;
};
