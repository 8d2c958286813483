#pragma once
// What a terminal display has shown and the presenter that shows it, kept
// alike by the displays of every system (terminal/posix/, terminal/windows/),
// which own the terminal's input, output and modes and write the bytes
// these give them.

#include <optional>
#include <string>
#include <string_view>

#include "terminal/cell.h"
#include "terminal/display.h"
#include "terminal/terminfo_presenter.h"

struct ShownScreen {
    int rows = 0;  // the terminal's size, as it last told it
    int columns = 0;
    std::string clearScreen;
    CellGrid cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    CursorShape shape = CursorShape::Underline;
    bool presented = false;
    // Too small for the screen: the message stands on it instead.
    bool tooSmall = false;
    std::optional<TerminfoPresenter> presenter;

    // Keeps what the program presents and gives the bytes that show what
    // changed; nothing while the terminal is too small.
    std::string_view present(const CellGrid& shown, int row, int column, CursorShape cursor);
    // The bytes that show the whole screen again on a cleared terminal, after
    // its size or contents were changed behind the program's back, or the
    // message where it has become too small for the screen.
    std::string redraw();
};
