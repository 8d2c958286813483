/*
 * Feeds whole 25 by 80 cell grids to a TerminfoPresenter and compares the bytes it returns with
 * the sequences expected. The presenter remembers between updates what the terminal shows: the
 * cells, the cursor's place and shape, the colours and the character set in use. An expected
 * string is therefore the difference from the update before it, so the order of calls within a
 * test matters. Tests start from xterm(), alter single capabilities, set the terminal's size and
 * show a blank screen before the change under test.
 */
#include "terminal/terminfo_presenter.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/cp437.h"
#include "terminal/loaded_description.h"

namespace {

// The capabilities of an xterm with 256 colours, as its terminfo entry has them.
TerminalCapabilities xterm() {
    TerminalCapabilities caps;
    // %i adds one to both parameters, so the cell at 10,20 has to be passed as 9 and 19 to come
    // out as \x1b[10;20H.
    caps.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
    caps.columnAddress = "\x1b[%i%p1%dG";
    caps.rowAddress = "\x1b[%i%p1%dd";
    caps.cursorRight = "\x1b[C";
    caps.cursorLeft = "\b";
    caps.cursorUp = "\x1b[A";
    caps.cursorDown = "\n";
    caps.parmRight = "\x1b[%p1%dC";
    caps.parmLeft = "\x1b[%p1%dD";
    caps.parmUp = "\x1b[%p1%dA";
    caps.parmDown = "\x1b[%p1%dB";
    caps.carriageReturn = "\r";
    caps.exitAttributes = "\x1b(B\x1b[m";
    caps.bold = "\x1b[1m";
    caps.blink = "\x1b[5m";
    caps.reverse = "\x1b[7m";
    caps.originalColors = "\x1b[39;49m";
    // Three ranges share one string: 7 gives 37, 9 gives 9 - 8 = 1 and so 91, and 16 or more gives
    // 38;5;n. The numbers are in ECMA-48 order, where red is 1, so the cell attribute's light red,
    // 12, has to arrive here as 9.
    caps.setForeground = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    caps.setBackground = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    caps.enterAlternate = "\x1b(0";
    caps.exitAlternate = "\x1b(B";
    caps.cursorNormal = "\x1b[?12l\x1b[?25h";
    caps.cursorInvisible = "\x1b[?25l";
    caps.cursorVeryVisible = "\x1b[?12;25h";
    caps.marginsOff = "\x1b[?7l";
    caps.marginsOn = "\x1b[?7h";
    caps.autoMargins = true;
    caps.newlineGlitch = true;
    caps.colors = 16;
    caps.colorPairs = 65536;
    for (int byte = 0; byte < 256; ++byte)
        caps.glyphs[byte].text = utf8Glyph(static_cast<std::uint8_t>(byte));
    return caps;
}

// A screen of light grey blanks, as the console clears it.
CellGrid blankCells() {
    CellGrid cells;
    cells.fill(Cell{' ', 0x07});
    return cells;
}

// Rows and columns count from 1, and each byte fills one cell, so "\xC9\xCD" is two code page 437
// characters. Nothing here wraps the column at 80.
void put(CellGrid& cells, int row, int column, std::string_view text, std::uint8_t attribute) {
    for (char character : text)
        cells[cellIndex(row, column++)] = Cell{static_cast<std::uint8_t>(character), attribute};
}

// A presenter that has shown the blank screen with the cursor at 10,20.
TerminfoPresenter shownBlank(TerminalCapabilities caps = xterm()) {
    TerminfoPresenter presenter(std::move(caps));
    presenter.setTerminalSize(25, 80);
    presenter.update(blankCells(), 10, 20, CursorShape::Underline);
    return presenter;
}

TEST(TerminfoPresenter, SendsEveryCellOnceThenNothingForTheSameCells) {
    TerminfoPresenter presenter(xterm());
    presenter.setTerminalSize(25, 80);
    const std::string first(presenter.update(blankCells(), 10, 20, CursorShape::Underline));
    // The attributes reset, the colours once, 2,000 blanks, one address per
    // row (a full row leaves the cursor waiting to wrap).
    EXPECT_EQ(first.find("\x1b[1;1H\x1b(B\x1b[m\x1b[37m\x1b[40m"), 0u) << first;
    // 25 rows of 80 make 2,000, and the control sequences contain no spaces, so a cell sent twice
    // or left out changes the count.
    EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 2000);
    EXPECT_NE(first.find("\x1b[2;1H"), std::string::npos);
    // The last 20 bytes are the 8 of the cursor address and the 12 of cursorNormal: the cursor is
    // shown after it has reached its place.
    EXPECT_EQ(first.substr(first.size() - 20), "\x1b[10;20H\x1b[?12l\x1b[?25h");
    EXPECT_EQ(presenter.update(blankCells(), 10, 20, CursorShape::Underline), "");
}

// What one change costs after the blank screen, the cursor at 10,20 and
// the pen light grey on black.
TEST(TerminfoPresenter, SendsAChangeWithTheCheapestMoveAndOnlyTheColourThatChanged) {
    struct Case {
        const char* name;
        int row;
        int column;
        const char* text;
        std::uint8_t attribute;
        int cursorRow;
        int cursorColumn;
        std::string expected;
    };
    // The moves compete by length. Three cells on, three blanks take 3 bytes and \x1b[3C takes 4,
    // so the blanks win; from 10,20 to 12,1, \x1b[2B and \r take 5 bytes where the address takes
    // 7. One row down is expected as \x1b[1B although cursorDown is a single line feed, a byte
    // that terminal drivers may expand to a carriage return and line feed. In 0x8F the top bit is
    // blinking and the background stays 0, so no background is sent.
    const Case cases[] = {
        {"EchoAtTheCursor", 10, 20, "a", 0x07, 10, 21, "a"},
        {"EchoInAnotherColour", 10, 20, "a", 0x0C, 10, 21, "\x1b[91ma"},
        {"EchoOnAnotherBackground", 10, 20, "a", 0x17, 10, 21, "\x1b[44ma"},
        {"ThreeCellsOnWrittenAgain", 10, 23, "b", 0x07, 10, 24, "   b"},
        {"FarAlongTheRow", 10, 70, "c", 0x07, 10, 71, "\x1b[70Gc"},
        {"OneBack", 10, 19, "d", 0x07, 10, 20, "\bd"},
        {"StartOfTheRow", 10, 1, "e", 0x07, 10, 2, "\re"},
        {"NextRowSameColumn", 11, 20, "f", 0x07, 11, 21, "\x1b[1Bf"},
        {"ElsewhereByAddress", 3, 5, "g", 0x07, 3, 6, "\x1b[3;5Hg"},
        {"CursorOnlyMoved", 0, 0, "", 0x07, 12, 1, "\x1b[2B\r"},
        {"BrightAndBlinking", 10, 20, "h", 0x8F, 10, 21, "\x1b[5m\x1b[97mh"},
    };
    for (const Case& c : cases) {
        TerminfoPresenter presenter = shownBlank();
        CellGrid cells = blankCells();
        if (c.row > 0) put(cells, c.row, c.column, c.text, c.attribute);
        EXPECT_EQ(presenter.update(cells, c.cursorRow, c.cursorColumn, CursorShape::Underline),
                  c.expected)
            << c.name;
    }
}

// Bright colours on eight colours are bold; leaving bold resets the
// attributes and sends the colours again.
TEST(TerminfoPresenter, ShowsBrightAsBoldOnEightColours) {
    TerminalCapabilities caps = xterm();
    caps.colors = 8;
    caps.colorPairs = 64;
    TerminfoPresenter presenter = shownBlank(caps);
    CellGrid cells = blankCells();
    put(cells, 10, 20, "ab", 0x1E);
    // The background stays blue, yet 44 is sent again, because the reset that ends bold also
    // clears the colours.
    put(cells, 10, 22, "c", 0x17);
    EXPECT_EQ(presenter.update(cells, 10, 23, CursorShape::Underline),
              "\x1b[1m\x1b[33m\x1b[44mab\x1b(B\x1b[m\x1b[37m\x1b[44mc");
    // The 64 pairs lack light grey on light grey: it takes the terminal's own colours.
    put(cells, 10, 23, "d", 0x77);
    EXPECT_EQ(presenter.update(cells, 10, 24, CursorShape::Underline), "\x1b[39;49md");
}

TEST(TerminfoPresenter, ShowsBackgroundsReversedWithoutColours) {
    TerminalCapabilities caps = xterm();
    caps.colors = 0;
    caps.colorPairs = 0;
    TerminfoPresenter presenter = shownBlank(caps);
    CellGrid cells = blankCells();
    put(cells, 10, 20, "a", 0x1F);
    put(cells, 10, 21, "b", 0x07);
    EXPECT_EQ(presenter.update(cells, 10, 22, CursorShape::Underline),
              "\x1b[1m\x1b[7ma\x1b(B\x1b[mb");
}

TEST(TerminfoPresenter, SendsFramesFromTheLineDrawingSet) {
    TerminalCapabilities caps = xterm();
    caps.glyphs[0xC9] = TerminalGlyph{"l", true};
    caps.glyphs[0xCD] = TerminalGlyph{"q", true};
    TerminfoPresenter presenter = shownBlank(caps);
    CellGrid cells = blankCells();
    put(cells, 10, 20, "\xC9\xCD", 0x07);
    put(cells, 10, 22, "x", 0x07);
    EXPECT_EQ(presenter.update(cells, 10, 23, CursorShape::Underline), "\x1b(0lq\x1b(Bx");
    // Giving the terminal to someone else leaves the set and the colours.
    put(cells, 10, 23, "\xC9", 0x07);
    presenter.update(cells, 10, 24, CursorShape::Underline);
    // The presenter is still in the line drawing set here, and exitAttributes ends that too, so no
    // separate exitAlternate is expected. The second call finds nothing left to undo.
    EXPECT_EQ(presenter.plainAttributes(), "\x1b(B\x1b[m");
    EXPECT_EQ(presenter.plainAttributes(), "");
}

TEST(TerminfoPresenter, WritesTheLastCellWithTheMarginsOffWhereTheTerminalWouldScroll) {
    struct Case {
        const char* name;
        bool newlineGlitch;
        int terminalRows;
        std::string expected;
    };
    const Case cases[] = {
        {"WrapsAtOnce", false, 25, "\x1b[25;80H\x1b[?7lz\x1b[?7h\x1b[10;20H"},
        {"WaitsToWrap", true, 25, "\x1b[25;80Hz\x1b[10;20H"},
        {"TallerTerminal", false, 30, "\x1b[25;80Hz\x1b[10;20H"},
    };
    for (const Case& c : cases) {
        TerminalCapabilities caps = xterm();
        // Without the glitch a terminal with automatic margins wraps as soon as column 80 is
        // written, which scrolls the screen if the row is its last. With 30 rows, row 25 is not
        // the last and the margins stay on.
        caps.newlineGlitch = c.newlineGlitch;
        TerminfoPresenter presenter(caps);
        presenter.setTerminalSize(c.terminalRows, 80);
        presenter.update(blankCells(), 10, 20, CursorShape::Underline);
        CellGrid cells = blankCells();
        put(cells, 25, 80, "z", 0x07);
        EXPECT_EQ(presenter.update(cells, 10, 20, CursorShape::Underline), c.expected) << c.name;
    }
}

TEST(TerminfoPresenter, ChangesTheCursorShapeOnlyWhenItChanges) {
    TerminfoPresenter presenter = shownBlank();
    const CellGrid cells = blankCells();
    EXPECT_EQ(presenter.update(cells, 10, 20, CursorShape::Block), "\x1b[?12;25h");
    EXPECT_EQ(presenter.update(cells, 10, 20, CursorShape::Block), "");
    // Hidden before the cells are sent, so that it is not seen travelling;
    // one cell on is cheapest by writing that cell again.
    EXPECT_EQ(presenter.update(cells, 10, 21, CursorShape::Hidden), "\x1b[?25l ");
    EXPECT_EQ(presenter.normalCursor(), "\x1b[?12l\x1b[?25h");
    EXPECT_EQ(presenter.normalCursor(), "");
}

// A glyph of several bytes (a terminal's own stand-in), in a run and in a
// whole row of them.
TEST(TerminfoPresenter, SendsGlyphsOfAnyLength) {
    TerminalCapabilities caps = xterm();
    caps.glyphs['W'].text = "<wide>";
    TerminfoPresenter presenter = shownBlank(caps);
    CellGrid cells = blankCells();
    put(cells, 10, 20, "WaW", 0x07);
    // A glyph counts as one column however many bytes it has: after three cells the cursor is
    // taken to be at 23, so no move follows.
    EXPECT_EQ(presenter.update(cells, 10, 23, CursorShape::Underline), "<wide>a<wide>");
    put(cells, 5, 1, std::string(80, 'W'), 0x07);
    std::string row;
    for (int column = 1; column <= 80; ++column) row += "<wide>";
    const std::string sent(presenter.update(cells, 10, 23, CursorShape::Underline));
    EXPECT_NE(sent.find(row), std::string::npos) << sent;
}

TEST(TerminfoPresenter, SendsEveryCellAgainAfterForgetting) {
    TerminfoPresenter presenter = shownBlank();
    // The colours and the cursor's place are given up with the cells, so the same grid starts
    // again with an absolute address and a reset.
    presenter.forget();
    const std::string again(presenter.update(blankCells(), 10, 20, CursorShape::Underline));
    EXPECT_EQ(std::count(again.begin(), again.end(), ' '), 2000);
    EXPECT_EQ(again.find("\x1b[1;1H\x1b(B\x1b[m\x1b[37m\x1b[40m"), 0u) << again;
}

}  // namespace
