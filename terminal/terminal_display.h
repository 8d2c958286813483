#pragma once
// The real terminal: shows the cell model through the terminal's terminfo
// description and reads the keyboard as the PC's keys. The terminal is taken over for the whole run
// (on its alternate screen where it has one) and given back on every way out (normal end,
// endProgram, a terminating or crash signal, a failed set-up): with the shell's screen back, or
// where the terminal has no alternate screen with the last screen left on it and the cursor where
// the console left it, as the DOS program did. One per process.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "terminal/display.h"

// The editor's screen is 25 rows, but row 25 holds only the bottom line of
// the door list's frame: a terminal of 24 rows shows all that matters.
inline constexpr int kMinimumTerminalRows = 24;

// Where the program draws: on the terminal's alternate screen where it has
// one (the shell's screen comes back at the end), or on its main screen,
// where the last screen stays after the end.
enum class ScreenUse { Alternate, Main };

class TerminalDisplay : public Display {
  public:
    // Gives the terminal back (as finish()).
    ~TerminalDisplay() override;
    TerminalDisplay(const TerminalDisplay&) = delete;
    TerminalDisplay& operator=(const TerminalDisplay&) = delete;

    void present(const CellGrid& cells, int cursorRow, int cursorColumn,
                 CursorShape shape) override;
    Key readKey() override;
    std::optional<Key> pollKey() override;
    bool waitForKey(std::chrono::milliseconds timeout) override;
    void bell() override;
    void redraw() override;
    void pause(std::chrono::microseconds duration) override;
    [[noreturn]] void endProgram(int status) override;

    // Gives the terminal back now: its modes restored, the last screen left
    // on it and the cursor where it was last presented.
    void finish();

  private:
    TerminalDisplay() = default;
    friend struct TerminalDisplayOpening openTerminalDisplay(int inputFd, int outputFd,
                                                             ScreenUse use);
};

struct TerminalDisplayOpening {
    std::unique_ptr<TerminalDisplay> display;  // null when the terminal cannot be used
    std::string error;                         // then: why, as a sentence for the operator
};

// Takes over the terminal on the given descriptors (standard input and output
// for the editor, a pseudo-terminal in tests). Refuses what is not a terminal,
// a terminal smaller than 80 x 24, and a second display in the same process.
TerminalDisplayOpening openTerminalDisplay(int inputFd, int outputFd,
                                           ScreenUse use = ScreenUse::Alternate);

// The sentence shown for a terminal that is too small.
std::string terminalTooSmallMessage(int columns, int rows);
