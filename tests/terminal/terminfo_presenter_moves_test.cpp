#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "terminal/installed_terminals.h"
#include "terminal/loaded_description.h"
#include "terminal/loaded_terminal.h"
#include "terminal/terminfo_presenter.h"

// Last: their macros (lines, columns, ...) would clash with what comes before.
#include <curses.h>
#include <term.h>

namespace {

// The loaded terminal as the display hands it to the presenter, with ASCII
// glyphs.
TerminalCapabilities movementsOfLoadedTerminal() {
    TerminalCapabilities caps = loadedCapabilities(false);
    for (int byte = 0; byte < 256; ++byte)
        caps.glyphs[byte] =
            TerminalGlyph{std::string(1, byte >= ' ' && byte < 127 ? char(byte) : '.'), false};
    return caps;
}

std::string repeated(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// Every way the presenter may take from one place to another: the address;
// or along the row (column address, a parameterised or repeated one-cell
// movement, a carriage return and a movement right, the cells passed over
// written again); or across rows by a row address or movement, then along
// the row without writing cells. Repeats are taken only up to eight bytes.
std::vector<std::string> waysBetween(const TerminalCapabilities& caps, const CellGrid& cells,
                                     int fromRow, int fromColumn, int row, int column) {
    std::vector<std::string> ways{terminfoExpanded(caps.cursorAddress, row - 1, column - 1)};
    const auto repeat = [](const std::string& piece, int count) {
        return piece.size() * count <= 8 ? repeated(piece, count) : std::string();
    };
    std::vector<std::string> along;
    const int across = std::abs(column - fromColumn);
    if (across == 0) along.push_back("");
    along.push_back(terminfoExpanded(caps.columnAddress, column - 1));
    if (column > fromColumn) {
        along.push_back(terminfoExpanded(caps.parmRight, across));
        along.push_back(repeat(caps.cursorRight, across));
    } else if (column < fromColumn) {
        along.push_back(terminfoExpanded(caps.parmLeft, across));
        along.push_back(repeat(caps.cursorLeft, across));
        const std::string right = column == 1 ? "" : terminfoExpanded(caps.parmRight, column - 1);
        if (!caps.carriageReturn.empty() && (column == 1 || !right.empty()))
            along.push_back(caps.carriageReturn + right);
    }
    std::vector<std::string> vertical;
    const int down = row - fromRow;
    if (down != 0) vertical.push_back(terminfoExpanded(caps.rowAddress, row - 1));
    if (down > 0) {
        vertical.push_back(terminfoExpanded(caps.parmDown, down));
        if (caps.cursorDown != "\n") vertical.push_back(repeat(caps.cursorDown, down));
    } else if (down < 0) {
        vertical.push_back(terminfoExpanded(caps.parmUp, -down));
        vertical.push_back(repeat(caps.cursorUp, -down));
    }
    const auto usable = [](const std::string& way) { return !way.empty(); };
    if (down == 0) {
        for (const std::string& way : along)
            if (usable(way) || across == 0) ways.push_back(way);
        if (column > fromColumn && across <= 8) {
            std::string again;
            for (int c = fromColumn; c < column; ++c)
                again += caps.glyphs[cells[cellIndex(row, c)].character].text;
            ways.push_back(again);
        }
    } else {
        for (const std::string& first : vertical) {
            if (!usable(first)) continue;
            for (const std::string& then : along)
                if (usable(then) || across == 0) ways.push_back(first + then);
        }
    }
    return ways;
}

// A walk of the cursor over a screen of letters in one colour, on every
// installed terminal's kind of movements: each move is one of the ways and
// none of the ways is shorter. The expansions the presenter keeps are used
// again and again along the walk.
TEST(TerminfoPresenterMoves, TakesTheShortestWayOnEveryInstalledTerminal) {
    CellGrid cells;
    for (int index = 0; index < kScreenRows * kScreenColumns; ++index)
        cells[index] = Cell{static_cast<std::uint8_t>('A' + index * 7 % 26), 0x07};
    std::set<std::vector<std::string>> kinds;
    int walked = 0;
    for (const std::string& name : installedTerminals()) {
        const LoadedTerminal terminal(name.c_str());
        if (!terminal.loaded()) continue;
        const TerminalCapabilities caps = movementsOfLoadedTerminal();
        const bool newKind =
            kinds
                .insert({caps.cursorAddress, caps.columnAddress, caps.rowAddress, caps.parmRight,
                         caps.parmLeft, caps.parmUp, caps.parmDown, caps.cursorRight,
                         caps.cursorLeft, caps.cursorUp, caps.cursorDown, caps.carriageReturn})
                .second;
        if (caps.cursorAddress.empty() || !newKind) continue;
        ++walked;
        TerminfoPresenter presenter(caps);
        presenter.setTerminalSize(kScreenRows, kScreenColumns);
        int row = 1;
        int column = 1;
        presenter.update(cells, row, column, CursorShape::Underline);
        std::uint32_t seed = 13;
        for (int step = 0; step < 400; ++step) {
            seed = seed * 1664525u + 1013904223u;
            const int nextRow = step % 3 == 0 ? row : 1 + static_cast<int>(seed >> 8) % kScreenRows;
            const int nextColumn = step % 5 == 0
                                       ? column + static_cast<int>(seed >> 20) % 10
                                       : 1 + static_cast<int>(seed >> 16) % kScreenColumns;
            const int toColumn = std::min(nextColumn, kScreenColumns);
            const std::string sent(
                presenter.update(cells, nextRow, toColumn, CursorShape::Underline));
            const std::vector<std::string> ways =
                waysBetween(caps, cells, row, column, nextRow, toColumn);
            std::size_t shortest = SIZE_MAX;
            for (const std::string& way : ways) shortest = std::min(shortest, way.size());
            EXPECT_NE(std::find(ways.begin(), ways.end(), sent), ways.end())
                << name << " from " << row << "," << column << " to " << nextRow << "," << toColumn;
            ASSERT_EQ(sent.size(), shortest)
                << name << " from " << row << "," << column << " to " << nextRow << "," << toColumn;
            row = nextRow;
            column = toColumn;
        }
    }
    EXPECT_GT(walked, 50);
}

}  // namespace
