/*
 * Exercises how printed text lands on a screen of 25 rows by 80 columns, both counted from 1:
 * where it wraps, when it scrolls and which attribute its cells get. No display is attached, so
 * the results are read from the cells and the cursor. A recording listener then checks the events
 * the console sends, and serves to compare text written in one run with the same text written a
 * character at a time.
 */
#include "screen/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_picture.h"

namespace {

struct ConsoleFixture : ::testing::Test {
    // The console is built on the screen, so the screen has to be declared first.
    Screen screen;
    Console console{screen, nullptr};
};

TEST_F(ConsoleFixture, StartsAtTheTopLeftInLightGrey) {
    EXPECT_EQ(console.row(), 1);
    EXPECT_EQ(console.column(), 1);
    EXPECT_EQ(console.attribute(), 7);
}

TEST_F(ConsoleFixture, ComposesTheAttributeFromItsColours) {
    struct Case {
        int foreground, background, attribute;
    };
    // The attribute is the low four bits of the foreground, plus 16 times the low three bits of
    // the background, plus 128 for a foreground of 16 or more. 26 on 0 gives 10 + 128 = 0x8A, 7 on
    // 9 counts as 7 on 1 and gives 0x17, and 30 on 7 gives 14 + 0x70 + 0x80 = 0xFE.
    for (const Case c : {Case{15, 0, 15}, Case{14, 1, 0x1E}, Case{26, 0, 0x8A}, Case{31, 0, 0x8F},
                         Case{7, 9, 0x17}, Case{30, 7, 0xFE}}) {
        console.setColors(c.foreground, c.background);
        EXPECT_EQ(console.attribute(), c.attribute) << c.foreground << " on " << c.background;
    }
}

TEST_F(ConsoleFixture, TextThatDoesNotFitStartsOnTheNextRow) {
    console.setCursor(5, 75);
    // Six columns are left on the row, too few for ten characters, so the text moves down whole
    // instead of being split.
    console.printText("0123456789");
    EXPECT_EQ(screen.text(6, 1, 10), "0123456789");
    EXPECT_EQ(screen.text(5, 75, 80), "      ");

    console.setCursor(8, 75);
    console.printText("abcdef");
    EXPECT_EQ(screen.text(8, 75, 80), "abcdef");
    EXPECT_EQ(console.row(), 8);
    // Column 81 means that the row is full and the move to the next one is still pending.
    EXPECT_EQ(console.column(), 81);
}

TEST_F(ConsoleFixture, TextLongerThanARowWrapsFromColumnOne) {
    console.setCursor(3, 1);
    // The text starts in column 1 and is longer than any row, so it is split: 80 characters here
    // and 5 on row 4.
    console.printText(std::string(85, 'x'));
    EXPECT_EQ(screen.text(3, 1, 80), std::string(80, 'x'));
    EXPECT_EQ(screen.text(4, 1, 6), "xxxxx ");
    EXPECT_EQ(console.row(), 4);
    EXPECT_EQ(console.column(), 6);
}

TEST_F(ConsoleFixture, AFullRowThenALineEndMovesDownOneRowOnly) {
    console.setCursor(2, 1);
    console.printText(std::string(80, 'y'));
    // The pending wrap and the line end must count as one move, or a blank row would follow each
    // full one.
    console.printLine("");
    EXPECT_EQ(console.row(), 3);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleFixture, PrintLineOnRow24ScrollsTheTextAreaAndKeepsRow25) {
    screen.at(25, 1) = Cell{'Z', 0x1F};
    console.setCursor(1, 1);
    console.printText("top");
    console.setCursor(24, 1);
    console.setColors(7, 1);
    console.printLine("bottom");
    // The line end on row 24 moves the text area up by one: "bottom" goes to row 23, "top" is
    // lost, and the new row 24 is blank in the current colours, 0x17 for 7 on 1. The cursor stays
    // on row 24.
    EXPECT_EQ(screen.text(23, 1, 6), "bottom");
    EXPECT_EQ(screen.at(24, 1), (Cell{' ', 0x17}));
    EXPECT_EQ(screen.text(1, 1, 3), "   ");
    EXPECT_EQ(screen.at(25, 1), (Cell{'Z', 0x1F}));
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleFixture, ClearScreenFillsRows1To24InTheCurrentBackground) {
    screen.at(25, 40) = Cell{'k', 0x4E};
    console.setCursor(10, 10);
    console.setColors(14, 1);
    console.clearScreen();
    EXPECT_EQ(screen.at(1, 1), (Cell{' ', 0x1E}));
    EXPECT_EQ(screen.at(24, 80), (Cell{' ', 0x1E}));
    EXPECT_EQ(screen.at(25, 40), (Cell{'k', 0x4E}));
    EXPECT_EQ(console.row(), 1);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(ConsoleFixture, SetCursorColumnStaysOnTheRow) {
    console.setCursor(9, 40);
    console.setCursorColumn(6);
    console.printText("x");
    EXPECT_EQ(screen.at(9, 6).character, 'x');
}

TEST_F(ConsoleFixture, ControlCharactersInRawWritingAct) {
    console.setCursor(4, 1);
    // In raw writing a carriage return goes to the start of the next row. writeCharacter below
    // puts the same byte into a cell as a picture, in column 3 after "cd".
    console.writeRaw("ab\rcd");
    EXPECT_EQ(screen.text(4, 1, 3), "ab ");
    EXPECT_EQ(screen.text(5, 1, 2), "cd");
    console.writeCharacter('\r');
    EXPECT_EQ(screen.at(5, 3).character, '\r');
}

TEST_F(ConsoleFixture, WritesEachCellInTheCurrentAttribute) {
    console.setColors(12, 0);
    console.printText("A");
    console.setColors(15, 0);
    console.printText("B");
    EXPECT_EQ(screen.at(1, 1), (Cell{'A', 12}));
    EXPECT_EQ(screen.at(1, 2), (Cell{'B', 15}));
    EXPECT_EQ(screen.cursorColumn, 3);
}

// The stream presenter follows the console through these events.
struct RecordingListener : ConsoleListener {
    std::vector<std::string> events;
    void cleared(std::uint8_t attribute) override {
        events.push_back("clear " + std::to_string(attribute));
    }
    void cursorPlaced(int row, int column) override {
        events.push_back("at " + std::to_string(row) + "," + std::to_string(column));
    }
    // The attribute is not recorded, so comparing events says nothing about colours. The cells
    // have to show those.
    void characterWritten(std::uint8_t c, std::uint8_t) override {
        events.push_back(std::string(1, static_cast<char>(c)));
    }
    void lineEnded() override { events.push_back("end"); }
    void bell() override { events.push_back("bell"); }
};

TEST(ConsoleListening, TellsTheListenerWhatItWrites) {
    Screen screen;
    RecordingListener listener;
    Console console(screen, nullptr, &listener);
    console.clearScreen();
    console.setCursor(10, 1);
    console.printLine("ok");
    console.writeRaw("\a");
    // Clearing and printing move the cursor without an "at" event; only setCursor sends one here.
    const std::vector<std::string> expected{"clear 7", "at 10,1", "o", "k", "end", "bell"};
    EXPECT_EQ(listener.events, expected);
}

// Text is written a row's run at a time; what the screen holds and what a
// listener is told must be what writing it a character at a time gives.
TEST(ConsoleListening, ARunIsWrittenAsItsCharactersWouldBe) {
    std::vector<std::string> cases = {
        std::string(200, 'x'),           // wraps twice, ends on a full row
        std::string(79, 'a') + "bc\rd",  // the 81st character starts a new row
        "one\atwo\r\rthree",             // a bell and line ends inside the text
        std::string(80 * 30, 'z'),       // scrolls the text area
        std::string(80, 'q') + "\r",     // a full row, then its line end
    };
    // A bell or a line end at every place of texts around the sizes that
    // are looked at several bytes at a time.
    for (const std::size_t length : {7, 8, 9, 15, 16, 17, 31, 32, 33, 47}) {
        for (std::size_t at = 0; at < length; ++at) {
            std::string text(length, 'k');
            // Even places get a bell and odd ones a line end, so length 7 gives bells at 0, 2, 4
            // and 6 and line ends at 1, 3 and 5.
            text[at] = at % 2 == 0 ? '\a' : '\r';
            cases.push_back(text);
        }
    }
    for (const std::string& text : cases) {
        for (int column : {1, 40, 80}) {
            Screen byRun;
            Screen byCharacter;
            RecordingListener runEvents;
            RecordingListener characterEvents;
            Console run(byRun, nullptr, &runEvents);
            Console single(byCharacter, nullptr, &characterEvents);
            // Starting on row 23 makes wraps and line ends reach the scrolling row soon. The three
            // columns put the first wrap at different places in the text.
            run.setCursor(23, column);
            single.setCursor(23, column);
            run.writeRaw(text);
            for (const char c : text) {
                // These two have to go through writeRaw, one byte at a time, because
                // writeCharacter would store them as pictures instead of acting on them.
                if (c == '\r' || c == '\a') {
                    single.writeRaw(std::string_view(&c, 1));
                } else {
                    single.writeCharacter(static_cast<std::uint8_t>(c));
                }
            }
            EXPECT_EQ(runEvents.events, characterEvents.events) << text.size() << " at " << column;
            EXPECT_TRUE(byRun.cells == byCharacter.cells) << text.size() << " at " << column;
            EXPECT_EQ(byRun.cursorRow, byCharacter.cursorRow);
            EXPECT_EQ(byRun.cursorColumn, byCharacter.cursorColumn);
        }
    }
}

}  // namespace
