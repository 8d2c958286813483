#include "screen/console.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "terminal/keys.h"

namespace {

// How many characters the text begins with before a line end or a bell: what
// writeRaw writes as it stands.
std::size_t ordinaryRun(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size() && text[length] != static_cast<char>(ascii::kEnter) &&
           text[length] != static_cast<char>(ascii::kBell)) {
        ++length;
    }
    return length;
}

}  // namespace

Console::Console(Screen& screen, Display* display, ConsoleListener* listener)
    : screen_(screen), display_(display), listener_(listener) {}

void Console::clearScreen() {
    const Cell blank{' ', attribute_};
    std::fill_n(screen_.cells.begin(), kConsoleRows * kScreenColumns, blank);
    row_ = 1;
    column_ = 1;
    syncCursor();
    if (listener_) listener_->cleared(blank.attribute);
}

void Console::setCursor(int row, int column) {
    row_ = std::clamp(row, 1, kConsoleRows);
    // Clamping to 80 also drops a pending full row: the next character then overwrites the last
    // cell instead of wrapping.
    column_ = std::clamp(column, 1, kScreenColumns);
    syncCursor();
    if (listener_) listener_->cursorPlaced(row_, column_);
}

void Console::setCursorColumn(int column) {
    // A pending full row has not moved down yet: the column is set on the row
    // the cursor stands on.
    setCursor(row_, column);
}

void Console::returnTo(const ConsolePlace& place) {
    setColors(place.foreground, place.background);
    row_ = place.row;
    column_ = place.column;
    syncCursor();
}

void Console::setColors(int foreground, int background) {
    foreground_ = foreground & 31;
    background_ = background & 7;
    const int blink = foreground_ >= 16 ? 0x80 : 0;
    // Blink is bit 7, background bits 4-6, foreground bits 0-3: colours 30 and 1 give 0x80, 0x10
    // and 0x0E, together 0x9E.
    attribute_ = static_cast<std::uint8_t>(blink | (background_ << 4) | (foreground_ & 15));
}

void Console::printText(std::string_view text) {
    // Text that does not fit the rest of the row starts on the next one,
    // unless the row is still empty.
    const int roomLeft = kScreenColumns + 1 - column_;
    // At column 75 six characters still fit and seven move down. At column 81 the room is 0, so
    // only empty text stays.
    if (column_ != 1 && static_cast<int>(text.size()) > roomLeft) lineEnd();
    writeRaw(text);
}

void Console::printLine(std::string_view text) {
    printText(text);
    lineEnd();
}

void Console::writeRun(std::string_view run) {
    Cell* cell = &screen_.at(row_, column_);
    for (const char character : run)
        *cell++ = Cell{static_cast<std::uint8_t>(character), attribute_};
    column_ += static_cast<int>(run.size());
    syncCursor();
    if (listener_) listener_->textWritten(run, attribute_);
}

void Console::writeRaw(std::string_view text) {
    while (!text.empty()) {
        const auto character = static_cast<unsigned char>(text.front());
        if (character == ascii::kEnter || character == ascii::kBell) {
            if (character == ascii::kEnter) {
                lineEnd();
            } else {
                bell();
            }
            text.remove_prefix(1);
            continue;
        }
        // Wrapping first leaves room for at least one character, so the run is never empty and the
        // loop advances. An Enter at column 81 was handled above and moves down just once.
        if (column_ > kScreenColumns) lineEnd();
        // The characters up to the next line end or bell, as far as the row
        // has room, are written as one run.
        const auto room = static_cast<std::size_t>(kScreenColumns + 1 - column_);
        const std::string_view run = text.substr(0, ordinaryRun(text.substr(0, room)));
        writeRun(run);
        text.remove_prefix(run.size());
    }
}

void Console::writeCharacter(std::uint8_t character) {
    if (column_ > kScreenColumns) lineEnd();
    screen_.at(row_, column_) = Cell{character, attribute_};
    ++column_;
    syncCursor();
    if (listener_) listener_->characterWritten(character, attribute_);
}

void Console::lineEnd() {
    if (row_ == kConsoleRows) {
        // The text area scrolls; row 25 belongs to nobody and stays.
        Cell* first = screen_.cells.data();
        std::memmove(static_cast<void*>(first), first + kScreenColumns,
                     (kConsoleRows - 1) * kScreenColumns * sizeof(Cell));
        std::fill_n(first + (kConsoleRows - 1) * kScreenColumns, kScreenColumns,
                    Cell{' ', attribute_});
    } else {
        ++row_;
    }
    column_ = 1;
    syncCursor();
    if (listener_) listener_->lineEnded();
}

void Console::bell() {
    if (display_) display_->bell();
    if (listener_) listener_->bell();
}

void Console::present() {
    // screen() hands out the Screen for changing, so its cursor is set from the console's position
    // again before it is shown.
    syncCursor();
    if (display_) {
        display_->present(screen_.cells, screen_.cursorRow, screen_.cursorColumn,
                          screen_.cursorShape);
    }
}
