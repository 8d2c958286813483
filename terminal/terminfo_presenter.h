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

// The terminal as the presenter uses it. Parameterised capabilities are kept
// as terminfo gives them and expanded when used; all may be empty where the
// terminal lacks them, except the cursor address.
struct TerminalCapabilities {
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
    std::array<TerminalGlyph, 256> glyphs;  // per code page 437 byte
};

class TerminfoPresenter {
  public:
    explicit TerminfoPresenter(TerminalCapabilities capabilities);

    // The bytes that bring the terminal to the cells, the cursor at a 1-based
    // row and column and the cursor's shape; empty when nothing changed.
    std::string update(const CellGrid& cells, int cursorRow, int cursorColumn, CursorShape shape);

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

    // The terminal's size, for the last cell of its last row: writing it
    // where the terminal wraps at the margin would scroll the screen.
    void setTerminalSize(int rows, int columns);

  private:
    struct Pen {
        int foreground = -1;  // terminal colour number, -1 the terminal's own
        int background = -1;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
        bool alternate = false;
        friend bool operator==(const Pen&, const Pen&) = default;
    };

    // A cursor movement as the pieces it is sent in, chosen by their length
    // before any of it is copied: cursor moves are priced for every changed
    // run of cells.
    struct Way {
        std::array<const std::string*, 3> pieces{};
        int count = 0;
        std::size_t size = 0;
        void add(const std::string& piece) {
            pieces[count++] = &piece;
            size += piece.size();
        }
    };

    Pen penFor(std::uint8_t attribute, bool alternate) const;
    void setPen(std::string& out, const Pen& pen);
    void resetPen(std::string& out);
    void moveTo(std::string& out, int row, int column);
    void setVisibility(std::string& out, int visibility);
    const std::string& moveText(int kind, int amount);
    const std::string& addressText(int row, int column);
    const std::string& repeatedMove(int kind, int count) const;
    std::optional<Way> horizontalMove(int fromColumn, int toColumn, bool mayRewrite);
    bool rewrite(int fromColumn, int toColumn);

    TerminalCapabilities caps_;
    std::array<Pen, 256> pens_{};
    // The colour sequences, expanded once for the sixteen colours a pen uses.
    std::array<std::string, 16> foregrounds_{};
    std::array<std::string, 16> backgrounds_{};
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
    // Expanded parameterised movements, made once per amount.
    std::array<std::array<std::string, kScreenColumns + 1>, 6> moves_{};
    std::array<std::array<bool, kScreenColumns + 1>, 6> movesMade_{};
    std::array<std::string, kScreenRows * kScreenColumns> addresses_{};
    std::array<bool, kScreenRows * kScreenColumns> addressesMade_{};
    // One-cell movements repeated (right, left, up, down), for the few
    // counts at which they can be the cheapest way.
    std::array<std::array<std::string, 9>, 4> repeats_{};
    std::string rewrite_;              // the cells written again to move right over them
    const CellGrid* cells_ = nullptr;  // the cells of the update being built
};
