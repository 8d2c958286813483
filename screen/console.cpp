#include "screen/console.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dos/control_bytes.h"
#include "screen/cell_runs.h"
#include "terminal/keys.h"

namespace {

// How many characters the text begins with before a line end or a bell.
std::size_t ordinaryRun(std::string_view text) {
    constexpr unsigned char kFirstOrdinary = std::max(ascii::kEnter, ascii::kBell) + 1;
    std::size_t length = 0;
    for (;;) {
        length += dos::bytesNotBelow(text.substr(length), kFirstOrdinary);
        if (length == text.size()) return length;
        const auto character = static_cast<unsigned char>(text[length]);
        if (character == ascii::kEnter || character == ascii::kBell) return length;
        ++length;
    }
}

}  // namespace

Console::Console(Screen& screen, Display* display, ConsoleListener* listener)
    : screen_(screen), display_(display), listener_(listener) {}

std::uint8_t Console::attribute() const {
    const int blink = foreground_ >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>(blink | ((background_ & 7) << 4) | (foreground_ & 15));
}

void Console::clearScreen() {
    const Cell blank{' ', attribute()};
    std::fill(screen_.cells.begin(), screen_.cells.begin() + kConsoleRows * kScreenColumns, blank);
    row_ = 1;
    column_ = 1;
    syncCursor();
    if (listener_) listener_->cleared(blank.attribute);
}

void Console::setCursor(int row, int column) {
    row_ = std::clamp(row, 1, kConsoleRows);
    column_ = std::clamp(column, 1, kScreenColumns);
    syncCursor();
    if (listener_) listener_->cursorPlaced(row_, column_);
}

void Console::setCursorColumn(int column) {
    // A pending full row has not moved down yet: the column is set on the row
    // the cursor stands on.
    setCursor(row_, column);
}

void Console::setColors(int foreground, int background) {
    foreground_ = foreground & 31;
    background_ = background & 7;
}

void Console::printText(std::string_view text) {
    // Text that does not fit the rest of the row starts on the next one,
    // unless the row is still empty.
    const int roomLeft = kScreenColumns + 1 - column_;
    if (column_ != 1 && static_cast<int>(text.size()) > roomLeft) lineEnd();
    writeRaw(text);
}

void Console::printLine(std::string_view text) {
    printText(text);
    lineEnd();
}

void Console::writeRaw(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto character = static_cast<unsigned char>(text[at]);
        if (character == ascii::kEnter) {
            lineEnd();
            ++at;
            continue;
        }
        if (character == ascii::kBell) {
            bell();
            ++at;
            continue;
        }
        if (column_ > kScreenColumns) lineEnd();
        // The characters up to the next line end or bell, as far as the row
        // has room, are written as one run.
        const std::size_t room = static_cast<std::size_t>(kScreenColumns + 1 - column_);
        const std::size_t end = at + ordinaryRun(text.substr(at, room));
        writeRun(text.substr(at, end - at));
        at = end;
    }
}

void Console::writeRun(std::string_view run) {
    const std::uint8_t attr = attribute();
    cell_runs::writeCharacters(&screen_.at(row_, column_), run, attr);
    column_ += static_cast<int>(run.size());
    syncCursor();
    if (listener_) listener_->textWritten(run, attr);
}

void Console::writeCharacter(std::uint8_t character) {
    if (column_ > kScreenColumns) lineEnd();
    const std::uint8_t attr = attribute();
    screen_.at(row_, column_) = Cell{character, attr};
    ++column_;
    syncCursor();
    if (listener_) listener_->characterWritten(character, attr);
}

void Console::lineEnd() {
    if (row_ == kConsoleRows) {
        // The text area scrolls; row 25 belongs to nobody and stays.
        auto first = screen_.cells.begin();
        std::copy(first + kScreenColumns, first + kConsoleRows * kScreenColumns, first);
        std::fill(first + (kConsoleRows - 1) * kScreenColumns,
                  first + kConsoleRows * kScreenColumns, Cell{' ', attribute()});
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
    syncCursor();
    if (display_) {
        display_->present(screen_.cells, screen_.cursorRow, screen_.cursorColumn,
                          screen_.cursorShape);
    }
}

void Console::syncCursor() {
    screen_.cursorRow = row_;
    screen_.cursorColumn = std::min(column_, kScreenColumns);
}
