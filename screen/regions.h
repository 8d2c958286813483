#pragma once
// Direct writes into the screen cells beside the console's character output:
// rectangles that scroll, attributes composed from colour numbers, text and
// colours put straight into cells, and the retrace pause of a growing window.
// None of them touches the console's colours; only the scrolls move the
// display's cursor.
//
// The PC had several text pages; here only the visible page 0 exists, so any
// display page is accepted and written to page 0. A terminal shows no snow,
// so the fast flag changes nothing.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"
#include "terminal/display.h"

// One pass of the retrace pause: 25 scan lines at the colour adapter's 15.7 kHz.
inline constexpr std::chrono::microseconds kRetracePass{25'000'000 / 15'700};

// Moves the rows of a rectangle up (or down) by the low byte of lines; the rows
// that open up are blanked in the attribute the top-left cell held. A count of
// 0, or one that is not below the rectangle's height, blanks it whole.
void scrollUp(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t bottom,
              std::int16_t right, std::int16_t lines);
void scrollDown(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t bottom,
                std::int16_t right, std::int16_t lines);

// Foreground 16-31 blink; a background of 8-15 also sets the blink bit.
constexpr std::int16_t attributeOf(std::int16_t foreground, std::int16_t background) {
    const int blink = (foreground & 16) != 0 ? 128 : 0;
    return static_cast<std::int16_t>((foreground & 15) | ((background & 15) * 16) | blink);
}
void makeAttribute(std::int16_t foreground, std::int16_t background, std::int16_t& attribute);

// The bytes go into consecutive cells, running on at column 1 of the next row
// after column 80; no byte acts as a control character.
void writeText(Screen& screen, std::string_view text, std::int16_t row, std::int16_t column,
               std::int16_t attribute, std::int16_t displayPage, std::int16_t fastFlag);

// New attribute for every cell of the rectangle; the characters stay.
void fillAttribute(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t bottom,
                   std::int16_t right, std::int16_t attribute, std::int16_t displayPage,
                   std::int16_t fastFlag);

// Shows the screen, then holds still for count + 1 passes (none for a count
// of 0), so that each frame of a growing window is seen.
void waitRetrace(Screen& screen, Display* display, std::int16_t count);
