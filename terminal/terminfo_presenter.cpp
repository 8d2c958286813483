#include "terminal/terminfo_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "terminal/loaded_description.h"
#include "terminal/terminal_colors.h"

namespace {

// The bits of terminfo's no_color_video that this presenter's attributes use.
constexpr int kNoColorReverse = 4;
constexpr int kNoColorBlink = 8;
constexpr int kNoColorBold = 32;
// Moving right by writing the cells again pays off only over a few of them.
constexpr int kLongestRewrite = 8;
// A one-cell movement repeated is worth it only while it is this short: no
// cursor address is shorter.
constexpr std::size_t kLongestRepeat = 8;

using Way = std::optional<std::string>;

// A one-cell movement over a distance, where it is short enough to win.
Way repeated(const std::string& step, int count) {
    if (step.empty() || step.size() * static_cast<std::size_t>(count) > kLongestRepeat)
        return std::nullopt;
    std::string out;
    for (int i = 0; i < count; ++i) out += step;
    return out;
}

// The shortest of the ways; of those as short, the first.
Way shortest(std::initializer_list<Way> ways) {
    Way best;
    for (const Way& way : ways)
        if (way && (!best || way->size() < best->size())) best = way;
    return best;
}

}  // namespace

TerminfoPresenter::TerminfoPresenter(TerminalCapabilities capabilities)
    : caps_(std::move(capabilities)) {
    for (int color = 0; color < 16; ++color) {
        foregrounds_[color] = terminfoExpanded(caps_.setForeground, color);
        backgrounds_[color] = terminfoExpanded(caps_.setBackground, color);
    }
}

TerminfoPresenter::Pen TerminfoPresenter::penOf(const Cell& cell) const {
    const std::uint8_t attribute = cell.attribute;
    const TerminalLook look = terminalLook(attribute, caps_.colors);
    Pen pen;
    pen.bold = look.bold;
    pen.blink = look.blink;
    pen.reverse = look.reverse;
    pen.alternate = caps_.glyphs[cell.character].alternate;
    // A terminal with fewer colour pairs than the PC's 128 combinations
    // (eight colours, 64 pairs) lacks the last one: it shows the terminal's own.
    if (caps_.colors > 0 && look.combination < caps_.colorPairs) {
        const int foreground = caps_.colors >= 16 ? attribute & 15 : attribute & 7;
        pen.foreground = terminalColorForCga(foreground);
        pen.background = terminalColorForCga((attribute >> 4) & 7);
        if (caps_.noColorVideo & kNoColorReverse) pen.reverse = false;
        if (caps_.noColorVideo & kNoColorBlink) pen.blink = false;
        if (caps_.noColorVideo & kNoColorBold) pen.bold = false;
    }
    return pen;
}

void TerminfoPresenter::forget() {
    frontKnown_ = false;
    penKnown_ = false;
    row_ = 0;
    column_ = 0;
}

void TerminfoPresenter::setTerminalSize(int rows, int columns) {
    // A terminal one row short shows rows 1-24: row 25 holds only the
    // bottom of the door list's frame, which the console never writes.
    shownRows_ = std::clamp(rows, 1, kScreenRows);
    cornerScrolls_ = caps_.autoMargins && !caps_.newlineGlitch && rows == shownRows_ &&
                     columns == kScreenColumns;
}

void TerminfoPresenter::resetPen() {
    out_ += caps_.exitAttributes;
    pen_ = Pen{};
    penKnown_ = true;
}

void TerminfoPresenter::changePen(const Pen& wanted) {
    if (penKnown_ && pen_ == wanted) return;
    const bool attributeOff = (pen_.bold && !wanted.bold) || (pen_.blink && !wanted.blink) ||
                              (pen_.reverse && !wanted.reverse);
    const bool ownColorsWanted = (pen_.foreground >= 0 && wanted.foreground < 0) ||
                                 (pen_.background >= 0 && wanted.background < 0);
    if (!penKnown_ || attributeOff || (ownColorsWanted && caps_.originalColors.empty())) {
        resetPen();
    } else if (ownColorsWanted) {
        out_ += caps_.originalColors;
        pen_.foreground = pen_.background = -1;
    }
    if (wanted.bold && !pen_.bold) out_ += caps_.bold;
    if (wanted.blink && !pen_.blink) out_ += caps_.blink;
    if (wanted.reverse && !pen_.reverse) out_ += caps_.reverse;
    if (wanted.foreground >= 0 && wanted.foreground != pen_.foreground)
        out_ += foregrounds_[wanted.foreground];
    if (wanted.background >= 0 && wanted.background != pen_.background)
        out_ += backgrounds_[wanted.background];
    if (wanted.alternate != pen_.alternate)
        out_ += wanted.alternate ? caps_.enterAlternate : caps_.exitAlternate;
    pen_ = wanted;
}

// An expansion that comes out empty is no way.
TerminfoPresenter::Way TerminfoPresenter::expanded(const std::string& capability, int first,
                                                   int second) const {
    std::string text = terminfoExpanded(capability, first, second);
    if (text.empty()) return std::nullopt;
    return text;
}

// The cheapest way from one column to another along the row, short of
// writing cells again.
TerminfoPresenter::Way TerminfoPresenter::along(int fromColumn, int toColumn) const {
    const int distance = std::abs(toColumn - fromColumn);
    const Way address = expanded(caps_.columnAddress, toColumn - 1);
    if (toColumn > fromColumn)
        return shortest(
            {address, expanded(caps_.parmRight, distance), repeated(caps_.cursorRight, distance)});
    // Back to the first column, then right by a parameterised movement.
    Way returned;
    if (!caps_.carriageReturn.empty()) {
        if (toColumn == 1) {
            returned = caps_.carriageReturn;
        } else if (const Way right = expanded(caps_.parmRight, toColumn - 1)) {
            returned = caps_.carriageReturn + *right;
        }
    }
    return shortest({address, expanded(caps_.parmLeft, distance),
                     repeated(caps_.cursorLeft, distance), returned});
}

// The cheapest way from one row to another in the column.
TerminfoPresenter::Way TerminfoPresenter::across(int fromRow, int toRow) const {
    const int distance = std::abs(toRow - fromRow);
    const Way address = expanded(caps_.rowAddress, toRow - 1);
    if (toRow < fromRow)
        return shortest(
            {address, expanded(caps_.parmUp, distance), repeated(caps_.cursorUp, distance)});
    // A line feed may also return the carriage: it is not counted on.
    const Way down = caps_.cursorDown == "\n" ? std::nullopt : repeated(caps_.cursorDown, distance);
    return shortest({address, expanded(caps_.parmDown, distance), down});
}

// Moving right by writing the cells passed over again as they stand, when
// they are known and take the pen as it is.
TerminfoPresenter::Way TerminfoPresenter::rewrite(int fromColumn, int toColumn) const {
    if (!penKnown_ || !frontKnown_) return std::nullopt;
    std::string again;
    for (int column = fromColumn; column < toColumn; ++column) {
        const int index = cellIndex(row_, column);
        const Cell& cell = (*cells_)[index];
        if (front_[index] != cell || penOf(cell) != pen_) return std::nullopt;
        again += caps_.glyphs[cell.character].text;
    }
    if (again.empty()) return std::nullopt;
    return again;
}

// The cheapest of: along the row (or over the cells written again), a
// step between rows then one along the row, and the cursor address, which
// is always a way and wins where it is as short.
void TerminfoPresenter::moveTo(int row, int column) {
    if (row_ == row && column_ == column) return;
    if (!caps_.moveInAttributes && penKnown_ && (pen_.bold || pen_.blink || pen_.reverse))
        resetPen();
    Way way;
    if (row_ == row) {
        way = along(column_, column);
        if (column > column_ && column - column_ <= kLongestRewrite) {
            Way again = rewrite(column_, column);
            if (again && (!way || again->size() < way->size())) way = std::move(again);
        }
    } else if (row_ > 0) {
        const Way vertical = across(row_, row);
        const Way horizontal = column_ == column ? Way{""} : along(column_, column);
        if (vertical && horizontal) way = *vertical + *horizontal;
    }
    const std::string address = terminfoExpanded(caps_.cursorAddress, row - 1, column - 1);
    out_ += !way || address.size() <= way->size() ? address : *way;
    row_ = row;
    column_ = column;
}

void TerminfoPresenter::setVisibility(int visibility) {
    if (visibility == 2 && caps_.cursorVeryVisible.empty()) visibility = 1;
    if (visibility == visibility_) return;
    const std::string& text = visibility == 0   ? caps_.cursorInvisible
                              : visibility == 2 ? caps_.cursorVeryVisible
                                                : caps_.cursorNormal;
    if (text.empty()) return;
    out_ += text;
    visibility_ = visibility;
}

std::string_view TerminfoPresenter::update(const CellGrid& cells, int cursorRow, int cursorColumn,
                                           CursorShape shape) {
    out_.clear();
    const int visibility = shape == CursorShape::Hidden ? 0 : shape == CursorShape::Block ? 2 : 1;
    if (visibility == 0) setVisibility(visibility);
    cells_ = &cells;
    const bool known = frontKnown_;
    const auto differs = [&](int index) { return !known || front_[index] != cells[index]; };
    for (int row = 1; row <= shownRows_; ++row) {
        const int rowStart = cellIndex(row, 1);
        const int rowEnd = rowStart + kScreenColumns;
        // The last cell of a terminal that wraps there would scroll the
        // screen: written with the margins off, or left alone without that.
        const int corner = cornerScrolls_ && row == shownRows_ ? rowEnd - 1 : -1;
        for (int index = rowStart; index < rowEnd; ++index) {
            if (!differs(index)) continue;
            if (index == corner && (caps_.marginsOff.empty() || caps_.marginsOn.empty())) continue;
            moveTo(row, index - rowStart + 1);
            changePen(penOf(cells[index]));
            if (index == corner) out_ += caps_.marginsOff;
            out_ += caps_.glyphs[cells[index].character].text;
            if (index == corner) out_ += caps_.marginsOn;
            // The changed cells after it follow on where the cursor now
            // stands, short of the corner.
            while (index + 1 < rowEnd && index + 1 != corner && differs(index + 1)) {
                ++index;
                changePen(penOf(cells[index]));
                out_ += caps_.glyphs[cells[index].character].text;
            }
            // After the last column the terminal waits to wrap, or has
            // wrapped: the next place is given in full.
            if (index + 1 == rowEnd) {
                row_ = 0;
            } else {
                column_ = index - rowStart + 2;
            }
        }
        // The row goes into the front copy once sent: within it, only the
        // unchanged cells ahead of the cursor were looked at again (to move
        // over them by writing them again).
        std::copy(cells.begin() + rowStart, cells.begin() + rowEnd, front_.begin() + rowStart);
    }
    frontKnown_ = true;
    moveTo(std::clamp(cursorRow, 1, shownRows_), std::clamp(cursorColumn, 1, kScreenColumns));
    cells_ = nullptr;
    if (visibility != 0) setVisibility(visibility);
    return out_;
}

std::string TerminfoPresenter::plainAttributes() {
    out_.clear();
    if (!penKnown_ || pen_ != Pen{}) resetPen();
    return out_;
}

std::string TerminfoPresenter::normalCursor() {
    out_.clear();
    setVisibility(1);
    return out_;
}
