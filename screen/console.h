#pragma once
// The console: text written at a cursor on rows 1-24 of the screen, in the
// current colours, with the DOS console's wrapping and scrolling rules.
// One console per run of a program.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"
#include "terminal/cga_colors.h"
#include "terminal/console_listener.h"
#include "terminal/display.h"

inline constexpr int kConsoleRows = 24;  // row 25 is outside the console's text area
// Added to a foreground colour, makes the text blink.
inline constexpr int kBlinking = 16;

// Where the console writes next and in what colours: kept by a window that
// is drawn over the screen and then taken away again.
struct ConsolePlace {
    int row = 1;
    int column = 1;
    int foreground = 7;
    int background = 0;
};

class Console {
  public:
    // The display may be null (the bulletin generator has none); the listener
    // may be null (the editor shows the cells instead).
    Console(Screen& screen, Display* display, ConsoleListener* listener = nullptr);

    void clearScreen();
    void setCursor(int row, int column);
    void setCursorColumn(int column);
    // Foreground 0-31 (a CGA colour, plus kBlinking to blink), background 0-15
    // (8-15 act as 0-7).
    void setColors(int foreground, int background);
    void printText(std::string_view text);
    void printLine(std::string_view text);

    // Writing without the fit test of printText: prompts, "? " and the echo of
    // the line input. Control characters 13 (line end) and 7 (bell) act.
    void writeRaw(std::string_view text);
    // One character at the cursor, never treated as a control character.
    void writeCharacter(std::uint8_t character);
    void lineEnd();
    void bell();

    // Shows the screen on the display (if any) with the cursor at the
    // console's position. Called by the line input before it waits.
    void present();

    int row() const { return row_; }
    // 1-80, or 81 while a full row waits for its next character.
    int column() const { return column_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    std::uint8_t attribute() const { return attribute_; }

    ConsolePlace place() const { return {row_, column_, foreground_, background_}; }
    // Back to a place taken before; the screen's cells are the caller's to restore.
    void returnTo(const ConsolePlace& place);

    Screen& screen() { return screen_; }
    Display* display() { return display_; }
    bool hasListener() const { return listener_ != nullptr; }

  private:
    // Writes characters that fit the rest of the row, none of them a line end or bell.
    void writeRun(std::string_view run);
    void syncCursor() {
        screen_.cursorRow = row_;
        screen_.cursorColumn = column_ < kScreenColumns ? column_ : kScreenColumns;
    }

    Screen& screen_;
    Display* display_;
    ConsoleListener* listener_;
    int row_ = 1;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;
    // The cell attribute of the colours, kept beside them: every run of text
    // written takes it.
    std::uint8_t attribute_ = 0x07;
};
