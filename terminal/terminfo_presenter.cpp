#include "terminal/terminfo_presenter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "terminal/terminal_colors.h"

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

// The cells of a word that differ, as its differing bits.
std::uint64_t differingBits(const CellGrid& a, const CellGrid& b, int from) {
    std::uint64_t left = 0;
    std::uint64_t right = 0;
    std::memcpy(&left, &a[from], sizeof left);
    std::memcpy(&right, &b[from], sizeof right);
    return left ^ right;
}

// The first of the cells of a word that differs, by its bits.
int firstDifferingCell(std::uint64_t differ) {
    constexpr int kCellBits = 8 * sizeof(Cell);
    return (std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                       : std::countl_zero(differ)) /
           kCellBits;
}

// The first cell from `from` on (before `end`) where the two grids differ,
// or `end`: a changed row usually keeps most of its cells, compared here
// eight at a time, the first differing bit telling the cell.
int firstDifference(const CellGrid& a, const CellGrid& b, int from, int end) {
    constexpr int kPerWord = sizeof(std::uint64_t) / sizeof(Cell);
    for (; from + 2 * kPerWord <= end; from += 2 * kPerWord) {
        const std::uint64_t first = differingBits(a, b, from);
        const std::uint64_t second = differingBits(a, b, from + kPerWord);
        if ((first | second) == 0) continue;
        return first != 0 ? from + firstDifferingCell(first)
                          : from + kPerWord + firstDifferingCell(second);
    }
    if (from + kPerWord <= end) {
        if (const std::uint64_t differ = differingBits(a, b, from); differ != 0)
            return from + firstDifferingCell(differ);
        from += kPerWord;
    }
    while (from < end && sameCell(a[from], b[from])) ++from;
    return from;
}

// The capability each kind of expansion is made from, by kind, then the
// cursor address.
constexpr std::string TerminalSequences::*kExpanded[] = {
    &TerminalSequences::parmRight,     &TerminalSequences::parmLeft,
    &TerminalSequences::parmUp,        &TerminalSequences::parmDown,
    &TerminalSequences::columnAddress, &TerminalSequences::rowAddress,
    &TerminalSequences::setForeground, &TerminalSequences::setBackground,
    &TerminalSequences::cursorAddress};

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
        Glyph& kept = glyphs_[byte];
        kept.size = static_cast<std::uint16_t>(std::min<std::size_t>(glyph.text.size(), 0xFFFF));
        kept.alternate = glyph.alternate;
        if (kept.size <= kGlyphInline) {
            std::memcpy(kept.bytes.data(), glyph.text.data(), kept.size);
        } else {
            kept.offset = static_cast<std::uint32_t>(glyphText_.size());
            glyphText_.append(glyph.text, 0, kept.size);
        }
        shortestGlyph_ = std::min<std::size_t>(shortestGlyph_, kept.size);
        glyphRoom_ = std::max<std::size_t>(glyphRoom_, kept.size);
    }
    rowRoom_ = kScreenColumns * glyphRoom_;
    const std::string* const single[] = {&caps_.cursorRight, &caps_.cursorLeft, &caps_.cursorUp,
                                         &caps_.cursorDown};
    for (int kind = kRight; kind <= kDown; ++kind)
        for (int count = 1; count < static_cast<int>(repeats_[kind].size()); ++count)
            repeats_[kind][count] = repeated(*single[kind], count);
    shortestAddress_ = terminfoShortestExpansion(caps_.cursorAddress);
    static_assert(std::size(kExpanded) == std::tuple_size_v<decltype(plain_)>);
    for (std::size_t kind = 0; kind < plain_.size(); ++kind)
        plain_[kind] = plainTerminfo(caps_.*kExpanded[kind]);
    // Offset 0 stands for an expansion not yet made.
    expansionText_.assign(1 + kStorePadding, '\0');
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
    if (caps_.colors > 0 && look.combination < caps_.colorPairs) {
        const int foreground = caps_.colors >= 16 ? attribute & 15 : attribute & 7;
        pen.foreground = static_cast<std::int16_t>(terminalColorForCga(foreground));
        pen.background = static_cast<std::int16_t>(terminalColorForCga((attribute >> 4) & 7));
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

void TerminfoPresenter::resetPen() {
    put(caps_.exitAttributes);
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
        put(caps_.originalColors);
        pen_.foreground = pen_.background = -1;
    }
    if (wanted.bold && !pen_.bold) put(caps_.bold);
    if (wanted.blink && !pen_.blink) put(caps_.blink);
    if (wanted.reverse && !pen_.reverse) put(caps_.reverse);
    if (wanted.foreground >= 0 && wanted.foreground != pen_.foreground)
        putExpansion(kForeground * kMoveAmounts + wanted.foreground);
    if (wanted.background >= 0 && wanted.background != pen_.background)
        putExpansion(kBackground * kMoveAmounts + wanted.background);
    if (wanted.alternate != pen_.alternate)
        put(wanted.alternate ? caps_.enterAlternate : caps_.exitAlternate);
    pen_ = wanted;
}

void TerminfoPresenter::expand(std::string& out, int expansion) const {
    const auto [kind, first, second] = expansionOf(expansion);
    if (const auto& plain = plain_[kind]) {
        const std::size_t start = out.size();
        out.resize(start + plain->size(first, second));
        plain->write(out.data() + start, first, second);
        return;
    }
    appendTerminfoExpanded(out, caps_.*kExpanded[kind], first, second);
}

// A plain expansion is priced by its form, and kept only once it is sent:
// most of those priced lose to another way.
std::size_t TerminfoPresenter::unkeptSize(int expansion) {
    const auto [kind, first, second] = expansionOf(expansion);
    if (const auto& plain = plain_[kind]) return plain->size(first, second);
    return newExpansion(expansion);
}

std::size_t TerminfoPresenter::newExpansion(int expansion) {
    std::uint16_t& at = expansionAt_[expansion];
    if (at == 0) {
        // The expansion takes the padding's place; the padding follows it.
        const std::size_t start = expansionText_.size() - kStorePadding;
        expansionText_.resize(start + 2);
        expand(expansionText_, expansion);
        const std::size_t size = expansionText_.size() - start - 2;
        const bool fits = expansionText_.size() < kNotKept;
        if (!fits) {
            expansionText_.resize(start);
            at = kNotKept;
        } else {
            const auto kept = static_cast<std::uint16_t>(size);
            std::memcpy(&expansionText_[start], &kept, sizeof kept);
            at = static_cast<std::uint16_t>(start);
        }
        expansionText_.append(kStorePadding, '\0');
        if (fits) return size;
    }
    unkept_.clear();
    expand(unkept_, expansion);
    return unkept_.size();
}

void TerminfoPresenter::grow(std::size_t size) {
    const std::size_t used = written();
    // Room for a page of changes at first, grown only for a whole screen.
    outputSize_ = std::max({used + size + rowRoom_, 2 * outputSize_, std::size_t{1024}});
    auto grown = std::make_unique_for_overwrite<char[]>(outputSize_);
    if (used > 0) std::memcpy(grown.get(), output_.get(), used);
    output_ = std::move(grown);
    at_ = output_.get() + used;
    end_ = output_.get() + outputSize_;
}

// An expansion not yet made, not kept, or longer than the block copied.
void TerminfoPresenter::putExpansionSlowly(int expansion) {
    if (expansionAt_[expansion] == 0) newExpansion(expansion);
    const std::uint16_t at = expansionAt_[expansion];
    if (at == kNotKept) {
        unkept_.clear();
        expand(unkept_, expansion);
        put(unkept_);
        return;
    }
    std::uint16_t size = 0;
    std::memcpy(&size, &expansionText_[at], sizeof size);
    put(expansionText_.data() + at + 2, size);
}

// Writes a step of fixed text (the others are sent as their expansion).
bool TerminfoPresenter::putFixedStep(Step step, int from, int to) {
    const int distance = std::abs(to - from);
    const auto repeated = [&](int kind) {
        if (distance >= static_cast<int>(repeats_[kind].size())) return false;
        put(repeats_[kind][distance]);
        return true;
    };
    switch (step) {
        case Step::Stay:
            return true;
        case Step::RightRepeated:
            return repeated(kRight);
        case Step::LeftRepeated:
            return repeated(kLeft);
        case Step::CarriageReturn:
            if (caps_.carriageReturn.empty()) return false;
            if (to == 1) {
                put(caps_.carriageReturn);
            } else {
                if (expansionSize(kRight * kMoveAmounts + to - 1) == 0) return false;
                put(caps_.carriageReturn);
                putExpansion(kRight * kMoveAmounts + to - 1);
            }
            return true;
        case Step::DownRepeated:
            // A line feed may also return the carriage: it is not counted on.
            return caps_.cursorDown != "\n" && repeated(kDown);
        case Step::UpRepeated:
            return repeated(kUp);
        default:
            return false;
    }
}

// What the step writes (of fixed text: written and taken back); kNoWay
// where the terminal lacks it or it writes nothing.
std::size_t TerminfoPresenter::stepSize(Step step, int from, int to) {
    if (const int expansion = stepExpansion(step, from, to); expansion >= 0) {
        const std::size_t size = expansionSize(expansion);
        return size != 0 ? size : kNoWay;
    }
    const std::size_t start = written();
    const bool has = putStep(step, from, to);
    const std::size_t size = written() - start;
    at_ = output_.get() + start;
    return has && size != 0 ? size : kNoWay;
}

// The shortest of the steps, the first of those as short.
TerminfoPresenter::Priced TerminfoPresenter::cheapestStep(std::initializer_list<Step> steps,
                                                          int from, int to) {
    Priced best;
    for (const Step step : steps) {
        const std::size_t size = stepSize(step, from, to);
        if (size < best.size) best = Priced{step, size};
    }
    return best;
}

// A step not priced yet, or too long to keep its size.
TerminfoPresenter::Priced TerminfoPresenter::price(Kept& kept, bool alongRow, int from, int to) {
    if (kept.step() != Step::Unpriced) return Priced{kept.step(), stepSize(kept.step(), from, to)};
    const Priced priced =
        alongRow
            ? to > from
                  ? cheapestStep({Step::ColumnAddress, Step::Right, Step::RightRepeated}, from, to)
                  : cheapestStep(
                        {Step::ColumnAddress, Step::Left, Step::LeftRepeated, Step::CarriageReturn},
                        from, to)
        : to > from ? cheapestStep({Step::RowAddress, Step::Down, Step::DownRepeated}, from, to)
                    : cheapestStep({Step::RowAddress, Step::Up, Step::UpRepeated}, from, to);
    static_assert(static_cast<int>(Step::UpRepeated) < 16);
    kept.bits = static_cast<std::uint8_t>(static_cast<std::size_t>(priced.step) |
                                          std::min(priced.size, kLongStep) << 4);
    return priced;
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
        rewrite_ += glyphText(glyph);
    }
    return !rewrite_.empty();
}

// Inlined into update, which moves the cursor by the thousand.
[[gnu::always_inline]] inline void TerminfoPresenter::moveTo(int row, int column) {
    if (row_ == row && column_ == column) return;
    if (!caps_.moveInAttributes && penKnown_ && (pen_.bold || pen_.blink || pen_.reverse))
        resetPen();
    // The cheapest way short of the address: along the row, or over the
    // cells written again; or a step between rows, then one along the row.
    Priced vertical{Step::Stay, 0};
    Priced horizontal;
    bool again = false;
    std::size_t size = kNoWay;
    if (row_ == row) {
        horizontal = along(column_, column);
        size = horizontal.size;
        // Writing the cells again depends on them and the pen, so it is
        // priced each time. It costs the shortest glyph a cell at least:
        // not built where the step is as short.
        const int distance = column - column_;
        if (distance > 0 && distance <= kLongestRewrite &&
            static_cast<std::size_t>(distance) * shortestGlyph_ < size &&
            rewrite(column_, column) && rewrite_.size() < size) {
            again = true;
            size = rewrite_.size();
        }
    } else if (row_ > 0) {
        vertical = across(row_, row);
        if (vertical.step != Step::None) {
            horizontal = along(column_, column);
            if (horizontal.step != Step::None) size = vertical.size + horizontal.size;
        }
    }
    const int address = kFirstAddress + cellIndex(row, column);
    // The address is always a way; it is priced only where it may be shorter.
    if (size == kNoWay || (size >= shortestAddress_ && expansionSize(address) <= size)) {
        putExpansion(address);
    } else {
        putStep(vertical.step, row_, row);
        if (again) {
            put(rewrite_);
        } else {
            putStep(horizontal.step, column_, column);
        }
    }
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
    put(text);
    visibility_ = visibility;
}

std::string_view TerminfoPresenter::update(const CellGrid& cells, int cursorRow, int cursorColumn,
                                           CursorShape shape) {
    startOutput();
    const int visibility = shape == CursorShape::Hidden ? 0 : shape == CursorShape::Block ? 2 : 1;
    if (visibility == 0) setVisibility(visibility);
    cells_ = &cells;
    const bool known = frontKnown_;
    for (int rowStart = 0; rowStart < kScreenRows * kScreenColumns; rowStart += kScreenColumns) {
        // Most updates change a few rows: a row the terminal already shows
        // is passed over whole.
        if (known && std::memcmp(&front_[rowStart], &cells[rowStart], kRowBytes) == 0) continue;
        const int rowEnd = rowStart + kScreenColumns;
        const int row = rowStart / kScreenColumns + 1;
        makeRoom(0);
        // The changed cells after a run's first follow on where the cursor
        // now stands, short of the corner (handled on its own).
        const int runEnd =
            cornerScrolls_ && rowEnd == kScreenRows * kScreenColumns ? rowEnd - 1 : rowEnd;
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
            // The last cell of a terminal that wraps there would scroll the
            // screen: written with the margins off, or left alone without that.
            if (corner && (caps_.marginsOff.empty() || caps_.marginsOn.empty())) continue;
            if (row_ != row || column_ != column) moveTo(row, column);
            if (!penKnown_ || pen_ != pen) setPen(pen);
            if (corner) put(caps_.marginsOff);
            putGlyph(glyph);
            if (corner) put(caps_.marginsOn);
            while (index + 1 < runEnd &&
                   (!known || !sameCell(front_[index + 1], cells[index + 1]))) {
                ++index;
                const Cell next = cells[index];
                const Glyph& nextGlyph = glyphs_[next.character];
                Pen nextPen = pens_[next.attribute];
                nextPen.alternate = nextGlyph.alternate;
                if (pen_ != nextPen) setPen(nextPen);
                putGlyph(nextGlyph);
            }
            // After the last column the terminal waits to wrap, or has wrapped:
            // the next place is given in full.
            if (index + 1 == rowEnd) {
                row_ = 0;
            } else {
                column_ = index - rowStart + 2;
            }
        }
        // The row goes into the front copy whole once sent: within it, only
        // unchanged cells ahead of the cursor were looked at again (to move
        // over them by writing them again).
        std::memcpy(&front_[rowStart], &cells[rowStart], kRowBytes);
    }
    frontKnown_ = true;
    moveTo(std::clamp(cursorRow, 1, kScreenRows), std::clamp(cursorColumn, 1, kScreenColumns));
    cells_ = nullptr;
    if (visibility != 0) setVisibility(visibility);
    return output();
}

std::string TerminfoPresenter::plainAttributes() {
    startOutput();
    if (!penKnown_ || pen_ != Pen{}) resetPen();
    return std::string(output());
}

std::string TerminfoPresenter::normalCursor() {
    startOutput();
    setVisibility(1);
    return std::string(output());
}
