#include "screen/regions.h"

#include <algorithm>

#include "screen/cell_runs.h"

namespace {

// A rectangle cut down to the cells that exist, so that a careless caller
// cannot write outside the video memory.
struct Area {
    int top, left, bottom, right;
    bool empty() const { return top > bottom || left > right; }
    int height() const { return bottom - top + 1; }
};

Area onScreen(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right) {
    return {std::max<int>(top, 1), std::max<int>(left, 1), std::min<int>(bottom, kScreenRows),
            std::min<int>(right, kScreenColumns)};
}

// A row's cells lie side by side in the grid: the part of a row is copied
// as one run (the door list scrolls a line of 76 cells for every door).
void copyRow(Screen& screen, const Area& area, int from, int to) {
    const int width = area.right - area.left + 1;
    std::copy_n(&screen.at(from, area.left), width, &screen.at(to, area.left));
}

void blankRow(Screen& screen, const Area& area, int row, std::uint8_t attribute) {
    cell_runs::fillCells(&screen.at(row, area.left),
                         static_cast<std::size_t>(area.right - area.left + 1),
                         Cell{' ', attribute});
}

enum class Direction { Up, Down };

void scroll(Screen& screen, Area area, std::int16_t lines, Direction direction) {
    if (area.empty()) return;
    // The BIOS read the blank attribute through the cursor and left it there.
    screen.cursorRow = area.top;
    screen.cursorColumn = area.left;
    const std::uint8_t blank = screen.at(area.top, area.left).attribute;
    int count = lines & 0xFF;
    if (count >= area.height()) count = 0;
    if (count == 0) count = area.height();
    const int kept = area.height() - count;
    if (direction == Direction::Up) {
        for (int i = 0; i < kept; ++i) copyRow(screen, area, area.top + count + i, area.top + i);
        for (int row = area.top + kept; row <= area.bottom; ++row)
            blankRow(screen, area, row, blank);
    } else {
        for (int i = kept - 1; i >= 0; --i) {
            copyRow(screen, area, area.top + i, area.top + count + i);
        }
        for (int row = area.top; row < area.top + count; ++row) blankRow(screen, area, row, blank);
    }
}

}  // namespace

void scrollUp(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t bottom,
              std::int16_t right, std::int16_t lines) {
    scroll(screen, onScreen(top, left, bottom, right), lines, Direction::Up);
}

void scrollDown(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t bottom,
                std::int16_t right, std::int16_t lines) {
    scroll(screen, onScreen(top, left, bottom, right), lines, Direction::Down);
}

void makeAttribute(std::int16_t foreground, std::int16_t background, std::int16_t& attribute) {
    attribute = attributeOf(foreground, background);
}

void writeText(Screen& screen, std::string_view text, std::int16_t row, std::int16_t column,
               std::int16_t attribute, std::int16_t /*displayPage*/, std::int16_t /*fastFlag*/) {
    // Like the video memory, the cells are one run of rows: text past column 80
    // goes on in the next row. It stops at the last cell of the screen.
    const int start = cellIndex(row, column);
    const auto attr = static_cast<std::uint8_t>(attribute);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long index = start + static_cast<long>(i);
        if (index < 0) continue;
        if (index >= static_cast<long>(screen.cells.size())) break;
        screen.cells[static_cast<std::size_t>(index)] =
            Cell{static_cast<std::uint8_t>(text[i]), attr};
    }
}

void fillAttribute(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t bottom,
                   std::int16_t right, std::int16_t attribute, std::int16_t /*displayPage*/,
                   std::int16_t /*fastFlag*/) {
    const Area area = onScreen(top, left, bottom, right);
    for (int row = area.top; row <= area.bottom; ++row) {
        for (int column = area.left; column <= area.right; ++column) {
            screen.at(row, column).attribute = static_cast<std::uint8_t>(attribute);
        }
    }
}

void waitRetrace(Screen& screen, Display* display, std::int16_t count) {
    if (count <= 0 || display == nullptr) return;
    display->present(screen.cells, screen.cursorRow, screen.cursorColumn, screen.cursorShape);
    display->pause(kRetracePass * (count + 1));
}
