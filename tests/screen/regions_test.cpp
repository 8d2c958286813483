/*
 * Checks the operations on rectangles and text runs of an 80 by 25 character screen, and the
 * retrace wait. The screen tests start from a known pattern, run one operation and compare cells
 * with what the pattern predicts, outside the target as well as inside, so a stray write shows.
 * Rows and columns count from 1 and both edges of a rectangle belong to it. The wait tests use a
 * scripted display that records what was presented and how long the pauses were, so no real time
 * has to pass.
 */
#include "screen/regions.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_picture.h"
#include "support/scripted_display.h"
#include "support/test_names.h"

namespace {

// Every cell different, so that a cell moved to the wrong place shows.
Cell patternCell(int row, int column) {
    // Row 1, column 1 holds 'I' with attribute 4. Within a column the attribute grows by 3 a row,
    // so a move by the wrong number of rows shows, and no character is a blank, so neither does a
    // missed blanking pass unseen.
    return Cell{static_cast<std::uint8_t>('A' + (row * 7 + column) % 26),
                static_cast<std::uint8_t>(row * 3 + column % 5)};
}

// GoogleTest builds a new fixture for each test, so changes to the screen don't carry over. SetUp
// rewrites the cells only; the cursor stays where it was.
struct PatternScreen : ::testing::Test {
    Screen screen;
    void SetUp() override {
        for (int row = 1; row <= kScreenRows; ++row) {
            for (int column = 1; column <= kScreenColumns; ++column) {
                screen.at(row, column) = patternCell(row, column);
            }
        }
    }
};

TEST(MakeAttribute, ComposesForegroundBackgroundAndBlink) {
    struct Case {
        std::int16_t foreground, background, attribute;
    };
    // The low four bits are the foreground, the next three the background, the top bit blink.
    // Foreground 20 is 16 + 4, so on background 1 it gives 128 + 16 + 4 = 148. Bit 3 of the
    // background ends up in the blink bit too: 7 on 9 is 128 + 16 + 7 = 151.
    for (const Case c : {Case{15, 0, 15}, Case{14, 0, 14}, Case{10, 0, 10}, Case{20, 1, 148},
                         Case{7, 9, 151}, Case{31, 7, 255}, Case{0, 0, 0}, Case{16, 0, 128}}) {
        // Starts at a value that no case expects, so a call that leaves its output alone fails.
        std::int16_t attribute = -1;
        makeAttribute(c.foreground, c.background, attribute);
        EXPECT_EQ(attribute, c.attribute) << c.foreground << " on " << c.background;
    }
    static_assert(attributeOf(14, 1) == 0x1E);
}

// The door list's region: rows 8-23, columns 2-77.
constexpr int kTop = 8, kLeft = 2, kBottom = 23, kRight = 77;

struct ScrollCase {
    bool up;
    std::int16_t lines;
    int moved;  // rows the contents move; 0 when the whole region is blanked
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << (c.up ? "up " : "down ") << c.lines << " lines";
}

class RegionScroll : public PatternScreen, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(RegionScroll, MovesTheRowsInsideAndBlanksInTheTopLeftAttribute) {
    const ScrollCase c = GetParam();
    // Must be read before the scroll, which overwrites this corner cell.
    const std::uint8_t blank = screen.at(kTop, kLeft).attribute;
    if (c.up) {
        scrollUp(screen, kTop, kLeft, kBottom, kRight, c.lines);
    } else {
        scrollDown(screen, kTop, kLeft, kBottom, kRight, c.lines);
    }
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const bool inside =
                row >= kTop && row <= kBottom && column >= kLeft && column <= kRight;
            Cell expected = patternCell(row, column);
            if (inside) {
                // Looks back from the target row to where its contents came from: after scrolling
                // up by 3, row 8 shows the old row 11, while rows 21 to 23 have a source below the
                // region and are blank.
                const int source = c.up ? row + c.moved : row - c.moved;
                const bool kept = c.moved != 0 && source >= kTop && source <= kBottom;
                expected = kept ? patternCell(source, column) : Cell{' ', blank};
            }
            ASSERT_EQ(screen.at(row, column), expected) << "row " << row << " column " << column;
        }
    }
    // Scrolling also leaves the cursor in the top left corner of the region.
    EXPECT_EQ(screen.cursorRow, kTop);
    EXPECT_EQ(screen.cursorColumn, kLeft);
}

// The region has 16 rows, so 15 is the largest count that keeps a row, and 0 blanks the whole
// region. Only the low byte of the count matters: 256 acts as 0, 257 as 1, and -1 as 255, which is
// more than the region holds.
INSTANTIATE_TEST_SUITE_P(
    Counts, RegionScroll,
    ::testing::Values(ScrollCase{true, 1, 1}, ScrollCase{true, 15, 15}, ScrollCase{true, 3, 3},
                      ScrollCase{true, 0, 0}, ScrollCase{true, 16, 0}, ScrollCase{true, 40, 0},
                      ScrollCase{true, 256, 0}, ScrollCase{true, 257, 1}, ScrollCase{true, -1, 0},
                      ScrollCase{false, 1, 1}, ScrollCase{false, 15, 15}, ScrollCase{false, 0, 0},
                      ScrollCase{false, 16, 0}),
    [](const auto& test) {
        // The direction is part of the name because counts such as 1 and 15 occur both ways, and
        // GoogleTest wants unique names.
        return (test.param.up ? "Up" : "Down") + test_names::spelled(test.param.lines);
    });

TEST_F(PatternScreen, ScrollingByFifteenBringsTheLastRowToTheTop) {
    const std::string last = screen.text(kBottom, kLeft, kRight);
    scrollUp(screen, kTop, kLeft, kBottom, kRight, 15);
    EXPECT_EQ(screen.text(kTop, kLeft, kRight), last);
    for (int row = kTop + 1; row <= kBottom; ++row) {
        EXPECT_EQ(screen.text(row, kLeft, kRight), std::string(kRight - kLeft + 1, ' '));
    }
}

// Rows as wide as the screen are moved as one block: the rows above and below
// the rectangle stay, up and down.
TEST_F(PatternScreen, ScrollOfFullRowsMovesOnlyTheRowsInside) {
    constexpr int top = 5, bottom = 12;
    for (const bool up : {true, false}) {
        // The second pass needs a fresh pattern, since the first has already moved the rows.
        SetUp();
        const std::uint8_t blank = screen.at(top, 1).attribute;
        if (up) {
            scrollUp(screen, top, 1, bottom, kScreenColumns, 3);
        } else {
            scrollDown(screen, top, 1, bottom, kScreenColumns, 3);
        }
        for (int row = 1; row <= kScreenRows; ++row) {
            const int source = up ? row + 3 : row - 3;
            const bool inside = row >= top && row <= bottom;
            const bool kept = source >= top && source <= bottom;
            for (int column = 1; column <= kScreenColumns; ++column) {
                Cell expected = patternCell(row, column);
                // Up by 3, rows 5 to 9 take the old rows 8 to 12 and rows 10 to 12 go blank; down
                // by 3, rows 8 to 12 take rows 5 to 9 and rows 5 to 7 go blank.
                if (inside) expected = kept ? patternCell(source, column) : Cell{' ', blank};
                ASSERT_EQ(screen.at(row, column), expected)
                    << (up ? "up" : "down") << " row " << row << " column " << column;
            }
        }
    }
}

TEST_F(PatternScreen, ScrollOfARectangleReachingOffTheScreenStaysInside) {
    // The rectangle is cut to rows 20 to 25 and columns 70 to 80 and then scrolls like any other,
    // so row 25 is the one blanked.
    scrollUp(screen, 20, 70, 30, 90, 1);
    EXPECT_EQ(screen.at(20, 70), patternCell(21, 70));
    EXPECT_EQ(screen.at(25, 80).character, ' ');
    EXPECT_EQ(screen.at(19, 70), patternCell(19, 70));
    EXPECT_EQ(screen.at(20, 69), patternCell(20, 69));
}

TEST_F(PatternScreen, WriteTextOfNothingChangesNothing) {
    const CellGrid before = screen.cells;
    writeText(screen, "", 5, 5, 0x1F, 0, 0);
    EXPECT_EQ(screen.cells, before);
}

TEST_F(PatternScreen, WriteTextRunsOnIntoTheNextRow) {
    // Ten more than a row holds: 80 fill row 5, and the rest end at column 10 of row 6.
    const std::string text(90, '#');
    writeText(screen, text, 5, 1, 0x4E, 0, 0);
    for (int column = 1; column <= kScreenColumns; ++column) {
        ASSERT_EQ(screen.at(5, column), (Cell{'#', 0x4E})) << column;
    }
    EXPECT_EQ(screen.text(6, 1, 10), std::string(10, '#'));
    EXPECT_EQ(screen.at(6, 10).attribute, 0x4E);
    EXPECT_EQ(screen.at(6, 11), patternCell(6, 11));
    EXPECT_EQ(screen.at(4, 80), patternCell(4, 80));
}

TEST_F(PatternScreen, WriteTextShowsControlBytesAsCharacters) {
    // The explicit length is needed because the text contains a zero byte, where a plain C string
    // would end.
    writeText(screen, std::string("a\r\a\0b", 5), 3, 10, 7, 0, 0);
    EXPECT_EQ(screen.text(3, 10, 14), std::string("a\r\a\0b", 5));
}

TEST_F(PatternScreen, WriteTextOnAnotherPageAndFastStillWritesTheVisibleScreen) {
    writeText(screen, "page", 2, 2, 0x70, 1, 1);
    EXPECT_EQ(screen.text(2, 2, 5), "page");
    EXPECT_EQ(screen.at(2, 2).attribute, 0x70);
}

TEST_F(PatternScreen, WriteTextStopsAtTheLastCell) {
    writeText(screen, "0123456789", 25, 75, 0x0A, 0, 0);
    EXPECT_EQ(screen.text(25, 75, 80), "012345");
    // The start may lie off the screen. Cells run on in reading order, so the x falls just before
    // the first cell and is dropped, and the y lands at row 1, column 1.
    writeText(screen, "xy", 0, 80, 0x0A, 0, 0);  // only the cell before row 1 is lost
    EXPECT_EQ(screen.at(1, 1), (Cell{'y', 0x0A}));
}

TEST_F(PatternScreen, FillAttributeKeepsTheCharacters) {
    fillAttribute(screen, 3, 4, 5, 6, 0x08, 0, 0);
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const bool inside = row >= 3 && row <= 5 && column >= 4 && column <= 6;
            Cell expected = patternCell(row, column);
            if (inside) expected.attribute = 0x08;
            ASSERT_EQ(screen.at(row, column), expected) << row << "," << column;
        }
    }
}

TEST_F(PatternScreen, FillAttributePastTheEdgesColoursOnlyTheScreen) {
    // Edges beyond the screen on all four sides are cut back to it, so these bounds cover every
    // cell.
    fillAttribute(screen, -3, 0, 40, 100, 0x11, 0, 0);
    for (const Cell& cell : screen.cells) ASSERT_EQ(cell.attribute, 0x11);
    EXPECT_EQ(screen.at(25, 80).character, patternCell(25, 80).character);
}

TEST(WaitRetrace, ZeroReturnsAtOnce) {
    Screen screen;
    ScriptedDisplay display;
    waitRetrace(screen, &display, 0);
    EXPECT_EQ(display.presentCount(), 0);
    EXPECT_TRUE(display.pauses().empty());
}

TEST(WaitRetrace, ACountOfNWaitsNPlusOnePassesAfterShowingTheScreen) {
    for (const std::int16_t count : {std::int16_t{1}, std::int16_t{3}}) {
        Screen screen;
        screen.at(1, 1).character = 'w';
        ScriptedDisplay display;
        waitRetrace(screen, &display, count);
        ASSERT_EQ(display.pauses().size(), 1u);
        // The wait is a single pause of count + 1 passes: a count of 1 gives two passes, 3 gives
        // four.
        EXPECT_EQ(display.pauses()[0].duration, kRetracePass * (count + 1));
        // The pause keeps the cells on show when it began, so finding the w here proves that the
        // screen was presented before the wait.
        EXPECT_EQ(display.pauses()[0].cells[0].character, 'w');
        EXPECT_EQ(display.presentCount(), 1);
    }
    // 25 scan lines of a 15.7 kHz display: about 1.6 ms a pass.
    EXPECT_GE(kRetracePass.count(), 1550);
    EXPECT_LE(kRetracePass.count(), 1650);
}

TEST(WaitRetrace, WithoutADisplayItJustReturns) {
    Screen screen;
    waitRetrace(screen, nullptr, 5);
    EXPECT_EQ(screen.cursorRow, 1);
}

}  // namespace
