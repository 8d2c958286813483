#pragma once
// Framed windows drawn straight into the screen cells: a frame in one of five
// line styles around a blanked interior, a title set into the top edge, an
// optional shadow, drawn at once or growing out from the centre. Nothing is
// saved from beneath a window; the caller redraws what it wants back.

#include <cstdint>
#include <string>

#include "screen/screen.h"
#include "terminal/display.h"

// The frame styles by name.
inline constexpr std::int16_t kSingleLineFrame = 1;
inline constexpr std::int16_t kDoubleLineFrame = 2;
inline constexpr std::int16_t kDoubleSidesFrame = 3;  // single top and bottom, double sides
inline constexpr std::int16_t kDoubleEdgesFrame = 4;  // double top and bottom, single sides
inline constexpr std::int16_t kHalfBlockFrame = 5;

// The thirteen window arguments in their order; name them when writing one,
// {.top = 7, .left = 2, ...}, and leave out those that stay 0. The rectangle is the interior;
// the frame lies one cell outside it.
struct WindowArguments {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
    std::int16_t frameStyle = 0;  // 1 single, 2 double, 3 and 4 mixed, 5 half blocks, else blank
    std::int16_t foreground = 0;
    std::int16_t background = 0;
    std::int16_t growth = 0;  // 0 at once; nonzero grows; positive also pauses that long per frame
    std::int16_t shadow =
        0;  // 0 none; -1 black, -2 grey, -3 and below grey on the right; >0 the ░ attribute
    std::int16_t titleColor = 0;
    std::string title{};
    std::int16_t displayPage = 0;
    std::int16_t fastFlag = 0;
};

// The display is where the pauses of a growing window are shown; it may be null.
// Neither the console's cursor nor its colours change.
void drawWindow(Screen& screen, Display* display, const WindowArguments& window);
