#include "terminal/terminfo_presenter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "terminal/curses_colors.h"

namespace {

// The bits of terminfo's no_color_video that this presenter's attributes use.
constexpr int kNoColorReverse = 4;
constexpr int kNoColorBlink = 8;
constexpr int kNoColorBold = 32;
// Moving right by writing the cells again pays off only over a few of them.
constexpr int kLongestRewrite = 8;
static_assert(sizeof(Cell) == 2, "a row of cells is compared as its bytes");
constexpr std::size_t kRowBytes = sizeof(Cell) * kScreenColumns;

// Cells are compared by the hundred an update: as one 16-bit word each.
bool sameCell(const Cell& a, const Cell& b) {
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    std::memcpy(&left, &a, sizeof left);
    std::memcpy(&right, &b, sizeof right);
    return left == right;
}

// The first cell from `from` on (before `end`) where the two grids differ,
// or `end`: a changed row usually keeps most of its cells, compared here
// four at a time.
int firstDifference(const CellGrid& a, const CellGrid& b, int from, int end) {
    constexpr int kPerWord = sizeof(std::uint64_t) / sizeof(Cell);
    for (; from + kPerWord <= end; from += kPerWord) {
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::memcpy(&left, &a[from], sizeof left);
        std::memcpy(&right, &b[from], sizeof right);
        if (left != right) break;
    }
    while (from < end && sameCell(a[from], b[from])) ++from;
    return from;
}

enum ParameterisedKind { kRight, kLeft, kUp, kDown, kColumn, kRow, kForeground, kBackground };

// A one-cell movement over a distance; nothing where that would be longer
// than any cursor address (which is always a way), as it could never win.
constexpr std::size_t kLongestWorthRepeating = 8;
std::string repeated(const std::string& text, int count) {
    std::string out;
    if (text.size() * static_cast<std::size_t>(count) > kLongestWorthRepeating) return out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

}  // namespace

TerminfoPresenter::TerminfoPresenter(const TerminalCapabilities& capabilities)
    : caps_(capabilities) {
    for (int attribute = 0; attribute < 256; ++attribute)
        pens_[attribute] = penFor(static_cast<std::uint8_t>(attribute), false);
    for (int byte = 0; byte < 256; ++byte) {
        const TerminalGlyph& glyph = capabilities.glyphs[byte];
        glyphs_[byte].offset = static_cast<std::uint32_t>(glyphText_.size());
        glyphs_[byte].size =
            static_cast<std::uint16_t>(std::min<std::size_t>(glyph.text.size(), 0xFFFF));
        glyphs_[byte].alternate = glyph.alternate;
        glyphText_.append(glyph.text, 0, glyphs_[byte].size);
        shortestGlyph_ = std::min<std::size_t>(shortestGlyph_, glyphs_[byte].size);
    }
    const std::string* const single[] = {&caps_.cursorRight, &caps_.cursorLeft, &caps_.cursorUp,
                                         &caps_.cursorDown};
    for (int kind = kRight; kind <= kDown; ++kind)
        for (int count = 1; count < static_cast<int>(repeats_[kind].size()); ++count)
            repeats_[kind][count] = repeated(*single[kind], count);
    shortestAddress_ = terminfoShortestExpansion(caps_.cursorAddress);
    // Offset 0 stands for an expansion not yet made.
    expansionText_.assign(1, '\0');
    // Nothing of the cursor is known yet: the first update sets its shape.
    visibility_ = -1;
    forget();
}

TerminfoPresenter::Pen TerminfoPresenter::penFor(std::uint8_t attribute, bool alternate) const {
    const TerminalLook look = terminalLook(attribute, caps_.colors);
    Pen pen;
    pen.bold = look.bold;
    pen.blink = look.blink;
    pen.reverse = look.reverse;
    pen.alternate = alternate;
    // A terminal with fewer pairs than the PC's 128 combinations (eight
    // colours, 64 pairs) lacks the last one: it shows the terminal's own.
    if (caps_.colors > 0 && look.pair < caps_.colorPairs) {
        const int foreground = caps_.colors >= 16 ? attribute & 15 : attribute & 7;
        pen.foreground = static_cast<std::int16_t>(cursesColorForCga(foreground));
        pen.background = static_cast<std::int16_t>(cursesColorForCga((attribute >> 4) & 7));
        if (caps_.noColorVideo > 0) {
            if (caps_.noColorVideo & kNoColorReverse) pen.reverse = false;
            if (caps_.noColorVideo & kNoColorBlink) pen.blink = false;
            if (caps_.noColorVideo & kNoColorBold) pen.bold = false;
        }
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
    cornerScrolls_ = caps_.autoMargins && !caps_.newlineGlitch && rows == kScreenRows &&
                     columns == kScreenColumns;
}

void TerminfoPresenter::resetPen(std::string& out) {
    out += caps_.exitAttributes;
    pen_ = Pen{};
    penKnown_ = true;
}

void TerminfoPresenter::setPen(std::string& out, const Pen& wanted) {
    if (penKnown_ && pen_ == wanted) return;
    const bool attributeOff = (pen_.bold && !wanted.bold) || (pen_.blink && !wanted.blink) ||
                              (pen_.reverse && !wanted.reverse);
    const bool ownColorsWanted = (pen_.foreground >= 0 && wanted.foreground < 0) ||
                                 (pen_.background >= 0 && wanted.background < 0);
    if (!penKnown_ || attributeOff || (ownColorsWanted && caps_.originalColors.empty())) {
        resetPen(out);
    } else if (ownColorsWanted) {
        out += caps_.originalColors;
        pen_.foreground = pen_.background = -1;
    }
    if (wanted.bold && !pen_.bold) out += caps_.bold;
    if (wanted.blink && !pen_.blink) out += caps_.blink;
    if (wanted.reverse && !pen_.reverse) out += caps_.reverse;
    if (wanted.foreground >= 0 && wanted.foreground != pen_.foreground)
        append(out, parameterisedPiece(kForeground, wanted.foreground));
    if (wanted.background >= 0 && wanted.background != pen_.background)
        append(out, parameterisedPiece(kBackground, wanted.background));
    if (wanted.alternate != pen_.alternate)
        out += wanted.alternate ? caps_.enterAlternate : caps_.exitAlternate;
    pen_ = wanted;
}

void TerminfoPresenter::expand(std::string& out, int expansion) const {
    if (expansion >= kFirstAddress) {
        const int cell = expansion - kFirstAddress;
        appendTerminfoExpanded(out, caps_.cursorAddress, cell / kScreenColumns,
                               cell % kScreenColumns);
        return;
    }
    static constexpr std::string TerminalSequences::*kParameterised[] = {
        &TerminalSequences::parmRight,     &TerminalSequences::parmLeft,
        &TerminalSequences::parmUp,        &TerminalSequences::parmDown,
        &TerminalSequences::columnAddress, &TerminalSequences::rowAddress,
        &TerminalSequences::setForeground, &TerminalSequences::setBackground};
    appendTerminfoExpanded(out, caps_.*kParameterised[expansion / kMoveAmounts],
                           expansion % kMoveAmounts);
}

TerminfoPresenter::Piece TerminfoPresenter::newExpansion(int expansion) {
    std::uint16_t& at = expansionAt_[expansion];
    if (at == 0) {
        const std::size_t start = expansionText_.size();
        expansionText_.append(2, '\0');
        expand(expansionText_, expansion);
        const std::size_t size = expansionText_.size() - start - 2;
        if (expansionText_.size() >= kNotKept) {
            expansionText_.resize(start);
            at = kNotKept;
        } else {
            const auto kept = static_cast<std::uint16_t>(size);
            std::memcpy(&expansionText_[start], &kept, sizeof kept);
            at = static_cast<std::uint16_t>(start);
            return Piece{nullptr, static_cast<std::uint32_t>(expansion), kept};
        }
    }
    unkept_.clear();
    expand(unkept_, expansion);
    return Piece{nullptr, static_cast<std::uint32_t>(expansion),
                 static_cast<std::uint32_t>(unkept_.size())};
}

void TerminfoPresenter::append(std::string& out, const Piece& piece) const {
    if (piece.fixed != nullptr) {
        out += *piece.fixed;
    } else if (const std::uint16_t at = expansionAt_[piece.expansion]; at != kNotKept) {
        out.append(expansionText_.data() + at + 2, piece.size);
    } else {
        expand(out, piece.expansion);
    }
}

TerminfoPresenter::Piece TerminfoPresenter::repeatedMove(int kind, int count) const {
    return count < static_cast<int>(repeats_[kind].size()) ? fixedPiece(repeats_[kind][count])
                                                           : Piece{};
}

// The cheapest way along the row the cursor is on, if the terminal has one.
TerminfoPresenter::Way TerminfoPresenter::horizontalMove(int fromColumn, int toColumn,
                                                         bool mayRewrite) {
    Way best;
    if (fromColumn == toColumn) return best;
    // The pieces of the cheapest so far (a second one only where its size
    // is not 0), gathered into the way once all are priced.
    Piece first;
    Piece second;
    std::size_t bestSize = SIZE_MAX;
    const auto offer = [&](const Piece& piece, const Piece& then = Piece{}) {
        if (piece.size == 0) return;  // the terminal lacks the capability
        const std::size_t size = piece.size + then.size;
        if (size >= bestSize) return;
        bestSize = size;
        first = piece;
        second = then;
    };
    offer(parameterisedPiece(kColumn, toColumn - 1));
    const int distance = std::abs(toColumn - fromColumn);
    if (toColumn > fromColumn) {
        offer(parameterisedPiece(kRight, distance));
        offer(repeatedMove(kRight, distance));
        // Writing the cells again costs the shortest glyph a cell at least:
        // not built where a way already found is as short.
        if (mayRewrite && distance <= kLongestRewrite &&
            static_cast<std::size_t>(distance) * shortestGlyph_ < bestSize &&
            rewrite(fromColumn, toColumn))
            offer(fixedPiece(rewrite_));
    } else {
        offer(parameterisedPiece(kLeft, distance));
        offer(repeatedMove(kLeft, distance));
        if (!caps_.carriageReturn.empty()) {
            if (toColumn == 1) {
                offer(fixedPiece(caps_.carriageReturn));
            } else {
                const Piece rest = parameterisedPiece(kRight, toColumn - 1);
                if (rest.size != 0) offer(fixedPiece(caps_.carriageReturn), rest);
            }
        }
    }
    if (bestSize == SIZE_MAX) {
        best.count = -1;
    } else {
        best.add(first);
        if (second.size != 0) best.add(second);
    }
    return best;
}

// Moving right by writing the cells passed over again as they stand, when
// they are known and take the pen as it is; false when that cannot be done.
bool TerminfoPresenter::rewrite(int fromColumn, int toColumn) {
    if (!penKnown_ || !frontKnown_) return false;
    rewrite_.clear();
    for (int column = fromColumn; column < toColumn; ++column) {
        const int index = cellIndex(row_, column);
        const Cell& cell = (*cells_)[index];
        const Glyph& glyph = glyphs_[cell.character];
        Pen pen = pens_[cell.attribute];
        pen.alternate = glyph.alternate;
        if (!sameCell(front_[index], cell) || pen != pen_) return false;
        appendGlyph(rewrite_, glyph);
    }
    return !rewrite_.empty();
}

void TerminfoPresenter::moveTo(std::string& out, int row, int column) {
    if (row_ == row && column_ == column) return;
    if (!caps_.moveInAttributes && penKnown_ && (pen_.bold || pen_.blink || pen_.reverse))
        resetPen(out);
    Way way;
    way.count = -1;
    if (row_ > 0) {
        if (row_ == row) {
            way = horizontalMove(column_, column, true);
        } else {
            const int distance = std::abs(row - row_);
            Piece vertical = parameterisedPiece(kRow, row - 1);
            const auto offer = [&](const Piece& candidate) {
                if (candidate.size == 0) return;
                if (vertical.size == 0 || candidate.size < vertical.size) vertical = candidate;
            };
            if (row > row_) {
                offer(parameterisedPiece(kDown, distance));
                // A line feed may also return the carriage: it is not counted on.
                if (caps_.cursorDown != "\n") offer(repeatedMove(kDown, distance));
            } else {
                offer(parameterisedPiece(kUp, distance));
                offer(repeatedMove(kUp, distance));
            }
            if (vertical.size != 0) {
                const Way along = horizontalMove(column_, column, false);
                if (along.count >= 0) {
                    way = Way{};
                    way.add(vertical);
                    for (int piece = 0; piece < along.count; ++piece) way.add(along.pieces[piece]);
                }
            }
        }
    }
    Way best;
    if (way.count >= 0 && way.size < shortestAddress_) {
        best = way;
    } else {
        best.add(addressPiece(row, column));
        if (way.count >= 0 && way.size < best.size) best = way;
    }
    for (int piece = 0; piece < best.count; ++piece) append(out, best.pieces[piece]);
    row_ = row;
    column_ = column;
}

void TerminfoPresenter::setVisibility(std::string& out, int visibility) {
    if (visibility == 2 && caps_.cursorVeryVisible.empty()) visibility = 1;
    if (visibility == visibility_) return;
    const std::string& text = visibility == 0   ? caps_.cursorInvisible
                              : visibility == 2 ? caps_.cursorVeryVisible
                                                : caps_.cursorNormal;
    if (text.empty()) return;
    out += text;
    visibility_ = visibility;
}

std::string TerminfoPresenter::update(const CellGrid& cells, int cursorRow, int cursorColumn,
                                      CursorShape shape) {
    std::string out;
    // Room for a page of changes, grown only for a whole screen.
    out.reserve(1024);
    const int visibility = shape == CursorShape::Hidden ? 0 : shape == CursorShape::Block ? 2 : 1;
    if (visibility == 0) setVisibility(out, visibility);
    cells_ = &cells;
    const bool known = frontKnown_;
    for (int rowStart = 0; rowStart < kScreenRows * kScreenColumns; rowStart += kScreenColumns) {
        // Most updates change a few rows: a row the terminal already shows
        // is passed over whole.
        if (known && std::memcmp(&front_[rowStart], &cells[rowStart], kRowBytes) == 0) continue;
        const int rowEnd = rowStart + kScreenColumns;
        const int row = rowStart / kScreenColumns + 1;
        for (int index = rowStart; index < rowEnd; ++index) {
            if (known) {
                index = firstDifference(front_, cells, index, rowEnd);
                if (index == rowEnd) break;
            }
            const Cell cell = cells[index];
            const int column = index - rowStart + 1;
            const Glyph& glyph = glyphs_[cell.character];
            Pen pen = pens_[cell.attribute];
            pen.alternate = glyph.alternate;
            const bool corner = index == kScreenRows * kScreenColumns - 1 && cornerScrolls_;
            front_[index] = cell;
            // The last cell of a terminal that wraps there would scroll the
            // screen: written with the margins off, or left alone without that.
            if (corner && (caps_.marginsOff.empty() || caps_.marginsOn.empty())) continue;
            if (row_ != row || column_ != column) moveTo(out, row, column);
            if (!penKnown_ || pen_ != pen) setPen(out, pen);
            if (corner) out += caps_.marginsOff;
            appendGlyph(out, glyph);
            if (corner) out += caps_.marginsOn;
            // The changed cells right after it follow on where the cursor
            // now stands (short of the corner, which is handled as above).
            const int runEnd =
                cornerScrolls_ && rowEnd == kScreenRows * kScreenColumns ? rowEnd - 1 : rowEnd;
            while (index + 1 < runEnd &&
                   (!known || !sameCell(front_[index + 1], cells[index + 1]))) {
                ++index;
                const Cell next = cells[index];
                const Glyph& nextGlyph = glyphs_[next.character];
                Pen nextPen = pens_[next.attribute];
                nextPen.alternate = nextGlyph.alternate;
                front_[index] = next;
                if (pen_ != nextPen) setPen(out, nextPen);
                appendGlyph(out, nextGlyph);
            }
            // After the last column the terminal waits to wrap, or has wrapped:
            // the next place is given in full.
            if (index + 1 == rowEnd) {
                row_ = 0;
            } else {
                column_ = index - rowStart + 2;
            }
        }
    }
    frontKnown_ = true;
    moveTo(out, std::clamp(cursorRow, 1, kScreenRows), std::clamp(cursorColumn, 1, kScreenColumns));
    cells_ = nullptr;
    if (visibility != 0) setVisibility(out, visibility);
    return out;
}

std::string TerminfoPresenter::plainAttributes() {
    std::string out;
    if (!penKnown_ || pen_ != Pen{}) resetPen(out);
    return out;
}

std::string TerminfoPresenter::normalCursor() {
    std::string out;
    setVisibility(out, 1);
    return out;
}
