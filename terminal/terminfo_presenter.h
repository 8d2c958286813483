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
#include <optional>
#include <string>
#include <string_view>

#include "terminal/cell.h"
#include "terminal/display.h"
#include "terminal/terminal_capabilities.h"

class TerminfoPresenter {
  public:
    explicit TerminfoPresenter(TerminalCapabilities capabilities);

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
    // line-drawing set: what others who write to the terminal expect (the
    // clearing of the screen, the shell).
    std::string plainAttributes();
    // The bytes that give the terminal its normal cursor back.
    std::string normalCursor();

    // The terminal's size: the rows it has room for, and the last cell of its
    // last row (writing it where the terminal wraps at the margin would
    // scroll the screen).
    void setTerminalSize(int rows, int columns);

  private:
    // The colours and attributes the terminal writes with.
    struct Pen {
        int foreground = -1;  // terminal colour number, -1 the terminal's own
        int background = -1;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
        bool alternate = false;  // in the line-drawing set
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    // A way to move the cursor as the bytes it takes; none where the
    // terminal lacks it.
    using Way = std::optional<std::string>;

    Pen penOf(const Cell& cell) const;
    void changePen(const Pen& wanted);
    void resetPen();
    void moveTo(int row, int column);
    Way along(int fromColumn, int toColumn) const;
    Way across(int fromRow, int toRow) const;
    Way rewrite(int fromColumn, int toColumn) const;
    Way expanded(const std::string& capability, int first, int second = 0) const;
    void setVisibility(int visibility);

    TerminalCapabilities caps_;
    // The sixteen colours a pen uses, expanded once: an update changes
    // colour hundreds of times.
    std::array<std::string, 16> foregrounds_;
    std::array<std::string, 16> backgrounds_;
    // The cells as the terminal shows them; after forget() nothing is known
    // until an update has sent every cell again.
    CellGrid front_{};
    bool frontKnown_ = false;
    Pen pen_;
    bool penKnown_ = false;
    int row_ = 0;  // 1-based; 0 when the cursor's place is unknown
    int column_ = 0;
    // As curs_set counts: 0 hidden, 1 normal, 2 very visible; -1 not yet set.
    int visibility_ = -1;
    bool cornerScrolls_ = false;
    int shownRows_ = kScreenRows;      // the rows of the screen the terminal has room for
    const CellGrid* cells_ = nullptr;  // the cells of the update being built
    std::string out_;                  // the bytes being built
};
