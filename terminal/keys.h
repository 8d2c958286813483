#pragma once
// Keys arrive as the PC delivered them: an ordinary key is one code page 437
// byte, a function or cursor key is a zero byte followed by its scan code.

#include <cstdint>

// The scan codes of the PC's keyboard services for the keys that give no
// character: the second byte after the zero. The enhanced keyboard's codes
// (F11, F12, the Ctrl and Alt forms of the cursor pad) are included.
namespace scan {
inline constexpr std::uint8_t kAltEscape = 1;
inline constexpr std::uint8_t kAltBackspace = 14;
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kAltQ = 16;  // Alt+Q to Alt+P: 16-25 along the top letter row
inline constexpr std::uint8_t kAltLeftBracket = 26;
inline constexpr std::uint8_t kAltRightBracket = 27;
inline constexpr std::uint8_t kAltEnter = 28;
inline constexpr std::uint8_t kAltA = 30;  // Alt+A to Alt+L: 30-38 along the middle row
inline constexpr std::uint8_t kAltSemicolon = 39;
inline constexpr std::uint8_t kAltQuote = 40;
inline constexpr std::uint8_t kAltBackquote = 41;
inline constexpr std::uint8_t kAltBackslash = 43;
inline constexpr std::uint8_t kAltZ = 44;  // Alt+Z to Alt+M: 44-50 along the bottom row
inline constexpr std::uint8_t kAltComma = 51;
inline constexpr std::uint8_t kAltPeriod = 52;
inline constexpr std::uint8_t kAltSlash = 53;
inline constexpr std::uint8_t kAltKeypadStar = 55;
inline constexpr std::uint8_t kF1 = 59;  // F1-F10: 59-68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kAltKeypadMinus = 74;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kCenter = 76;  // the keypad's 5 without Num Lock
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kAltKeypadPlus = 78;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kShiftF1 = 84;  // Shift+F1-F10: 84-93
inline constexpr std::uint8_t kCtrlF1 = 94;   // Ctrl+F1-F10: 94-103
inline constexpr std::uint8_t kAltF1 = 104;   // Alt+F1-F10: 104-113
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kAlt1 = 120;  // Alt+1 to Alt+9, then Alt+0: 120-129
inline constexpr std::uint8_t kAltMinus = 130;
inline constexpr std::uint8_t kAltEquals = 131;
inline constexpr std::uint8_t kCtrlPageUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kShiftF11 = 135;
inline constexpr std::uint8_t kShiftF12 = 136;
inline constexpr std::uint8_t kCtrlF11 = 137;
inline constexpr std::uint8_t kCtrlF12 = 138;
inline constexpr std::uint8_t kAltF11 = 139;
inline constexpr std::uint8_t kAltF12 = 140;
inline constexpr std::uint8_t kCtrlUp = 141;
inline constexpr std::uint8_t kCtrlKeypadMinus = 142;
inline constexpr std::uint8_t kCtrlCenter = 143;
inline constexpr std::uint8_t kCtrlKeypadPlus = 144;
inline constexpr std::uint8_t kCtrlDown = 145;
inline constexpr std::uint8_t kCtrlInsert = 146;
inline constexpr std::uint8_t kCtrlDelete = 147;
inline constexpr std::uint8_t kCtrlTab = 148;
inline constexpr std::uint8_t kCtrlKeypadSlash = 149;
inline constexpr std::uint8_t kCtrlKeypadStar = 150;
inline constexpr std::uint8_t kAltHome = 151;
inline constexpr std::uint8_t kAltUp = 152;
inline constexpr std::uint8_t kAltPageUp = 153;
inline constexpr std::uint8_t kAltLeft = 155;
inline constexpr std::uint8_t kAltRight = 157;
inline constexpr std::uint8_t kAltEnd = 159;
inline constexpr std::uint8_t kAltDown = 160;
inline constexpr std::uint8_t kAltPageDown = 161;
inline constexpr std::uint8_t kAltInsert = 162;
inline constexpr std::uint8_t kAltDelete = 163;
inline constexpr std::uint8_t kAltKeypadSlash = 164;
inline constexpr std::uint8_t kAltTab = 165;
inline constexpr std::uint8_t kAltKeypadEnter = 166;
}  // namespace scan

namespace ascii {
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBell = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kCtrlL = 12;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlZ = 26;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kDelete = 127;  // what most terminals send for Backspace
}  // namespace ascii

struct Key {
    enum class Kind : std::uint8_t {
        Byte,        // an ordinary key: code is its code page 437 byte
        Scan,        // a function or cursor key: code is its PC scan code
        Unmappable,  // a typed character that code page 437 cannot hold
        Foreign,     // a key the PC keyboard had no counterpart for (F13, Alt+Center, ...)
        Break,       // Ctrl+C: ends the program like the DOS break key
        Terminate,   // SIGTERM, SIGHUP or SIGQUIT: code is the signal number
    };
    Kind kind = Kind::Byte;
    std::uint8_t code = 0;

    static constexpr Key byte(std::uint8_t c) { return {Kind::Byte, c}; }
    static constexpr Key scanCode(std::uint8_t c) { return {Kind::Scan, c}; }
    static constexpr Key foreign() { return {Kind::Foreign, 0}; }
    friend bool operator==(const Key&, const Key&) = default;
};
