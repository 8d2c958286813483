/*
 * Walks the bulletin byte by byte, carrying the row, column and attribute that the next character
 * will take. Codes and line ends change that state; other bytes fill one cell each, until an end
 * mark stops the walk.
 */
#include "e2e/screen_oracle.h"

#include <algorithm>
#include <cctype>

#include "terminal/cp437.h"

namespace {

int hexDigit(char c) {
    if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

}  // namespace

OracleScreen screenOf(std::string_view bulletin) {
    OracleScreen screen;
    int row = 1;
    int column = 1;
    int attribute = 7;
    for (std::size_t at = 0; at < bulletin.size(); ++at) {
        const std::string_view rest = bulletin.substr(at);
        if (rest.starts_with("@CLS@")) {
            for (auto& line : screen.cells)
                for (auto& cell : line) cell = OracleCell{" ", 7, (attribute >> 4) & 7, false};
            row = column = 1;
            // The loop's own step skips the fifth byte of the code.
            at += 4;
            continue;
        }
        if (rest.size() >= 4 && rest.starts_with("@X") && hexDigit(rest[2]) >= 0 &&
            hexDigit(rest[3]) >= 0) {
            // The high digit holds background and blink, the low one the foreground: @X1E gives
            // 30, so 14 on 1.
            attribute = hexDigit(rest[2]) * 16 + hexDigit(rest[3]);
            at += 3;
            continue;
        }
        if (rest.starts_with("\r\n") || rest[0] == '\n' || rest[0] == '\r') {
            if (rest.starts_with("\r\n")) ++at;
            ++row;
            column = 1;
            continue;
        }
        if (rest[0] == '\x1a') break;
        // Wrapping waits for the 81st character, so a full row followed by a line end moves down
        // one row, not two.
        if (column > 80) {
            ++row;
            column = 1;
        }
        OracleCell& cell =
            screen.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
        cell.glyph.clear();
        const char32_t glyph = cp437Glyph(static_cast<std::uint8_t>(rest[0]));
        appendUtf8(cell.glyph, glyph == 0 ? U' ' : glyph);
        cell.foreground = attribute & 15;
        cell.background = (attribute >> 4) & 7;
        cell.blink = (attribute & 0x80) != 0;
        screen.rowsUsed = std::max(screen.rowsUsed, row);
        ++column;
    }
    return screen;
}
