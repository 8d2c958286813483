#pragma once
// The terminal as the presenter uses it: its sequences as its terminfo
// description gives them and how each code page 437 byte is shown on it.

#include <array>
#include <string>

// What a cell's character is sent as on this terminal.
struct TerminalGlyph {
    std::string text;        // the bytes, in the locale's encoding
    bool alternate = false;  // from the line-drawing set (between smacs and rmacs)
};

// Parameterised capabilities are kept as terminfo gives them and expanded
// when used, the others as they are sent; all may be empty where the
// terminal lacks them, except the cursor address.
struct TerminalCapabilities {
    std::string cursorAddress;  // cup
    std::string columnAddress;  // hpa
    std::string rowAddress;     // vpa
    std::string cursorRight;    // cuf1
    std::string cursorLeft;     // cub1
    std::string cursorUp;       // cuu1
    std::string cursorDown;     // cud1 (unused when it is a line feed)
    std::string parmRight;      // cuf
    std::string parmLeft;       // cub
    std::string parmUp;         // cuu
    std::string parmDown;       // cud
    std::string carriageReturn;
    std::string exitAttributes;  // sgr0
    std::string bold;
    std::string blink;
    std::string reverse;
    std::string originalColors;  // op
    std::string setForeground;   // setaf
    std::string setBackground;   // setab
    std::string enterAlternate;  // smacs
    std::string exitAlternate;   // rmacs
    std::string cursorNormal;
    std::string cursorInvisible;
    std::string cursorVeryVisible;
    std::string marginsOff;  // rmam
    std::string marginsOn;   // smam
    bool autoMargins = false;
    bool newlineGlitch = false;    // xenl: a full row leaves the cursor in its last column
    bool moveInAttributes = true;  // msgr
    int noColorVideo = 0;          // ncv: attributes that cannot go with colours
    int colors = 0;                // 16, 8, or 0 for none
    int colorPairs = 0;
    std::array<TerminalGlyph, 256> glyphs;  // per code page 437 byte
};
