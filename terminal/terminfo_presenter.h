#pragma once
// Brings the terminal from what it shows to the cell model: a front copy of
// the cells as the terminal shows them is compared with the cells to show,
// and only the cells that differ are sent, each reached by the cheapest
// cursor movement the terminal offers, with colours and attributes sent only
// where they change. An update is built whole, to be written at once.
//
// The terminal is described by its terminfo capabilities; the presenter
// itself neither reads nor writes the terminal.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/cell.h"
#include "terminal/display.h"
#include "terminal/terminfo_expansion.h"

// What a cell's character is sent as on this terminal.
struct TerminalGlyph {
    std::string text;        // the bytes, in the locale's encoding
    bool alternate = false;  // from the line-drawing set (between smacs and rmacs)
};

// The terminal's sequences as the presenter uses them. Parameterised
// capabilities are kept as terminfo gives them and expanded when used; all
// may be empty where the terminal lacks them, except the cursor address.
struct TerminalSequences {
    std::string cursorAddress;  // cup
    std::string columnAddress;  // hpa
    std::string rowAddress;     // vpa
    std::string cursorRight;    // cuf1
    std::string cursorLeft;     // cub1
    std::string cursorUp;       // cuu1
    std::string cursorDown;     // cud1 (unused when it is a line feed)
    std::string parmRight;      // cuf
    std::string parmLeft;       // cub
    std::string parmUp;         // cuu
    std::string parmDown;       // cud
    std::string carriageReturn;
    std::string exitAttributes;  // sgr0
    std::string bold;
    std::string blink;
    std::string reverse;
    std::string originalColors;  // op
    std::string setForeground;   // setaf
    std::string setBackground;   // setab
    std::string enterAlternate;  // smacs
    std::string exitAlternate;   // rmacs
    std::string cursorNormal;
    std::string cursorInvisible;
    std::string cursorVeryVisible;
    std::string marginsOff;  // rmam
    std::string marginsOn;   // smam
    bool autoMargins = false;
    bool newlineGlitch = false;    // xenl: a full row leaves the cursor in its last column
    bool moveInAttributes = true;  // msgr
    int noColorVideo = 0;          // ncv: attributes that cannot go with colours
    int colors = 0;                // 16, 8, or 0 for none
    int colorPairs = 0;
};

// The terminal as the presenter uses it.
struct TerminalCapabilities : TerminalSequences {
    std::array<TerminalGlyph, 256> glyphs;  // per code page 437 byte
};

class TerminfoPresenter {
  public:
    explicit TerminfoPresenter(const TerminalCapabilities& capabilities);

    // The bytes that bring the terminal to the cells, the cursor at a 1-based
    // row and column and the cursor's shape; empty when nothing changed.
    // They stay the presenter's, valid until it is next used.
    std::string_view update(const CellGrid& cells, int cursorRow, int cursorColumn,
                            CursorShape shape);

    // The terminal was cleared or changed behind the presenter's back: every
    // cell, the cursor's place and the attributes are unknown, and the next
    // update sends every cell.
    void forget();

    // The bytes that leave the terminal in its plain attributes, outside the
    // line-drawing set: what others who write to the terminal expect (curses
    // when it clears, the shell).
    std::string plainAttributes();
    // The bytes that give the terminal its normal cursor back.
    std::string normalCursor();

    // The terminal's size: the rows it has room for, and the last cell of its
    // last row (writing it where the terminal wraps at the margin would
    // scroll the screen).
    void setTerminalSize(int rows, int columns);

  private:
    struct Pen {
        std::int16_t foreground = -1;  // terminal colour number, -1 the terminal's own
        std::int16_t background = -1;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
        bool alternate = false;
        // Compared for every cell sent: as one word.
        friend bool operator==(const Pen& a, const Pen& b) {
            std::uint64_t left = 0;
            std::uint64_t right = 0;
            static_assert(sizeof(Pen) == sizeof left);
            std::memcpy(&left, &a, sizeof left);
            std::memcpy(&right, &b, sizeof right);
            return left == right;
        }
    };

    // A cell's character as its bytes: kept in the table itself where they
    // fit (every glyph of code page 437 in UTF-8), copied as a whole word.
    static constexpr std::size_t kGlyphInline = 4;
    struct Glyph {
        std::array<char, kGlyphInline> bytes{};
        std::uint16_t size = 0;
        bool alternate = false;    // from the line-drawing set
        std::uint32_t offset = 0;  // in glyphText_, for a longer one
    };

    // A way from one column to another along the row, or from one row to
    // another in the column, by what it is made of.
    enum class Step : std::uint8_t {
        Unpriced,  // not yet asked for
        None,      // the terminal has no way
        Stay,      // already there: nothing to send
        ColumnAddress,
        Right,
        RightRepeated,
        Left,
        LeftRepeated,
        CarriageReturn,  // and right from the first column
        RowAddress,
        Down,
        DownRepeated,
        Up,
        UpRepeated,
    };
    // The kinds of parameterised expansions.
    enum Kind { kRight, kLeft, kUp, kDown, kColumn, kRow, kForeground, kBackground };
    // The expansion a step is sent as, by its kind and whether its amount
    // is the place it goes to or the distance; no kind for the steps of
    // fixed text.
    struct StepExpansion {
        int kind;
        bool byPlace;
    };
    static constexpr std::array<StepExpansion, 14> kStepExpansions = {{
        {-1, false},      // Unpriced
        {-1, false},      // None
        {-1, false},      // Stay
        {kColumn, true},  // ColumnAddress
        {kRight, false},  // Right
        {-1, false},      // RightRepeated
        {kLeft, false},   // Left
        {-1, false},      // LeftRepeated
        {-1, false},      // CarriageReturn
        {kRow, true},     // RowAddress
        {kDown, false},   // Down
        {-1, false},      // DownRepeated
        {kUp, false},     // Up
        {-1, false},      // UpRepeated
    }};
    static_assert(kStepExpansions.size() == static_cast<std::size_t>(Step::UpRepeated) + 1);
    // A step and the bytes it takes; kNoWay for none.
    struct Priced {
        Step step = Step::None;
        std::size_t size = kNoWay;
    };
    static constexpr std::size_t kNoWay = SIZE_MAX;
    // A step as kept between two places, in a byte (a table of them is
    // touched by the page): the step, and its size where that is short of
    // kLongStep, else priced again when asked for.
    struct Kept {
        std::uint8_t bits = 0;  // the step, then sixteen times its size
        Step step() const { return static_cast<Step>(bits & 15); }
        std::size_t size() const { return bits >> 4; }
    };
    static constexpr std::size_t kLongStep = 15;

    Pen penFor(std::uint8_t attribute, bool alternate) const;
    // Pens change by the thousand, most in the foreground alone, which takes
    // its colour alone.
    void setPen(const Pen& wanted) {
        Pen foregroundChanged = pen_;
        foregroundChanged.foreground = wanted.foreground;
        if (penKnown_ && foregroundChanged == wanted && wanted.foreground >= 0 &&
            wanted.foreground != pen_.foreground) {
            putExpansion(kForeground * kMoveAmounts + wanted.foreground);
            pen_ = wanted;
            return;
        }
        changePen(wanted);
    }
    void changePen(const Pen& pen);
    void resetPen();
    void moveTo(int row, int column);
    void setVisibility(int visibility);

    // The bytes of an update are written through at_ into output_, which
    // is kept from one update to the next so that an update allocates
    // nothing. Room is made before each piece, with rowRoom_ more: enough
    // for the glyphs of a row, which are written without looking.
    void startOutput() {
        at_ = output_.get();
        end_ = at_ + outputSize_;
    }
    std::size_t written() const { return static_cast<std::size_t>(at_ - output_.get()); }
    std::string_view output() const { return {output_.get(), written()}; }
    void makeRoom(std::size_t size) {
        if (size + rowRoom_ > static_cast<std::size_t>(end_ - at_)) grow(size);
    }
    void grow(std::size_t size);
    void put(const char* bytes, std::size_t size) {
        makeRoom(size);
        std::memcpy(at_, bytes, size);
        at_ += size;
    }
    void put(const std::string& text) { put(text.data(), text.size()); }
    // A glyph into the room made for it (with any piece, or for the row).
    void putGlyph(const Glyph& glyph) {
        if (glyph.size <= kGlyphInline) {
            std::memcpy(at_, glyph.bytes.data(), kGlyphInline);
        } else {
            std::memcpy(at_, glyphText_.data() + glyph.offset, glyph.size);
        }
        at_ += glyph.size;
    }
    std::string_view glyphText(const Glyph& glyph) const {
        return glyph.size <= kGlyphInline
                   ? std::string_view(glyph.bytes.data(), glyph.size)
                   : std::string_view(glyphText_).substr(glyph.offset, glyph.size);
    }

    // An expansion by its number: a movement by an amount or a colour by
    // its number (kind * kMoveAmounts + amount), or a cell's address
    // (kFirstAddress + its index).
    std::size_t expansionSize(int expansion) {
        const std::uint16_t at = expansionAt_[expansion];
        if (at == 0 || at == kNotKept) return unkeptSize(expansion);
        std::uint16_t size = 0;
        std::memcpy(&size, &expansionText_[at], sizeof size);
        return size;
    }
    // An expansion by its kind and parameters.
    struct Expansion {
        int kind;
        int first;
        int second;
    };
    static Expansion expansionOf(int expansion) {
        if (expansion >= kFirstAddress)
            return {kAddressKind, (expansion - kFirstAddress) / kScreenColumns,
                    (expansion - kFirstAddress) % kScreenColumns};
        return {expansion / kMoveAmounts, expansion % kMoveAmounts, 0};
    }
    std::size_t unkeptSize(int expansion);
    std::size_t newExpansion(int expansion);
    void expand(std::string& out, int expansion) const;
    void putExpansion(int expansion) {
        const std::uint16_t at = expansionAt_[expansion];
        std::uint16_t size = 0;
        if (at != 0 && at != kNotKept) std::memcpy(&size, &expansionText_[at], sizeof size);
        if (at == 0 || at == kNotKept || size > kStorePadding) {
            putExpansionSlowly(expansion);
            return;
        }
        // A block of a fixed size is copied without a call.
        makeRoom(kStorePadding);
        std::memcpy(at_, expansionText_.data() + at + 2, kStorePadding);
        at_ += size;
    }
    void putExpansionSlowly(int expansion);

    // Writes a step; false where the terminal lacks a piece of it.
    bool putStep(Step step, int from, int to) {
        if (step == Step::Stay) return true;
        const int expansion = stepExpansion(step, from, to);
        if (expansion < 0) return putFixedStep(step, from, to);
        putExpansion(expansion);
        return true;
    }
    // The expansion a step is sent as, or -1 for one of fixed text.
    static int stepExpansion(Step step, int from, int to) {
        const StepExpansion sent = kStepExpansions[static_cast<std::size_t>(step)];
        if (sent.kind < 0) return -1;
        return sent.kind * kMoveAmounts + (sent.byPlace ? to - 1 : std::abs(to - from));
    }
    bool putFixedStep(Step step, int from, int to);
    std::size_t stepSize(Step step, int from, int to);
    Priced cheapestStep(std::initializer_list<Step> steps, int from, int to);
    // The cheapest step along the row the cursor is on (short of writing
    // cells again), and between two rows: priced once, then looked up.
    Priced along(int fromColumn, int toColumn) {
        if (fromColumn == toColumn) return Priced{Step::Stay, 0};
        return kept(along_[fromColumn - 1][toColumn - 1], true, fromColumn, toColumn);
    }
    Priced across(int fromRow, int toRow) {
        return kept(across_[fromRow - 1][toRow - 1], false, fromRow, toRow);
    }
    Priced kept(Kept& kept, bool alongRow, int from, int to) {
        if (kept.step() == Step::Unpriced || kept.size() == kLongStep)
            return price(kept, alongRow, from, to);
        return kept.step() == Step::None ? Priced{} : Priced{kept.step(), kept.size()};
    }
    Priced price(Kept& kept, bool alongRow, int from, int to);
    bool rewrite(int fromColumn, int toColumn);

    TerminalSequences caps_;
    std::array<Pen, 256> pens_{};
    std::array<Glyph, 256> glyphs_{};
    std::string glyphText_;
    std::size_t shortestGlyph_ = SIZE_MAX;
    std::size_t glyphRoom_ = kGlyphInline;  // the room a glyph is written into
    std::size_t rowRoom_ = 0;               // and a row of them
    // The cells as the terminal shows them; after forget() nothing is known
    // until an update has sent every cell again.
    CellGrid front_{};
    bool frontKnown_ = false;
    Pen pen_;
    bool penKnown_ = false;
    int row_ = 0;  // 1-based; 0 when the cursor's place is unknown
    int column_ = 0;
    int visibility_ = 1;  // as curs_set counts: 0 hidden, 1 normal, 2 very visible
    bool cornerScrolls_ = false;
    int shownRows_ = kScreenRows;  // the rows of the screen the terminal has room for
    // No cursor address is shorter: a way at most this long wins without
    // the address being expanded.
    std::size_t shortestAddress_ = 0;
    // Parameterised movements (six kinds by every amount), colours (by the
    // sixteen numbers a pen uses) and cell addresses, each expanded when first
    // priced or sent (from its plain form where it has one). Where each is
    // kept in expansionText_ (as its two-byte size, then its bytes); 0 not yet
    // expanded, kNotKept for one that did not fit and is expanded each time.
    // Kept small: most of them are never used, and every page the presenter
    // touches first costs a fault. The store ends in kStorePadding bytes, so
    // that a short expansion is copied as one block of that size.
    static constexpr int kMoveAmounts = kScreenColumns + 1;
    static constexpr int kAddressKind = 8;
    static constexpr int kFirstAddress = kAddressKind * kMoveAmounts;
    static constexpr std::uint16_t kNotKept = 0xFFFF;
    static constexpr std::size_t kStorePadding = 16;
    std::array<std::optional<PlainTerminfo>, kAddressKind + 1> plain_{};
    std::array<std::uint16_t, kFirstAddress + kScreenRows * kScreenColumns> expansionAt_{};
    std::string expansionText_;
    std::string unkept_;  // the last expansion that was not kept
    // The cheapest step between two columns (other than writing cells
    // again) and between two rows, by where it starts and ends: the cursor
    // is moved by the thousand, the same way each time between two places.
    std::array<std::array<Kept, kScreenColumns>, kScreenColumns> along_{};
    std::array<std::array<Kept, kScreenRows>, kScreenRows> across_{};
    // One-cell movements repeated (right, left, up, down), for the few
    // counts at which they can be the cheapest way.
    std::array<std::array<std::string, 9>, 4> repeats_{};
    std::string rewrite_;              // the cells written again to move right over them
    const CellGrid* cells_ = nullptr;  // the cells of the update being built
    // Left unfilled until written: each page of it touched first costs a fault.
    std::unique_ptr<char[]> output_;
    std::size_t outputSize_ = 0;
    char* at_ = nullptr;
    char* end_ = nullptr;
};
