/*
 * Runs the list view with scripted keys and checks which doors stand on the screen, where the
 * prompt is and how both are coloured. A test fills the table, queues keys and calls
 * listUntilScriptEnds, which stops when the view wants a key that is not there, so the screen is
 * seen as it stood at the last prompt. doorsListed turns that screen back into door numbers, which
 * are compared with range. The Paging tests repeat this over a table of keys and expected pages.
 * The list region scrolls, so a short page leaves doors of the page before it above.
 */
#include "editor/list_view.h"

#include "dos/text_case.h"
#include "editor_fixture.h"
#include "menu/door_menu_file.h"

namespace editor_test {
namespace {

// 67 characters with the blank at the end, so on the screen it fills columns 2 to 68 and the
// answer starts in column 69.
constexpr char kPrompt[] = "Enter A)dd, C)hange, D)elete, I)nsert, Q)uit or <ENTER> for More ? ";

struct ListView : EditorRun {
    void loadDoors(int count) {
        writeFile("vanta.cfg", menuOf(count));
        ASSERT_TRUE(loadDoorMenu(doors).ok());
    }
    // The door number shown on a row of the list region, or 0 for none.
    int doorOnRow(int r) const {
        // The number has three columns, so this reads back doors up to 999; of a larger number
        // only the last three digits are there.
        const std::string number = text(r, 2, 4);
        // The separator must be checked before std::stoi, which throws on the blanks of an empty
        // row.
        if (text(r, 5, 6) != "- ") return 0;
        return std::stoi(number);
    }
    std::vector<int> doorsListed() const {
        std::vector<int> out;
        // The region has 15 rows, one page of doors. New lines come in at row 22 and push the
        // others up, so a short list stands at the bottom and the empty rows above it are skipped.
        for (int r = 8; r <= 22; ++r) {
            if (int n = doorOnRow(r)) out.push_back(n);
        }
        return out;
    }
};

// Both ends are included; a last below the first gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

TEST_F(ListView, DrawsTheFrameTheCreditLineAndTheColumnHeader) {
    listUntilScriptEnds();
    EXPECT_EQ(picture(screen.cells, 1, 7),
              "╔[VANTA Editor by Quillon - Harrowgate - Version 1.0]══════════════════════════╗\n"
              "║                                                                              ║\n"
              "║                           VANTA written by Dravenport                        ║\n"
              "║                                                                              ║\n"
              "╚══════════════════════════════════════════════════════════════════════════════╝\n"
              "╔═════════════════════════════════════════════════════════════════════════════╗ \n"
              "║   Door / Description                          Cat  PPE   Highlight  Shortcut║ \n");
    EXPECT_EQ(picture(screen.cells, 12, 12, 79, 79), "║\n");
    EXPECT_EQ(picture(screen.cells, 25, 25, 79, 79), "╝\n");
    // The title box in white with its title in yellow, the list box in light green.
    for (const int column : {1, 2, 80}) EXPECT_EQ(attribute(1, column), cga::kWhite) << column;
    EXPECT_EQ(attribute(1, 3), cga::kYellow);
    EXPECT_EQ(attribute(5, 1), cga::kWhite);
    EXPECT_EQ(attribute(6, 1), cga::kLightGreen);
    EXPECT_EQ(attribute(12, 79), cga::kLightGreen);
    EXPECT_EQ(attribute(25, 79), cga::kLightGreen);
    EXPECT_EQ(attribute(3, 29), cga::kLightCyan);
    EXPECT_EQ(attribute(7, 5), cga::kYellow);
}

// Neither Enter nor a delete of door 1 has a door to work on, so the view just asks again.
TEST_F(ListView, AnEmptyTableAsksAtOnceAndAgainAfterAnyAnswerButQ) {
    display.type("\r");
    display.type("D\r1\r");
    listUntilScriptEnds();
    EXPECT_EQ(text(23, 2, 68), kPrompt);
    EXPECT_EQ(doorsListed(), std::vector<int>{});
    EXPECT_EQ(doors.count(), 0);
}

TEST_F(ListView, TheCommandPromptHasItsColours) {
    listUntilScriptEnds();
    EXPECT_EQ(text(23, 2, 68), kPrompt);
    // The keys to press stand out in white (15) from the light red text (12): column 8 is the A
    // and 9 its bracket, and 51 to 55 hold the word ENTER without its angle brackets.
    const struct {
        int column;
        int attribute;
    } colours[] = {{2, 12},  {8, 15},  {9, 15},  {10, 12}, {14, 15},
                   {51, 15}, {55, 15}, {56, 12}, {66, 12}, {67, 12}};
    for (const auto& c : colours) EXPECT_EQ(attribute(23, c.column), c.attribute) << c.column;
    EXPECT_EQ(screen.cursorRow, 23);
    EXPECT_EQ(screen.cursorColumn, 69);
}

TEST_F(ListView, FifteenDoorsFillAPageAndThePromptFollowsTheFifteenth) {
    loadDoors(15);
    listUntilScriptEnds();
    EXPECT_EQ(doorsListed(), range(1, 15));
    EXPECT_EQ(text(23, 2, 68), kPrompt);
}

TEST_F(ListView, AFullLastPageBringsTheEndOfListPromptWithNoLineBetween) {
    loadDoors(15);
    display.type("\r");
    listUntilScriptEnds();
    EXPECT_EQ(doorsListed(), range(1, 15));
    EXPECT_EQ(text(23, 2, 68), kPrompt);
    // The screen looks the same at both prompts, so the count of presents is what shows that a
    // second one came.
    EXPECT_EQ(display.presentCount() >= 2, true);
}

TEST_F(ListView, TwentyDoorsListInTwoPagesAndStartOverAtDoorOne) {
    loadDoors(20);
    display.type("\r");  // after door 15: doors 16-20, then the end of the list
    listUntilScriptEnds();
    // The five doors of the second page scroll the first page up by five rows: doors 1 to 5 leave
    // the region and 6 to 15 stay above 16 to 20.
    EXPECT_EQ(doorsListed(), range(6, 20));
    EXPECT_EQ(text(23, 2, 68), kPrompt);
}

TEST_F(ListView, AfterTheEndOfTheListDoorsOneToFifteenComeAgain) {
    loadDoors(20);
    display.type("\r\r");
    listUntilScriptEnds();
    EXPECT_EQ(doorsListed(), range(1, 15));
    EXPECT_EQ(text(23, 2, 68), kPrompt);
}

TEST_F(ListView, ListLinesStandInTheirColumnsAndColours) {
    writeFile("vanta.cfg", currentLine("Legend of the Red Dragon", "C:\\PCB\\PPE\\LORD.PPE", '7',
                                       '!', '*', "lord") +
                               "\r\n");
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    listUntilScriptEnds();
    EXPECT_EQ(picture(screen.cells, 22, 22),
              "║  1- Legend of the Red Dragon                   7    Y        *     LORD     ║ \n");
    EXPECT_EQ(attribute(22, 2), cga::kLightCyan);
    // The columns follow from the widths of the pieces: 5 for the number from column 2, then 41
    // and 2 blanks put the category at 50. Its 5 columns lead to the PPE flag at 55, the next 9 to
    // the highlight code at 64, and 6 more to the shortcut at 70.
    EXPECT_EQ(attribute(22, 50), cga::kWhite);
    EXPECT_EQ(attribute(22, 55), 0x80 | cga::kWhite);  // blinking
    EXPECT_EQ(attribute(22, 64), 0x80 | cga::kLightGreen);
    EXPECT_EQ(attribute(22, 70), cga::kLightMagenta);
}

TEST_F(ListView, NumbersAreRightAlignedInThreeColumns) {
    DoorRecord door{fitToWidth("x", 41), std::string(23, ' '), " ", " ", " ", std::string(8, ' ')};
    // Past three digits the last three of the number's text are shown.
    const std::pair<int, const char*> cases[] = {{7, "  7- "},   {42, " 42- "},   {123, "123- "},
                                                 {999, "999- "}, {1000, "000- "}, {12345, "345- "}};
    for (const auto& [number, shown] : cases) {
        EXPECT_EQ(listLineOf(door, number).text.substr(0, 5), shown) << number;
    }
}

// A field shorter than its columns moves the fields after it left.
TEST_F(ListView, ListLinePiecesAreTheFieldsAndTheirBlanks) {
    // The second description is the bare word that deleting leaves. It is not padded to 41, so the
    // pieces must be found through their own bounds and not at fixed offsets.
    for (const std::string& description : {fitToWidth("Tradewars", 41), std::string("DELETED")}) {
        const DoorRecord door{description, std::string(23, ' '), "3", "Y", "&", "TW      "};
        const ListLine line = listLineOf(door, 12);
        EXPECT_EQ(line.textOf(line.pieces[0]), " 12- " + description + "  ");
        EXPECT_EQ(line.textOf(line.pieces[1]), "3    ");
        EXPECT_EQ(line.textOf(line.pieces[2]), "Y        ");
        EXPECT_EQ(line.textOf(line.pieces[3]), "&     ");
        EXPECT_EQ(line.textOf(line.pieces[4]), "TW      ");
    }
}

// The number is compared with 1 and the door count as typed and is rounded only afterwards. With
// five doors, 5.4 is refused although it would round to 5, and 0.6 although it would round to 1.
// Halves that are in range go to the even door: 2.5 deletes 2 and 3.5 deletes 4.
TEST_F(ListView, DeleteRoundsHalfToEvenAndComparesBeforeRounding) {
    struct Case {
        const char* typed;
        int deleted;  // 0: none
    };
    for (const Case c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"5.4", 0}, Case{"0.6", 0},
                         Case{"", 0}, Case{"1", 1}, Case{"5", 5}}) {
        // Each case needs all five doors again, since the case before may have deleted one.
        doors = DoorTable();
        loadDoors(5);
        display.type("D\r");
        display.type(std::string(c.typed) + "\r");
        listUntilScriptEnds();
        for (int n = 1; n <= 5; ++n) {
            const bool isDeleted = doors.door(n).description == "DELETED";
            EXPECT_EQ(isDeleted, n == c.deleted) << "typed " << c.typed << ", door " << n;
        }
    }
}

TEST_F(ListView, DeleteTakesAnExponentAtTheEdgeOfALongByItsValue) {
    // Too large for a single: an overflow, asked again, and the next answer
    // picks the door. Too small to be anything but 0: no door, and the next
    // answer is a command.
    struct Case {
        const char* typed;
        int deleted;  // 0: none
    };
    for (const Case c : {Case{"99E9223372036854775807", 1}, Case{".01E-9223372036854775808", 0}}) {
        doors = DoorTable();
        loadDoors(5);
        display.type("D\r");
        // In the first case the 1 answers the repeated delete question. In the second the delete
        // is already over, so the 1 reaches the command prompt as a door number, which lists a
        // page and deletes nothing.
        display.type(std::string(c.typed) + "\r1\r");
        listUntilScriptEnds();
        for (int n = 1; n <= 5; ++n) {
            const bool isDeleted = doors.door(n).description == "DELETED";
            EXPECT_EQ(isDeleted, n == c.deleted) << "typed " << c.typed << ", door " << n;
        }
    }
}

// DELETED is 34 characters shorter than a padded description, so the category stands in column 16
// instead of 50.
TEST_F(ListView, ADeletedDoorIsListedInLightRedWithItsFieldsMovedLeft) {
    loadDoors(3);
    display.type("D\r2\r");
    listUntilScriptEnds();
    // The page is listed again: door 2 on row 21.
    EXPECT_EQ(text(21, 2, 16), "  2- DELETED  1");
    EXPECT_EQ(attribute(21, 7), 12);
    EXPECT_EQ(attribute(20, 7), 11);
}

// The match with the deleted mark depends on case; a door whose name merely begins with "Deleted"
// keeps the normal colour.
TEST_F(ListView, ADescriptionWithDeletedInOtherCaseStaysLightCyan) {
    writeFile("vanta.cfg", currentLine("Deleted Scenes", "", ' ') + "\r\n");
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    listUntilScriptEnds();
    EXPECT_EQ(attribute(22, 7), 11);
}

TEST_F(ListView, QuitInLowerCaseEndsTheView) {
    loadDoors(20);
    display.type("q\r");
    // Called without untilScriptEnds on purpose: if q did not end the view, the exception for the
    // missing key would leave the test body and fail it.
    runListView(editor);  // returns: the script did not run out
    EXPECT_EQ(doorsListed(), range(1, 15));
}

// "add" is not read as A. It brings the next page, as Enter does, and the door count shows that no
// dialog stored anything.
TEST_F(ListView, AnAnswerOfMoreThanOneLetterWorksLikeEnter) {
    loadDoors(20);
    display.type("add\r");
    listUntilScriptEnds();
    EXPECT_EQ(doorsListed(), range(6, 20));
    EXPECT_EQ(doors.count(), 20);
}

TEST_F(ListView, ARejectedCommandScrollsTheWholeConsoleUp) {
    loadDoors(3);
    display.type("a,b\r");
    listUntilScriptEnds();
    // The answer's line end reached row 24; "Redo from start" and the prompt
    // again scrolled rows 1-24 up, frames included.
    EXPECT_EQ(text(23, 1, 15), "Redo from start");
    EXPECT_EQ(text(24, 1, 2), "? ");
    // One row of scrolling in all: the prompt went from row 23 to 22, and door 1, which stands on
    // row 20 when three doors are listed, to 19.
    EXPECT_EQ(text(22, 2, 10), "Enter A)d");
    EXPECT_EQ(text(19, 2, 9), "  1- Doo");
    EXPECT_EQ(picture(screen.cells, 25, 25, 1, 1), "╚\n");  // row 25 is outside the console
}

TEST_F(ListView, ChangeAfterDoorThirtyListsDoorsSixteenToThirtyAgain) {
    loadDoors(40);
    display.type("\r");      // after door 15
    // Door number 0 changes nothing but still steps the position back by 15, from 30 to 15, so the
    // next door listed is 16.
    display.type("C\r0\r");  // after door 30: an empty change
    listUntilScriptEnds();
    EXPECT_EQ(doorsListed(), range(16, 30));
}

}  // namespace
}  // namespace editor_test

namespace editor_test {
namespace {

// The pages asked for at the command prompt: each script ends at a prompt,
// and the page on the screen then is the one asked for.
struct PagingCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    int doors;
    std::vector<Key> keys;
    std::vector<int> listed;  // the doors in the list region at the last prompt
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PagingCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const PagingCase& c, std::ostream* out) {
    *out << c.name;
}

const Key kPageUp = Key::scanCode(scan::kPageUp);
const Key kPageDown = Key::scanCode(scan::kPageDown);
const Key kEnter = Key::byte('\r');

std::vector<Key> typed(std::string_view text) {
    std::vector<Key> keys;
    // The cast keeps characters above 127 from turning negative where char is signed.
    for (const char c : text) keys.push_back(Key::byte(static_cast<std::uint8_t>(c)));
    return keys;
}

std::vector<Key> joined(std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// ListView is already a test fixture, so only the parameter interface is added and not a second
// Test base.
struct Paging : ListView, ::testing::WithParamInterface<PagingCase> {};

// Paging must leave the table alone and ring no bell, whatever the keys. A failure prints rows 8
// to 23, the list region with the prompt below it.
TEST_P(Paging, ListsThePageAskedFor) {
    const PagingCase& c = GetParam();
    loadDoors(c.doors);
    for (const Key& key : c.keys) display.key(key);
    listUntilScriptEnds();
    EXPECT_EQ(text(23, 2, 68), kPrompt) << picture(screen.cells, 8, 23);
    EXPECT_EQ(doorsListed(), c.listed) << picture(screen.cells, 8, 23);
    EXPECT_EQ(display.bells(), 0);
    EXPECT_EQ(doors.count(), c.doors);
}

// With 40 doors the pages start at 1, 16 and 31, so PgUp on the first page wraps to 31 to 40. From
// a page that starts at a typed number PgUp goes back 15 doors: from 20 to 5, but from 8 only to
// 1. A typed number must be from 1 to the door count before it is rounded; 41, 0.4 and "12b" work
// as Enter and bring 16 to 30.
INSTANTIATE_TEST_SUITE_P(
    Keys, Paging,
    ::testing::Values(
        PagingCase{"PgDnIsEnter", 40, {kPageDown}, range(16, 30)},
        PagingCase{"PgDnWithTextTypedIsStillTheNextPage", 40, joined({typed("A"), {kPageDown}}),
                   range(16, 30)},
        PagingCase{"PgUpFromTheFirstPageWrapsToTheLast", 40, {kPageUp}, range(31, 40)},
        PagingCase{"PgUpAfterTheLastPage", 40, {kEnter, kEnter, kPageUp}, range(16, 30)},
        PagingCase{"PgUpToTheFirstPage", 40, {kEnter, kPageUp}, range(1, 15)},
        PagingCase{"PgUpOnAShortMenuStaysOnItsOnlyPage", 7, {kPageUp}, range(1, 7)},
        PagingCase{"PgUpAfterAPageStartingMidway", 40, joined({typed("20\r"), {kPageUp}}),
                   range(5, 19)},
        PagingCase{"PgUpFromAPageBelowFifteenStopsAtDoor1", 40, joined({typed("8\r"), {kPageUp}}),
                   range(1, 15)},
        PagingCase{"ADoorNumberListsThePageItStarts", 500, typed("400\r"), range(400, 414)},
        PagingCase{"ADoorNumberNearTheEnd", 40, typed("35\r"), range(35, 40)},
        PagingCase{"ADoorNumberIsRoundedAsDeleteRoundsIt", 40, typed("2.5\r"), range(2, 16)},
        PagingCase{"ADoorNumberWithBlanksAround", 40, typed("  12  \r"), range(12, 26)},
        PagingCase{"TheLastDoor", 40, typed("40\r"), range(40, 40)},
        PagingCase{"ANumberPastTheCountIsEnter", 40, typed("41\r"), range(16, 30)},
        PagingCase{"ANumberBelowOneIsEnter", 40, typed("0.4\r"), range(16, 30)},
        PagingCase{"ANumberWithLettersIsEnter", 40, typed("12b\r"), range(16, 30)},
        PagingCase{"PgUpOnAnEmptyTableAsksAgain", 0, {kPageUp}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// After a page asked for, the list goes on from it as after any page.
TEST_F(ListView, TheListGoesOnFromThePageAskedFor) {
    loadDoors(40);
    // The number lists 20 to 34, the first Enter 35 to 40 with the end of the list, and the second
    // starts over at door 1.
    display.type("20\r").enter().enter();
    listUntilScriptEnds();
    EXPECT_EQ(doorsListed(), range(1, 15));
}

}  // namespace
}  // namespace editor_test
