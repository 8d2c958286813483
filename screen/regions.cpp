#include "screen/regions.h"

#include <algorithm>
#include <cstring>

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

// Moves `rows` rows of the rectangle from row `from` on to row `to` on. A
// row's part of the rectangle lies side by side in the grid and is moved in
// one piece (the door list moves 15 rows of 76 cells for every door listed);
// rows as wide as the screen are one piece together.
void moveRows(Screen& screen, const Area& area, int from, int to, int rows) {
    if (rows <= 0) return;
    const auto width = static_cast<std::size_t>(area.right - area.left + 1);
    const Cell* source = &screen.at(from, area.left);
    Cell* target = &screen.at(to, area.left);
    if (width == kScreenColumns) {
        std::memmove(static_cast<void*>(target), source, rows * width * sizeof(Cell));
        return;
    }
    // Rows are taken before they are overwritten: upwards from the top,
    // downwards from the bottom.
    const int step = to < from ? kScreenColumns : -kScreenColumns;
    if (step < 0) {
        source += (rows - 1) * kScreenColumns;
        target += (rows - 1) * kScreenColumns;
    }
    for (int i = 0; i < rows; ++i, source += step, target += step) {
        std::memmove(static_cast<void*>(target), source, width * sizeof(Cell));
    }
}

void blankRow(Screen& screen, const Area& area, int row, std::uint8_t attribute) {
    std::fill_n(&screen.at(row, area.left), area.right - area.left + 1, Cell{' ', attribute});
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
        moveRows(screen, area, area.top + count, area.top, kept);
        for (int row = area.top + kept; row <= area.bottom; ++row)
            blankRow(screen, area, row, blank);
    } else {
        moveRows(screen, area, area.top, area.top + count, kept);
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
    const long start = cellIndex(row, column);
    const long size = static_cast<long>(text.size());
    const long first = std::max(start, 0L);
    const long end = std::min(start + size, static_cast<long>(screen.cells.size()));
    if (first >= end) return;
    for (long at = first; at < end; ++at) {
        screen.cells[static_cast<std::size_t>(at)] =
            Cell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(at - start)]),
                 static_cast<std::uint8_t>(attribute)};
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
