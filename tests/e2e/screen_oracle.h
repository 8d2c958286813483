#pragma once
// What a bulletin's display codes put on an 80x25 caller's screen, worked out
// the plain way (the whole file at once, no streaming) so that the viewer's
// outputs can be checked against it cell for cell. Bulletins that scroll are
// not modelled: the oracle is for bulletins of up to 25 rows.

#include <array>
#include <string>
#include <string_view>

struct OracleCell {
    std::string glyph = " ";  // UTF-8
    int foreground = 7;
    int background = 0;
    bool blink = false;
};

struct OracleScreen {
    std::array<std::array<OracleCell, 80>, 25> cells;  // [row - 1][column - 1]
    const OracleCell& at(int row, int column) const { return cells[row - 1][column - 1]; }
    int rowsUsed = 0;
};

OracleScreen screenOf(std::string_view bulletin);
