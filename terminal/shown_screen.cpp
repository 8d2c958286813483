/*
 * Remembers the latest grid, cursor and shape, so that redraw can rebuild the screen without
 * asking the program again. The presenter must be set before either method is called.
 */
#include "terminal/shown_screen.h"

#include <algorithm>

#include "terminal/screen_message.h"
#include "terminal/terminal_display.h"

std::string_view ShownScreen::present(const CellGrid& shown, int row, int column,
                                      CursorShape cursor) {
    cells = shown;
    // Column 81 is the console's full row waiting for its next character.
    cursorRow = std::clamp(row, 1, kScreenRows);
    cursorColumn = std::clamp(column, 1, kScreenColumns);
    shape = cursor;
    presented = true;
    // The state is stored before this return, so a later redraw on an enlarged terminal shows the
    // newest screen.
    if (tooSmall) return {};
    return presenter->update(cells, cursorRow, cursorColumn, shape);
}

std::string ShownScreen::redraw() {
    tooSmall = rows < kMinimumTerminalRows || columns < kScreenColumns;
    std::string out = presenter->plainAttributes() + clearScreen;
    if (tooSmall) out += messageOnScreen(terminalTooSmallMessage(columns, rows), columns, rows);
    // The clear has made the presenter's record of the terminal stale; it must go before update
    // compares against it.
    presenter->forget();
    presenter->setTerminalSize(rows, columns);
    if (!tooSmall && presented) out += presenter->update(cells, cursorRow, cursorColumn, shape);
    return out;
}
