/*
 * Draws windows with drawWindow on a Screen held in memory and checks the resulting cells, as text
 * through picture() and by attribute through at(). The four sides given for a window are those of
 * its interior, counted from 1, and the frame lies one cell further out. Most tests share
 * editorWindow for their arguments and then change the one setting they are about. A
 * ScriptedDisplay records the pauses of a growing window with the cells at that moment; tests that
 * don't look at pauses may pass a null display.
 */
#include "screen/window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/regions.h"
#include "support/screen_picture.h"
#include "support/scripted_display.h"
#include "support/test_names.h"

namespace {

// Gives a double frame and a yellow title. Background, shadow and growth keep the defaults of
// WindowArguments, which the tests below rely on for a black background, no shadow and no pauses.
WindowArguments editorWindow(std::int16_t top, std::int16_t left, std::int16_t bottom,
                             std::int16_t right, std::int16_t foreground, std::string title) {
    WindowArguments window;
    window.top = top;
    window.left = left;
    window.bottom = bottom;
    window.right = right;
    window.frameStyle = kDoubleLineFrame;
    window.foreground = foreground;
    window.titleColor = cga::kYellow;
    window.title = std::move(title);
    return window;
}

struct WindowDrawing : ::testing::Test {
    Screen screen;
    ScriptedDisplay display;
};

TEST_F(WindowDrawing, TheEditorsTitleBoxCellForCell) {
    const std::string title = "VANTA Editor by Quillon - Harrowgate - Version 1.0";
    drawWindow(screen, &display, editorWindow(2, 2, 4, 79, 15, title));

    // Interior rows 2-4 and columns 2-79 put the frame on rows 1-5 and columns 1-80. Row 6 is read
    // as well, to show that nothing is drawn below it.
    EXPECT_EQ(picture(screen.cells, 1, 6),
              "╔[VANTA Editor by Quillon - Harrowgate - Version 1.0]══════════════════════════╗\n"
              "║                                                                              ║\n"
              "║                                                                              ║\n"
              "║                                                                              ║\n"
              "╚══════════════════════════════════════════════════════════════════════════════╝\n"
              "                                                                                \n");

    // The corner is in column 1 and the opening bracket in column 2, so the text starts in column
    // 3. Its 50 characters end in column 52, and the bracket in 53 has the frame's colour again.
    const int titleEnd = 2 + static_cast<int>(title.size());
    for (int column = 1; column <= 80; ++column) {
        const bool titleText = column >= 3 && column <= titleEnd;
        EXPECT_EQ(screen.at(1, column).attribute, titleText ? 14 : 15) << column;
        EXPECT_EQ(screen.at(3, column).attribute, 15) << column;
        EXPECT_EQ(screen.at(5, column).attribute, 15) << column;
    }
    // Light grey on black is the attribute of a fresh screen, so 7 means that the cell was not
    // touched.
    EXPECT_EQ(screen.at(6, 1).attribute, 7);
    EXPECT_TRUE(display.pauses().empty());
}

// An empty title must not leave a pair of brackets in the edge. With the right side at 78 the
// frame ends in column 79, and column 80 stays as it was.
TEST_F(WindowDrawing, TheDoorListBoxHasAnUnbrokenTopEdge) {
    drawWindow(screen, &display, editorWindow(7, 2, 24, 78, 10, ""));
    EXPECT_EQ(picture(screen.cells, 6, 6),
              "╔═════════════════════════════════════════════════════════════════════════════╗ \n");
    EXPECT_EQ(picture(screen.cells, 25, 25),
              "╚═════════════════════════════════════════════════════════════════════════════╝ \n");
    EXPECT_EQ(screen.at(6, 40).attribute, 10);
    EXPECT_EQ(screen.at(12, 80), (Cell{' ', 7}));
}

// What style numbers outside 1 to 5 give in the cases below: blanks where the frame would be. The
// picture alone can't tell a blank border from none at all; BlankStyle checks that by attribute.
constexpr char kNoFrame[] =
    "     \n"
    "     \n"
    "     \n";

struct StyleCase {
    std::int16_t style;
    std::string picture;  // the frame around one row of three blanks
};

// GoogleTest finds PrintTo by the type of its argument, so it has to stand in the same namespace
// as the struct. It makes a failing case readable in the report.
void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << "frame style " << c.style;
}

class FrameStyles : public ::testing::TestWithParam<StyleCase> {};

// One row of three columns is the smallest interior that shows both edges, the four corners and
// the blanks within: the frame takes rows 9-11 and columns 9-13.
TEST_P(FrameStyles, DrawsTheStylesCharacters) {
    Screen screen;
    WindowArguments window = editorWindow(10, 10, 10, 12, 7, "");
    window.frameStyle = GetParam().style;
    drawWindow(screen, nullptr, window);
    EXPECT_EQ(picture(screen.cells, 9, 11, 9, 13), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(Styles, FrameStyles,
                         ::testing::Values(StyleCase{1,
                                                     "┌───┐\n"
                                                     "│   │\n"
                                                     "└───┘\n"},
                                           StyleCase{2,
                                                     "╔═══╗\n"
                                                     "║   ║\n"
                                                     "╚═══╝\n"},
                                           StyleCase{3,
                                                     "╓───╖\n"
                                                     "║   ║\n"
                                                     "╙───╜\n"},
                                           StyleCase{4,
                                                     "╒═══╕\n"
                                                     "│   │\n"
                                                     "╘═══╛\n"},
                                           StyleCase{5,
                                                     "▄▄▄▄▄\n"
                                                     "▌   ▐\n"
                                                     "▀▀▀▀▀\n"},
                                           StyleCase{0, kNoFrame}, StyleCase{6, kNoFrame},
                                           StyleCase{-1, kNoFrame}),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores, so a
                             // value such as -1 can't be used as it stands.
                             return "Style" + test_names::spelled(test.param.style);
                         });

// Style 0 still paints its border: both corners get the window's attribute 0x17, background 1 in
// the high four bits and foreground 7 in the low four. The cell just below the frame keeps 7, so
// the painting stops there.
TEST(BlankStyle, FillsTheBorderInTheFrameAttribute) {
    Screen screen;
    WindowArguments window = editorWindow(10, 10, 10, 12, 7, "");
    window.frameStyle = 0;
    window.background = 1;
    drawWindow(screen, nullptr, window);
    EXPECT_EQ(screen.at(9, 9), (Cell{' ', 0x17}));
    EXPECT_EQ(screen.at(11, 13), (Cell{' ', 0x17}));
    EXPECT_EQ(screen.at(12, 13), (Cell{' ', 7}));
}

struct TitleCase {
    std::string title;
    std::int16_t right;   // interior columns 10 to right
    std::string topEdge;  // row 4 from column 9 to right + 1
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << '"' << c.title << "\" in columns 10 to " << c.right;
}

class Titles : public ::testing::TestWithParam<TitleCase> {};

// The brackets take two of the interior columns, and the title is cut to what is left between
// them.
TEST_P(Titles, AreCutAndBracketedInTheFrameColour) {
    const TitleCase c = GetParam();
    Screen screen;
    drawWindow(screen, nullptr, editorWindow(5, 10, 6, c.right, 15, c.title));
    EXPECT_EQ(picture(screen.cells, 4, 4, 9, c.right + 1), c.topEdge + "\n");
    for (int column = 9; column <= c.right + 1; ++column) {
        // Compared as char on both sides: where char is signed, 0xCD turns negative, and a
        // comparison with the plain number would never match.
        const char shown = static_cast<char>(screen.at(4, column).character);
        // Columns 9 and 10 hold the corner and the opening bracket or the edge. The closing
        // bracket moves with the title, so it and the double line are known by their character;
        // this works as long as no title in the cases contains a bracket.
        const bool frameCell = column <= 10 || column == c.right + 1 || shown == ']' ||
                               shown == static_cast<char>(0xCD);
        EXPECT_EQ(screen.at(4, column).attribute, frameCell ? 15 : 14) << column;
    }
}

// Right side 15 gives six interior columns and so four characters: "Doors" loses its s, and "Add a
// Door" keeps the blank after "Add". With two columns only the brackets fit, and with one the edge
// stays plain.
INSTANTIATE_TEST_SUITE_P(
    Cases, Titles,
    ::testing::Values(TitleCase{"", 15, "╔══════╗"}, TitleCase{"Door", 15, "╔[Door]╗"},
                      TitleCase{"Doors", 15, "╔[Door]╗"}, TitleCase{"Add a Door", 15, "╔[Add ]╗"},
                      TitleCase{"Hi", 15, "╔[Hi]══╗"}, TitleCase{"Door", 11, "╔[]╗"},
                      TitleCase{"Door", 10, "╔═╗"}),
    [](const auto& test) {
        return test_names::spelled(test.param.title) + "_Right" +
               test_names::spelled(test.param.right);
    });

// The title does not depend on a visible frame: its brackets and text stand in the blank border,
// with the brackets in the frame's colour and the text in the title's.
TEST(Titles, AStyleZeroWindowShowsTheBracketedTitleInABlankBorder) {
    Screen screen;
    WindowArguments window = editorWindow(5, 10, 6, 19, 15, "Menu");
    window.frameStyle = 0;
    drawWindow(screen, nullptr, window);
    EXPECT_EQ(screen.text(4, 9, 20), " [Menu]     ");
    EXPECT_EQ(screen.at(4, 11).attribute, 14);
    EXPECT_EQ(screen.at(4, 10).attribute, 15);
}

// The shadow tests draw a window with interior rows 10-12, columns 20-30 on a
// screen full of letters in attribute 0x1F.
constexpr int T = 10, L = 20, B = 12, R = 30;

struct ShadowCase {
    std::int16_t shadow;
    bool rightSide;
    bool shade;  // the cells take ░ instead of keeping their letters
    // Replaces the 0x1F of the letters in the shadow's cells.
    std::uint8_t attribute;
};

void PrintTo(const ShadowCase& c, std::ostream* out) {
    *out << "shadow " << c.shadow;
}

class Shadows : public ::testing::TestWithParam<ShadowCase> {};

// The expected shadow is the frame's outline moved one row down and two columns to the side, less
// the part the window covers. With the frame on rows 9-13 and columns 19-31, a right shadow shows
// in columns 32-33 of rows 10-13 and in columns 21-33 of row 14.
TEST_P(Shadows, ColourOrShadeTheOutlineMovedAside) {
    const ShadowCase c = GetParam();
    Screen screen;
    // Neighbouring cells get different letters, so a character that was moved or overwritten can
    // be told from one that was kept.
    for (std::size_t i = 0; i < screen.cells.size(); ++i) {
        screen.cells[i] = Cell{static_cast<std::uint8_t>('a' + i % 26), 0x1F};
    }
    const CellGrid before = screen.cells;
    WindowArguments window = editorWindow(T, L, B, R, 15, "");
    window.shadow = c.shadow;
    drawWindow(screen, nullptr, window);

    std::set<std::pair<int, int>> shadowCells;
    // The nearer of the shadow's two columns on the right, 32, but the farther one on the left,
    // 17; side + 1 completes the pair in both cases.
    const int side = c.rightSide ? R + 2 : L - 3;
    for (int row = T; row <= B + 1; ++row) {
        shadowCells.insert({row, side});
        shadowCells.insert({row, side + 1});
    }
    // The bottom row is as wide as the frame, 13 columns: 21 to 33 for a right shadow, 17 to 29
    // for a left one.
    const int first = c.rightSide ? L + 1 : L - 3;
    const int last = c.rightSide ? R + 3 : R - 1;
    for (int column = first; column <= last; ++column) shadowCells.insert({B + 2, column});

    // Goes over the whole screen, so a stray write far from the window fails the test too. Inside
    // the frame only the attribute is compared, since the characters are the business of other
    // tests.
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const Cell old = before[cellIndex(row, column)];
            const Cell now = screen.at(row, column);
            const bool framed = row >= T - 1 && row <= B + 1 && column >= L - 1 && column <= R + 1;
            if (framed) {
                ASSERT_EQ(now.attribute, 15) << row << "," << column;
            } else if (shadowCells.count({row, column})) {
                const Cell expected{c.shade ? std::uint8_t{0xB0} : old.character, c.attribute};
                ASSERT_EQ(now, expected) << row << "," << column;
            } else {
                ASSERT_EQ(now, old) << row << "," << column;
            }
        }
    }
}

// The negative cases keep the letters and change their attribute: -1 to 0 and -2 to 8 on the left,
// -3 and -9 to 8 on the right. The positive cases fill the shadow with ░ on the left and use the
// number itself as the attribute, so 0x70 is black on light grey.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Shadows,
    ::testing::Values(ShadowCase{-1, false, false, 0}, ShadowCase{-2, false, false, 8},
                      ShadowCase{-3, true, false, 8}, ShadowCase{-9, true, false, 8},
                      ShadowCase{0x70, false, true, 0x70}, ShadowCase{1, false, true, 1}),
    [](const auto& test) { return "Shadow" + test_names::spelled(test.param.shadow); });

TEST(NoShadow, LeavesEverythingOutsideTheFrame) {
    Screen screen;
    // Row 10, column 17 is where a left shadow would fall, so the marker shows that the default
    // arguments cast none.
    screen.at(T, L - 3) = Cell{'s', 0x2A};
    drawWindow(screen, nullptr, editorWindow(T, L, B, R, 15, ""));
    EXPECT_EQ(screen.at(T, L - 3), (Cell{'s', 0x2A}));
}

// The interior of the frame on a grown screen: the cells the window covers are
// the only ones not in the untouched light grey.
struct Rectangle {
    int top, left, bottom, right;
    // Lets EXPECT_EQ compare whole vectors of rectangles. The printed form puts rows before
    // columns, so {2, 2, 4, 79} reads "2-4 x 2-79".
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rectangle& r) {
        return out << r.top << "-" << r.bottom << " x " << r.left << "-" << r.right;
    }
};

// Finds the smallest box around the cells whose attribute is not 7 and takes off the frame, one
// cell on each side. It holds only for a window drawn in another attribute and without a shadow,
// which would widen the box. Cells in rows 1-5 and columns 1-80 give {2, 2, 4, 79}.
Rectangle interiorOf(const CellGrid& cells) {
    // Starts inside out, beyond the last row and column and before the first, so that the first
    // cell found sets all four sides.
    Rectangle box{kScreenRows + 1, kScreenColumns + 1, 0, 0};
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            if (cells[cellIndex(row, column)].attribute == 7) continue;
            box.top = std::min(box.top, row);
            box.left = std::min(box.left, column);
            box.bottom = std::max(box.bottom, row);
            box.right = std::max(box.right, column);
        }
    }
    return {box.top + 1, box.left + 1, box.bottom - 1, box.right - 1};
}

struct GrowthCase {
    Rectangle window;
    // The interiors in the order they are shown, ending with the window itself.
    std::vector<Rectangle> frames;
};

void PrintTo(const GrowthCase& c, std::ostream* out) {
    *out << "window " << c.window;
}

class Growth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(Growth, OpensFromTheCentreWithAPauseAfterEveryFrame) {
    const GrowthCase c = GetParam();
    Screen screen;
    ScriptedDisplay display;
    WindowArguments window = editorWindow(static_cast<std::int16_t>(c.window.top),
                                          static_cast<std::int16_t>(c.window.left),
                                          static_cast<std::int16_t>(c.window.bottom),
                                          static_cast<std::int16_t>(c.window.right), 15, "");
    window.growth = 3;
    drawWindow(screen, &display, window);
    std::vector<Rectangle> frames;
    for (const auto& pause : display.pauses()) {
        // Four passes is the pause that goes with the growth of 3 set above; another growth would
        // need its own figure here.
        EXPECT_EQ(pause.duration, kRetracePass * 4);
        frames.push_back(interiorOf(pause.cells));
    }
    EXPECT_EQ(frames, c.frames);
    ASSERT_FALSE(display.pauses().empty());
    // The last pause already shows the finished window, so nothing may be drawn after it. The
    // check before it matters because back() on an empty list is undefined.
    EXPECT_EQ(display.pauses().back().cells, screen.cells);
}

// Three rows by 78 columns open in two frames: the rows are there at once and the columns grow by
// 13 on either side. Ten by ten starts as two by two and gains a cell on each side, five frames in
// all. Twenty by four gains five rows and one column on each side, and a single cell opens in one
// frame.
INSTANTIATE_TEST_SUITE_P(
    Examples, Growth,
    ::testing::Values(
        GrowthCase{{2, 2, 4, 79}, {{2, 15, 4, 66}, {2, 2, 4, 79}}},
        GrowthCase{
            {5, 10, 14, 19},
            {{9, 14, 10, 15}, {8, 13, 11, 16}, {7, 12, 12, 17}, {6, 11, 13, 18}, {5, 10, 14, 19}}},
        GrowthCase{{3, 10, 22, 13}, {{8, 11, 17, 12}, {3, 10, 22, 13}}},
        GrowthCase{{10, 10, 10, 10}, {{10, 10, 10, 10}}}),
    [](const auto& test) {
        const Rectangle& w = test.param.window;
        return "Rows" + test_names::spelled(w.top) + "To" + test_names::spelled(w.bottom) +
               "Columns" + test_names::spelled(w.left) + "To" + test_names::spelled(w.right);
    });

// Title and shadow are set so that these are compared between the two ways of drawing as well.
// Both windows use the same display, so the checks at the end cover both: neither may pause or
// present.
TEST(NegativeGrowth, EndsOnTheSameScreenWithoutPauses) {
    Screen still, grown;
    ScriptedDisplay display;
    WindowArguments window = editorWindow(5, 10, 14, 30, 15, "Grow");
    window.shadow = -2;
    drawWindow(still, &display, window);
    window.growth = -1;
    drawWindow(grown, &display, window);
    EXPECT_EQ(grown.cells, still.cells);
    EXPECT_TRUE(display.pauses().empty());
    EXPECT_EQ(display.presentCount(), 0);
}

// The cursor starts outside the window, and growth is switched on so that the display has a screen
// to show; the cursor row must be right there too, not only in the final screen.
TEST(Cursor, StaysWhereItWas) {
    Screen screen;
    screen.cursorRow = 17;
    screen.cursorColumn = 33;
    ScriptedDisplay display;
    WindowArguments window = editorWindow(5, 10, 14, 30, 15, "Grow");
    window.growth = 1;
    drawWindow(screen, &display, window);
    EXPECT_EQ(screen.cursorRow, 17);
    EXPECT_EQ(screen.cursorColumn, 33);
    EXPECT_EQ(display.shown().cursorRow, 17);
}

// The title is fitted to the width asked for, not to what is visible. The frame starts in column
// 74, so the seven columns left hold the corner, "[Cut]" and one piece of edge; the right side is
// lost.
TEST(OffTheScreen, AWindowPastTheEdgesIsCutAtTheGrid) {
    Screen screen;
    WindowArguments window = editorWindow(20, 75, 30, 85, 15, "Cut");
    window.shadow = 0x70;
    drawWindow(screen, nullptr, window);
    EXPECT_EQ(picture(screen.cells, 19, 19, 74, 80), "╔[Cut]═\n");
    // Nothing wrapped round into the next row.
    EXPECT_EQ(screen.at(20, 1), (Cell{' ', 7}));
    // In a grid stored row after row, column 81 of one row is column 1 of the next, so an
    // unclipped write would turn up here.
    EXPECT_EQ(screen.at(21, 1), (Cell{' ', 7}));
    // The left shadow starts in column 72 and is still drawn on row 25, although the window's
    // lower edge lies far below the screen.
    EXPECT_EQ(screen.at(25, 72), (Cell{0xB0, 0x70}));

    // Here the frame spans rows -1 to 4 and columns -6 to 3, so the top edge with its title is
    // lost. The right edge in column 3 and the lower right corner still appear in their places,
    // and column 4 is untouched.
    Screen left;
    drawWindow(left, nullptr, editorWindow(0, -5, 3, 2, 15, "Left"));
    EXPECT_EQ(left.at(1, 1), (Cell{' ', 15}));
    EXPECT_EQ(left.at(1, 3).character, 0xBA);
    EXPECT_EQ(left.at(4, 3).character, 0xBC);
    EXPECT_EQ(left.at(4, 4), (Cell{' ', 7}));
}

}  // namespace
