/*
 * Feeds scripted keys to a LineInput and checks the line it returns against what it left behind:
 * the echoed cells, the cursor, the bells and how often the display was shown. Keys are queued on
 * the display before the read that takes them. A script that runs out in the middle of a line
 * throws ScriptEnded, which lets a test look at an unfinished edit. Breaks and terminating signals
 * come out as ProgramEnded with an exit status. A table covers edits within one row, and separate
 * tests cover wrapping, scrolling, the length limit, the help, questions asked again and polling.
 */
#include "screen/line_input.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <variant>
#include <vector>

#include "support/screen_picture.h"
#include "support/scripted_display.h"

namespace {

// The order of the members matters: console is given the screen and the address of the display,
// and input is given the console, so each must be declared after what it uses.
struct Typing : ::testing::Test {
    Screen screen;
    ScriptedDisplay display;
    Console console{screen, &display};
    LineInput input{console};

    // Reads one line with an empty prompt from row 5, column 1.
    std::string read() {
        console.setCursor(5, 1);
        return input.readLine("");
    }
};

TEST_F(Typing, ReadLineKeepsTheAnswerCharacterForCharacter) {
    const std::string answer = "  a, \"quoted\" b  ";
    display.line(answer);
    console.setCursor(3, 6);
    EXPECT_EQ(input.readLine("-> "), answer);
    // The prompt fills columns 6 to 8, so the 17 characters of the answer stand in columns 9 to
    // 25, outer blanks and quotes included.
    EXPECT_EQ(screen.text(3, 6, 8 + static_cast<int>(answer.size())), "-> " + answer);
    EXPECT_EQ(console.row(), 4);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(Typing, EchoesInTheCurrentColours) {
    console.setColors(14, 1);
    display.line("ok");
    read();
    // The attribute holds the background in its high four bits and the foreground in the low four:
    // 1 and 14 give 0x1E.
    EXPECT_EQ(screen.at(5, 1), (Cell{'o', 0x1E}));
    EXPECT_EQ(screen.at(5, 2), (Cell{'k', 0x1E}));
}

TEST_F(Typing, AnEmptyLineIsEmpty) {
    display.enter();
    EXPECT_EQ(read(), "");
    EXPECT_EQ(console.row(), 6);
}

// One row of the editing table. A row that leaves out bells expects silence, so a key that rings
// without need fails it too.
struct EditCase {
    const char* name;
    std::vector<Key> keys;  // Enter follows
    std::string result;
    int bells = 0;
};

// The cast matters where char is signed: '\x82' is -126 there and becomes 0x82 again.
Key byte(char c) {
    return Key::byte(static_cast<std::uint8_t>(c));
}
Key scanKey(std::uint8_t code) {
    return Key::scanCode(code);
}

// Flattens texts and single keys into one script: {"ab", kLeft} gives three keys. A text stops at
// its terminating zero, so a zero byte can't be given inside one.
std::vector<Key> keysOf(std::initializer_list<std::variant<const char*, Key>> parts) {
    std::vector<Key> keys;
    for (const auto& part : parts) {
        if (const auto* text = std::get_if<const char*>(&part)) {
            for (const char* c = *text; *c; ++c) keys.push_back(byte(*c));
        } else {
            keys.push_back(std::get<Key>(part));
        }
    }
    return keys;
}

// Backspace and Tab arrive as character bytes, as typed text does; the other editing keys are scan
// codes.
const Key kLeft = scanKey(scan::kLeft), kRight = scanKey(scan::kRight),
          kHome = scanKey(scan::kHome), kEnd = scanKey(scan::kEnd),
          kInsert = scanKey(scan::kInsert), kDelete = scanKey(scan::kDelete),
          kWordLeft = scanKey(scan::kCtrlLeft), kWordRight = scanKey(scan::kCtrlRight),
          kCutToEnd = scanKey(scan::kCtrlEnd), kBackspace = byte('\b'), kTab = byte('\t');

// GoogleTest finds this through the namespace of EditCase and prints the case by name; otherwise
// it would dump the bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// Only the parameter interface is added, because TestWithParam has a Test base of its own, which
// would clash with the one Typing brings.
class Editing : public Typing, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Editing, GivesTheLineAndKeepsItsEchoRight) {
    const EditCase& c = GetParam();
    for (const Key& k : c.keys) display.key(k);
    display.enter();
    const std::string line = read();
    EXPECT_EQ(line, c.result);
    // The echo shows the line and blanks wherever characters were removed.
    const std::string shown = screen.text(5, 1, 40);
    // Comparing all 40 columns catches characters left over after a removal: "ab" must be followed
    // by 38 blanks. A result longer than 40 would wrap the unsigned difference to a huge count, so
    // table rows must stay shorter.
    EXPECT_EQ(shown, c.result + std::string(40 - c.result.size(), ' '));
    EXPECT_EQ(display.bells(), c.bells);
}

// In WordLeft the cursor goes from the end, offset 14, to 9 and then to 4, so the inserted X lands
// before "two". In TabToTheNextEighth the tab at offset 2 writes six blanks and c lands at offset
// 8; on offset 8 a tab writes eight. In MovingEndsInsert the second Left turns insert off, so X
// replaces c. Keys that stop at either end of the line are expected to be silent, while a line
// feed rings and does not end the line. The names become test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(
        EditCase{"Overtype", keysOf({"abc", kLeft, kLeft, "X"}), "aXc"},
        EditCase{"OvertypePastTheEnd", keysOf({"abc", kLeft, "XYZ"}), "abXYZ"},
        EditCase{"InsertAtHome", keysOf({"abc", kHome, kInsert, "XY"}), "XYabc"},
        EditCase{"InsertTwiceIsOvertype", keysOf({"abc", kHome, kInsert, kInsert, "X"}), "Xbc"},
        EditCase{"MovingEndsInsert", keysOf({"abcd", kLeft, kInsert, kLeft, "X"}), "abXd"},
        EditCase{"RightMoves", keysOf({"abc", kHome, kRight, "X"}), "aXc"},
        EditCase{"RightStopsAtTheEnd", keysOf({"ab", kRight, kRight, "c"}), "abc"},
        EditCase{"LeftStopsAtTheStart", keysOf({"ab", kHome, kLeft, "X"}), "Xb"},
        EditCase{"EndGoesToTheEnd", keysOf({"abc", kHome, kEnd, "d"}), "abcd"},
        EditCase{"Backspace", keysOf({"abcdef", kBackspace, kBackspace}), "abcd"},
        EditCase{"BackspaceInside", keysOf({"abcdef", kLeft, kLeft, kBackspace}), "abcef"},
        EditCase{"BackspaceAtTheStart", keysOf({"ab", kHome, kBackspace}), "ab"},
        EditCase{"Delete", keysOf({"abcdef", kHome, kDelete, kDelete}), "cdef"},
        EditCase{"DeleteAtTheEnd", keysOf({"abc", kDelete}), "abc"},
        EditCase{"CutToEnd", keysOf({"abcdef", kHome, kRight, kRight, kCutToEnd}), "ab"},
        EditCase{"WordLeft", keysOf({"one two  three", kWordLeft, kWordLeft, kInsert, "X"}),
                 "one Xtwo  three"},
        EditCase{"WordLeftFromInsideAWord", keysOf({"one two", kLeft, kWordLeft, "T"}), "one Two"},
        EditCase{"WordRight", keysOf({"one, two", kHome, kWordRight, kInsert, "X"}), "one, Xtwo"},
        EditCase{"WordRightToTheEnd", keysOf({"a b", kHome, kWordRight, kWordRight, "c"}), "a bc"},
        EditCase{"WordsAreLettersAndDigits", keysOf({"a1-b2", kWordLeft, "X"}), "a1-X2"},
        EditCase{"TabToTheNextEighth", keysOf({"ab", kTab, "c"}), "ab      c"},
        EditCase{"TabOnAnEighth", keysOf({"abcdefgh", kTab, "i"}), "abcdefgh        i"},
        EditCase{"TabInserts", keysOf({"abc", kHome, kInsert, kTab}), "        abc"},
        EditCase{"ControlKeysRing", keysOf({"a", byte('\x01'), byte('\x02'), byte('\n'), "b"}),
                 "ab", 3},
        EditCase{"EscapeClearsTheLine", keysOf({"abc", kLeft, byte('\x1b'), "d"}), "d"},
        EditCase{"CtrlLChangesNothing", keysOf({"ab", byte('\x0c'), kLeft, "X"}), "aX"},
        EditCase{"UnknownScanCodesRing", keysOf({"a", scanKey(scan::kF1), scanKey(scan::kUp), "b"}),
                 "ab", 2},
        EditCase{"UnmappableRings", keysOf({"a", Key{Key::Kind::Unmappable, 0}, "b"}), "ab", 1},
        EditCase{"KeysThePcLackedRing", keysOf({"a", Key::foreign(), Key::foreign(), "b"}), "ab",
                 2},
        EditCase{"AltKeysRing", keysOf({"a", scanKey(scan::kAltQ), scanKey(scan::kAltF12), "b"}),
                 "ab", 2},
        EditCase{"ModifiedFunctionKeysRing",
                 keysOf({"a", scanKey(scan::kF11), scanKey(scan::kShiftF1),
                         scanKey(scan::kCtrlHome), scanKey(scan::kCtrlDelete), "b"}),
                 "ab", 4},
        EditCase{"HighBytesAreCharacters", keysOf({"\x82\xB0\x7F"}), "\x82\xB0\x7F"}),
    [](const auto& param) { return std::string(param.param.name); });

// Redrawing is an action of its own: one redraw, no bell, and the character typed after it joins
// the line as if nothing had come between.
TEST_F(Typing, CtrlLSendsTheScreenAgainAndNothingElse) {
    display.type("ab").key(byte('\x0c')).type("c").enter();
    EXPECT_EQ(read(), "abc");
    EXPECT_EQ(display.redraws(), 1);
    EXPECT_EQ(display.bells(), 0);
}

// F1 shows the help over the screen; the key that closes it is not typed,
// and every cell, the colours and the place of the echo come back.
TEST_F(Typing, TheHelpIsTakenAwayWithEveryCellAsItWas) {
    CellGrid under{};
    int presentsWithHelp = 0;
    input.setHelp([&] {
        under = screen.cells;
        console.setColors(14, 1);
        console.setCursor(2, 1);
        console.printText("HELP TEXT");
        screen.at(25, 80) = Cell{'#', 0x4F};
        presentsWithHelp = display.presentCount();
    });
    console.setColors(11, 0);
    // The x closes the help and is swallowed, so only a, b and c reach the line.
    display.type("ab").scan(scan::kF1).type("x").type("c").enter();
    EXPECT_EQ(read(), "abc");
    EXPECT_EQ(display.bells(), 0);
    // Three waits follow the help, for x, c and Enter, and each shows the screen once. A larger
    // difference would mean an additional showing, a smaller one that the help was not shown
    // before x was read.
    EXPECT_EQ(presentsWithHelp, display.presentCount() - 3) << "shown before the closing key";
    // What the help wrote is gone; the echo went on where it was.
    EXPECT_EQ(screen.rowText(2), std::string(80, ' '));
    EXPECT_EQ(screen.at(25, 80), under[cellIndex(25, 80)]);
    EXPECT_EQ(screen.text(5, 1, 4), "abc ");
    // Colour 11 on 0 gives 0x0B; had the help's colours stayed in force, the c would carry 0x1E.
    EXPECT_EQ(screen.at(5, 3), (Cell{'c', 0x0B}));
}

TEST_F(Typing, ABreakWhileTheHelpIsShownEndsOnTheScreenUnderIt) {
    input.setHelp([&] {
        console.setCursor(2, 1);
        console.printText("HELP TEXT");
    });
    // The signal arrives where the closing key would have been read, while the help still covers
    // the screen.
    display.type("ab").scan(scan::kF1).terminate(SIGTERM);
    try {
        read();
        FAIL() << "the signal did not end the program";
    } catch (const ProgramEnded& ended) {
        // SIGTERM is 15, so the status is 143.
        EXPECT_EQ(ended.status, 128 + SIGTERM);
    }
    EXPECT_EQ(screen.rowText(2), std::string(80, ' '));
    // Where a break without the help would have left it.
    EXPECT_EQ(display.shownRow(5).substr(0, 10), "ab*Break* ");
}

// The 256th x is refused with a bell and the line keeps the first 255; Enter still ends it.
TEST_F(Typing, TheLineHoldsAtMost255Characters) {
    display.type(std::string(256, 'x')).enter();
    EXPECT_EQ(read(), std::string(255, 'x'));
    EXPECT_EQ(display.bells(), 1);
}

// With 255 characters in the line, the inserted i rings and so does the Tab at the end, which
// makes two bells. Home has ended insert mode by the time o is typed, so o replaces the first x
// and the length stays at 255.
TEST_F(Typing, AFullLineRefusesInsertAndTabButTakesOvertype) {
    display.type(std::string(255, 'x')).key(kHome).key(kInsert).type("i");
    display.key(kEnd).key(kTab).key(kHome).type("o").enter();
    EXPECT_EQ(read(), "o" + std::string(254, 'x'));
    EXPECT_EQ(display.bells(), 2);
}

// From offset 250 the next tab stop is 256, one past the limit of 255. No blanks are put in up to
// the limit, so y follows the last x directly.
TEST_F(Typing, ATabThatWouldPassTheLimitIsRefusedWhole) {
    display.type(std::string(250, 'x')).key(kTab).type("y").enter();
    EXPECT_EQ(read(), std::string(250, 'x') + "y");
    EXPECT_EQ(display.bells(), 1);
}

TEST_F(Typing, TheCursorStandsWhereTheNextKeyActsAndShowsTheMode) {
    display.type("abc");
    console.setCursor(3, 1);
    // No Enter is queued, so the read stops with ScriptEnded while waiting for a fourth key. The
    // prompt takes columns 1 to 5 and abc 6 to 8, which leaves the cursor in column 9.
    EXPECT_THROW(input.readLine("Name "), ScriptEnded);
    EXPECT_EQ(display.shown().cursorRow, 3);
    EXPECT_EQ(display.shown().cursorColumn, 9);
    EXPECT_EQ(display.shown().shape, CursorShape::Underline);
    EXPECT_EQ(display.shownRow(3).substr(0, 9), "Name abc ");

    display.key(kInsert);
    console.setCursor(4, 1);
    EXPECT_THROW(input.readLine(""), ScriptEnded);
    EXPECT_EQ(display.shown().shape, CursorShape::Block);

    // Left can't move in an empty line, yet it still ends insert mode: the shape returns to the
    // underline and the column stays 1.
    display.key(kInsert).key(kLeft);
    console.setCursor(6, 1);
    EXPECT_THROW(input.readLine(""), ScriptEnded);
    EXPECT_EQ(display.shown().shape, CursorShape::Underline);
    EXPECT_EQ(display.shown().cursorColumn, 1);
}

TEST_F(Typing, EveryReadStartsInOvertype) {
    // The first read ends with insert still on. Had that carried over, the second would give
    // "Xabc" instead of "Xbc".
    display.key(kInsert).line("a");
    console.setCursor(3, 1);
    input.readLine("");
    display.type("abc").key(kHome).type("X").enter();
    EXPECT_EQ(read(), "Xbc");
    EXPECT_EQ(screen.cursorShape, CursorShape::Underline);
}

// Eighty characters fill row 5 exactly. The wrap and the Enter must count as one line end, or the
// cursor would stand in row 7.
TEST_F(Typing, AFullRowThenEnterMovesDownOneRowOnly) {
    display.line(std::string(80, 'r'));
    read();
    EXPECT_EQ(console.row(), 6);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(Typing, APromptEndingInColumn80PutsTheAnswerOnTheNextRow) {
    console.setCursor(7, 1);
    display.line("ab");
    input.readLine(std::string(80, 'p'));
    EXPECT_EQ(screen.text(7, 79, 80), "pp");
    EXPECT_EQ(screen.text(8, 1, 3), "ab ");
    EXPECT_EQ(console.row(), 9);

    // With an empty answer, the full prompt row and the Enter also make a single line end, from
    // row 10 to 11.
    console.setCursor(10, 1);
    display.enter();
    input.readLine(std::string(80, 'q'));
    EXPECT_EQ(console.row(), 11);
}

TEST_F(Typing, InsertingAcrossTheRowEndShiftsTheNextRow) {
    // Before the insert, b stands in column 80 of row 5 and c in column 1 of row 6. The X pushes b
    // over the row end, so row 6 must be drawn again as "bc".
    display.type(std::string(79, 'a') + "bc").key(kHome).key(kInsert).type("X").enter();
    const std::string line = read();
    EXPECT_EQ(line, "X" + std::string(79, 'a') + "bc");
    EXPECT_EQ(screen.rowText(5), "X" + std::string(79, 'a'));
    EXPECT_EQ(screen.text(6, 1, 3), "bc ");
    EXPECT_EQ(console.row(), 7);
}

TEST_F(Typing, DeletingAcrossTheRowEndBlanksTheLastCell) {
    display.type(std::string(81, 'a')).key(kHome).key(kDelete).enter();
    EXPECT_EQ(read(), std::string(80, 'a'));
    EXPECT_EQ(screen.rowText(5), std::string(80, 'a'));
    // The 81st character stood here; after the delete the line is one shorter and its old last
    // cell has to be cleared.
    EXPECT_EQ(screen.at(6, 1).character, ' ');
    // The line now ends at column 80 of row 5: one line end reaches row 6.
    EXPECT_EQ(console.row(), 6);
}

TEST_F(Typing, AnAnswerPastRow24ScrollsAndKeepsEditingRight) {
    // A marker in row 25, which must stay put while rows 1 to 24 scroll.
    screen.at(25, 1) = Cell{'Z', 0x4F};
    console.setCursor(1, 1);
    console.printText("top");
    console.setCursor(24, 1);
    display.type(std::string(100, 'a')).key(kHome).key(kInsert).type("X").key(kEnd);
    display.key(kBackspace).enter();
    // Backspace removes one a, so 100 characters remain. With the prompt they take 102 cells: 80
    // in the first row and 22 in the second. Both scrolls together move the prompt from row 24 to
    // row 22.
    EXPECT_EQ(input.readLine("> "), "X" + std::string(99, 'a'));
    // One scroll for the answer, one for the line end after it.
    EXPECT_EQ(screen.rowText(22), "> X" + std::string(77, 'a'));
    EXPECT_EQ(screen.rowText(23), std::string(22, 'a') + std::string(58, ' '));
    EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
    EXPECT_EQ(screen.text(1, 1, 3), "   ");
    EXPECT_EQ(screen.at(25, 1), (Cell{'Z', 0x4F}));
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(Typing, EachWaitShowsTheScreenFirst) {
    display.line("ab");
    read();
    // One showing before each of a, b and Enter. The last one precedes Enter, so it has the cursor
    // in column 3, behind the echo, and not on the next row.
    EXPECT_EQ(display.presentCount(), 3);
    EXPECT_EQ(display.shownRow(5).substr(0, 2), "ab");
    EXPECT_EQ(display.shown().cursorColumn, 3);
}

struct Asking : Typing {};

TEST_F(Asking, AskItemWritesThePromptAndAQuestionMark) {
    display.line("  abc  ");
    console.setCursor(10, 6);
    EXPECT_EQ(input.askItem("Is Door a PPE (y/N) "), "abc");
    // The 20 characters of the prompt end in column 25, the question mark and its blank take 26
    // and 27, and the answer starts in 28. The echo keeps the outer blanks that the returned item
    // has lost.
    EXPECT_EQ(screen.text(10, 6, 34), "Is Door a PPE (y/N) ?   abc  ");
    EXPECT_EQ(console.row(), 11);
    EXPECT_EQ(console.column(), 1);
}

TEST_F(Asking, AnEmptyPromptShowsOnlyTheQuestionMark) {
    display.line("x");
    console.setCursor(10, 20);
    input.askItem("");
    EXPECT_EQ(screen.text(10, 20, 22), "? x");
}

// The comma makes the first answer unacceptable. The second question starts in column 1, though
// the first began in column 6, because it follows the line end after the message.
TEST_F(Asking, ARejectedItemIsAskedAgainAfterRedoFromStart) {
    display.line("a,b").line("ok");
    console.setCursor(10, 6);
    EXPECT_EQ(input.askItem("Cmd "), "ok");
    EXPECT_EQ(screen.text(10, 6, 14), "Cmd ? a,b");
    EXPECT_EQ(screen.text(11, 1, 16), "Redo from start ");
    EXPECT_EQ(screen.text(12, 1, 9), "Cmd ? ok ");
    EXPECT_EQ(console.row(), 13);
    EXPECT_EQ(console.column(), 1);
}

// The message lands on row 24 and its line end scrolls once; the Enter after the second answer
// scrolls again. The first question therefore moves from row 23 to 21.
TEST_F(Asking, RedoFromStartOnRow24ScrollsTheScreen) {
    console.setCursor(23, 2);
    display.line("1,2").line("3");
    EXPECT_EQ(input.askItem("Delete "), "3");
    EXPECT_EQ(screen.text(21, 2, 13), "Delete ? 1,2");
    EXPECT_EQ(screen.text(22, 1, 15), "Redo from start");
    EXPECT_EQ(screen.text(23, 1, 10), "Delete ? 3");
    EXPECT_EQ(console.row(), 24);
}

TEST_F(Asking, AskNumberReadsTheNumber) {
    // Blanks inside a number are skipped, so this reads as 12 and not as 1.
    display.line(" 1 2 ");
    console.setCursor(4, 1);
    EXPECT_EQ(input.askNumber("Number "), 12.0F);
}

TEST_F(Asking, LettersAfterANumberAreAskedAgain) {
    // An empty answer is accepted as 0, while "12ab" is not cut down to 12 but asked again.
    display.line("12ab").line("");
    console.setCursor(4, 1);
    EXPECT_EQ(input.askNumber(""), 0.0F);
    EXPECT_EQ(screen.text(5, 1, 15), "Redo from start");
    EXPECT_EQ(screen.text(6, 1, 3), "?  ");
}

// 1E39 is well formed but above the largest single, about 3.4E38, so a line with Overflow comes
// before the usual message.
TEST_F(Asking, ANumberBeyondSingleRangeOverflows) {
    display.line("1E39").line("5");
    console.setCursor(10, 1);
    EXPECT_EQ(input.askNumber("N"), 5.0F);
    EXPECT_EQ(screen.text(10, 1, 7), "N? 1E39");
    EXPECT_EQ(screen.text(11, 1, 9), "Overflow ");
    EXPECT_EQ(screen.text(12, 1, 16), "Redo from start ");
    EXPECT_EQ(screen.text(13, 1, 5), "N? 5 ");
}

// A console with a null display has no keys to wait for: each question is still written and ends
// its line, which takes the cursor from row 3 to 5, and polling returns at once.
TEST_F(Asking, WithoutADisplayAnswersAreEmpty) {
    Screen plain;
    Console quiet(plain, nullptr);
    LineInput noKeyboard(quiet);
    quiet.setCursor(3, 1);
    EXPECT_EQ(noKeyboard.askItem("Q"), "");
    EXPECT_EQ(noKeyboard.askNumber("N"), 0.0F);
    EXPECT_EQ(noKeyboard.pollKey(), std::nullopt);
    EXPECT_EQ(plain.text(3, 1, 3), "Q? ");
    EXPECT_EQ(quiet.row(), 5);
}

struct Breaking : Typing {};

TEST_F(Breaking, CtrlCEndsTheProgramWithBreakAtTheCursor) {
    // The keys queued behind the break must be dropped, not read as part of the answer; keysLeft
    // shows that none remain.
    display.type("ab").breakKey().type("zz").enter();
    console.setCursor(8, 1);
    try {
        input.askItem("Q ");
        FAIL() << "the break did not end the program";
    } catch (const ProgramEnded& ended) {
        // 130 is 128 plus 2, the number of SIGINT.
        EXPECT_EQ(ended.status, 130);
    }
    EXPECT_EQ(screen.text(8, 1, 13), "Q ? ab*Break*");
    EXPECT_EQ(display.keysLeft(), 0u);
    EXPECT_EQ(display.shownRow(8).substr(0, 13), "Q ? ab*Break*");
    EXPECT_EQ(display.shown().cursorRow, 9);
    EXPECT_EQ(display.shown().cursorColumn, 1);
}

TEST_F(Breaking, ATerminatingSignalEndsWithItsStatus) {
    // Each round reads from row 5 again and overwrites the text of the last one. The statuses are
    // 129, 131 and 143.
    for (const int signal : {1, 3, 15}) {
        display.type("x").terminate(signal);
        try {
            read();
            FAIL() << "signal " << signal << " did not end the program";
        } catch (const ProgramEnded& ended) {
            EXPECT_EQ(ended.status, 128 + signal);
        }
        EXPECT_EQ(screen.text(5, 1, 8), "x*Break*");
    }
}

struct Polling : Typing {};

// The cell is changed directly on the screen, so it reaches the display only because polling shows
// the screen even when no key is waiting.
TEST_F(Polling, GivesNothingWhenNoKeyIsWaitingAndShowsTheScreen) {
    screen.at(2, 2).character = 'P';
    EXPECT_EQ(input.pollKey(), std::nullopt);
    EXPECT_EQ(display.presentCount(), 1);
    EXPECT_EQ(display.shown().cells[cellIndex(2, 2)].character, 'P');
}

TEST_F(Polling, GivesTheKeysInTheOrderTheyCame) {
    // Polling hands keys over unedited: F1 opens no help, Delete removes nothing and Enter is
    // plain byte 13.
    display.type("a").scan(scan::kF1).scan(scan::kDelete).type("\r");
    EXPECT_EQ(input.pollKey(), Key::byte('a'));
    EXPECT_EQ(input.pollKey(), Key::scanCode(scan::kF1));
    EXPECT_EQ(input.pollKey(), Key::scanCode(scan::kDelete));
    EXPECT_EQ(input.pollKey(), Key::byte('\r'));
    EXPECT_EQ(input.pollKey(), std::nullopt);
    EXPECT_EQ(screen.rowText(1), std::string(80, ' '));  // nothing is echoed
}

// Any key ends a wait for a key: one the PC did not have, or a character
// code page 437 cannot hold, too.
TEST_F(Polling, AKeyThePcLackedIsAKeyAsWell) {
    display.key(Key::foreign()).unmappable();
    EXPECT_EQ(input.pollKey(), Key::foreign());
    EXPECT_EQ(input.pollKey(), (Key{Key::Kind::Unmappable, 0}));
    EXPECT_EQ(input.pollKey(), std::nullopt);
    EXPECT_EQ(display.bells(), 0);
}

TEST_F(Polling, ABreakEndsTheProgram) {
    display.breakKey();
    // The inner handler checks the status and throws again, because EXPECT_THROW needs to see the
    // exception itself; without the rethrow it would report that nothing was thrown.
    EXPECT_THROW(
        {
            try {
                input.pollKey();
            } catch (const ProgramEnded& ended) {
                EXPECT_EQ(ended.status, 130);
                throw;
            }
        },
        ProgramEnded);
}

}  // namespace
