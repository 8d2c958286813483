#pragma once
// What the console tells a stream presenter as it writes: the bulletin
// generator shows its screens as a stream of text rather than a taken-over
// terminal, so it follows the console's operations instead of its cells.

#include <cstdint>
#include <string_view>

class ConsoleListener {
  public:
    virtual ~ConsoleListener() = default;
    // Rows 1-24 were blanked in the given attribute; the cursor is at row 1, column 1.
    virtual void cleared(std::uint8_t attribute) = 0;
    // The cursor was placed at a 1-based row and column.
    virtual void cursorPlaced(int row, int column) = 0;
    // A character was written at the cursor position the listener was last told of
    // (advanced by one column for each character since).
    virtual void characterWritten(std::uint8_t character, std::uint8_t attribute) = 0;
    // A run of characters written in one attribute on one row, as if one by one.
    virtual void textWritten(std::string_view characters, std::uint8_t attribute) {
        for (const char c : characters) characterWritten(static_cast<std::uint8_t>(c), attribute);
    }
    // A line end: the cursor went to column 1 of the next row, or rows 1-24 scrolled up.
    virtual void lineEnded() = 0;
    virtual void bell() = 0;
};
