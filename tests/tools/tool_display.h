#pragma once
// The terminal that a test tool draws on: standard input and output, as the
// editor takes them.

#include <cstdio>
#include <memory>

#include "terminal/terminal_display.h"

// The display, or none when the terminal cannot be used; then the reason is
// on standard error.
inline std::unique_ptr<TerminalDisplay> openToolDisplay(ScreenUse use = ScreenUse::Alternate) {
    TerminalDisplayOpening opening = openTerminalDisplay(0, 1, use);
    if (!opening.display) std::fprintf(stderr, "%s\n", opening.error.c_str());
    return std::move(opening.display);
}
