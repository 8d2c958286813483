#pragma once
// The display the screen toolkit talks to: it shows the cell model, reads the
// keyboard and sounds the bell. The terminal, through its terminfo
// description, serves the editor; tests use a scripted one.

#include <chrono>
#include <optional>

#include "terminal/cell.h"
#include "terminal/keys.h"

enum class CursorShape { Underline, Block, Hidden };

class Display {
  public:
    virtual ~Display() = default;

    // Shows the cells and puts the cursor at a 1-based row and column.
    // Called when the program is about to wait, not after every cell.
    virtual void present(const CellGrid& cells, int cursorRow, int cursorColumn,
                         CursorShape shape) = 0;

    // Waits for the next key or ending event.
    virtual Key readKey() = 0;

    // A key if one is waiting, without waiting for one.
    virtual std::optional<Key> pollKey() = 0;

    // Waits at most the given time for a key to become available; true when one is.
    virtual bool waitForKey(std::chrono::milliseconds timeout) = 0;

    virtual void bell() = 0;

    // Sends every cell of the last presented screen again, after the
    // terminal was cleared: for a screen that another program wrote on.
    virtual void redraw() = 0;

    // Holds the program still for about the given time (the retrace pauses).
    virtual void pause(std::chrono::microseconds duration) = 0;

    // Ends the program with the given exit status, after the terminal has been
    // given back. Used by the break key; the screen has been presented.
    [[noreturn]] virtual void endProgram(int status) = 0;
};
