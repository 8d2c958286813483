#pragma once
// What a bulletin does to the caller's 80-column screen, as every output of
// the viewer receives it: the display codes are already taken out, and the
// rows are already cut at column 80, so an output only places cells.

#include <cstdint>
#include <string_view>

inline constexpr int kBulletinColumns = 80;

class ScreenSink {
  public:
    virtual ~ScreenSink() = default;
    // The screen was cleared in the attribute; what follows starts at row 1, column 1.
    virtual void cleared(std::uint8_t attribute) = 0;
    // Code page 437 characters in one attribute (bits 0-3 foreground, 4-6
    // background, 7 blink or, with bright backgrounds, the bright half), all
    // on the current row: a run never reaches past column 80.
    virtual void characters(std::string_view run, std::uint8_t attribute) = 0;
    // The row ended (a line end, or the wrap after column 80): what follows
    // starts at column 1 of the next row.
    virtual void rowEnded() = 0;
    // The bulletin ended; the output writes what it still holds.
    virtual void finished() = 0;
};
