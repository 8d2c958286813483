/*
 * Drives the Add, Insert and Change dialogs with typed scripts and checks both the door table they
 * leave behind and the cells they draw. The functions that normalise single answers are checked
 * first, by themselves. A dialog test fills the table, queues the answers in the order the
 * questions come, and then runs one dialog. runDialog fails when the script is too short, while
 * untilScriptEnds lets a test stop before a question and look at the window. A carriage return
 * ends one answer, so a question added, dropped or moved in a dialog shifts the answers after it.
 */
#include "dos/text_case.h"
#include "editor/add_insert_dialogs.h"
#include "editor/change_dialog.h"
#include "editor/door_fields.h"
#include "editor/list_view.h"
#include "editor_fixture.h"
#include "menu/door_menu_file.h"

namespace editor_test {
namespace {

struct Dialogs : EditorRun {
    // Returns void because ASSERT_TRUE needs that; a failed assertion leaves only this helper, and
    // the calling test goes on.
    void loadDoors(int count) {
        writeFile("vanta.cfg", menuOf(count));
        ASSERT_TRUE(loadDoorMenu(doors).ok());
    }
    // Runs one dialog on its own, as the list view would after its prompt.
    void runDialog(void (*dialog)(EditorContext&)) {
        console.setCursor(23, 2);
        console.setColors(12, 0);
        // Only a script that is too short is reported. Keys left over stay queued and would answer
        // the next dialog of the same test.
        if (untilScriptEnds(dialog))
            ADD_FAILURE() << "the dialog asked more than the script answered";
    }
    // Doors are numbered from 1, so the count is also the number of the last door.
    const DoorRecord& last() const { return doors.door(doors.count()); }
};

// ---- normalisation

TEST(DoorFields, CategoryAnswers) {
    struct Case {
        const char* answer;
        const char* stored;
    };
    // The number at the front is cut, not rounded: "7.5" gives 7, "1,2" gives 1 and "07" gives 7.
    // A value outside 1 to 9, such as 0, 10 or -3, and text without a number in front are stored
    // as one blank.
    for (const Case c : {Case{"", " "}, Case{" ", " "}, Case{"0", " "}, Case{"10", " "},
                         Case{"  7 ", "7"}, Case{"x", " "}, Case{"9", "9"}, Case{"07", "7"},
                         Case{"7.5", "7"}, Case{"3abc", "3"}, Case{"1,2", "1"}, Case{"-3", " "}}) {
        EXPECT_EQ(normalCategory(c.answer), c.stored) << '"' << c.answer << '"';
    }
}

TEST(DoorFields, PpeHighlightAndShortcutAnswers) {
    // One letter y in either case is the whole rule: "yes" and " y" both become the blank that
    // stands for no PPE.
    EXPECT_EQ(normalPpeFlag("Y"), "Y");
    EXPECT_EQ(normalPpeFlag("y"), "Y");
    for (const char* no : {"yes", "N", "", " y"}) EXPECT_EQ(normalPpeFlag(no), " ") << no;

    // The answer must be exactly one known character; "**" is not shortened to "*".
    for (const char* code : {"*", "&", "^", " "}) EXPECT_EQ(normalHighlightCode(code), code);
    for (const char* other : {"**", "x", ""}) EXPECT_EQ(normalHighlightCode(other), " ") << other;

    // Shortcuts are put in upper case and right-aligned in 8 columns. Of a longer answer the last
    // 8 characters stay, so ten letters lose A and B. Trailing blanks count as typed: "abc  " is
    // five wide and gets three blanks in front.
    EXPECT_EQ(normalShortcut("abc"), "     ABC");
    EXPECT_EQ(normalShortcut("abcdefghij"), "CDEFGHIJ");
    EXPECT_EQ(normalShortcut(""), "        ");
    EXPECT_EQ(normalShortcut("abc  "), "   ABC  ");
}

// ---- Add

TEST_F(Dialogs, AddAppendsTheDoorAfterTheLastOne) {
    loadDoors(5);
    // A value other than 0 makes the reset by Add visible below.
    list.listPosition = 5;
    // The answers are description, category, PPE flag, path, highlight code, shortcut and
    // confirmation; the empty last one means yes.
    display.type("Legend of the Red Dragon\r 7 \ry\rC:\\PCB\\PPE\\LORD\r*\rlord\r\r");
    runDialog(addDoorDialog);
    ASSERT_EQ(doors.count(), 6);
    // The record holds the path second, before category and flag, although the dialog asks for it
    // after them.
    EXPECT_EQ(last(),
              (DoorRecord{fitToWidth("Legend of the Red Dragon", 41),
                          fitToWidth("C:\\PCB\\PPE\\LORD", 23), "7", "Y", "*", "    LORD"}));
    EXPECT_EQ(list.listPosition, 0);
    EXPECT_EQ(list.pageCounter, 0);
}

// These rows hold for a door that is no PPE. After a y the path question takes row 13 and the
// highlight question moves down.
TEST_F(Dialogs, AddShowsItsQuestionsInTheirRows) {
    loadDoors(5);
    // Stop before the confirmation to look at the window.
    display.type("Usurper\r3\rn\r&\rusurp\r");
    untilScriptEnds(addDoorDialog);
    EXPECT_EQ(text(6, 1, 13), "\xC9[Add a Door]");
    EXPECT_EQ(attribute(6, 3), 14);
    EXPECT_EQ(text(8, 6, 19), "Adding Door  6");
    EXPECT_EQ(attribute(8, 6), 10);
    EXPECT_EQ(text(9, 6, 51), "Enter Door / Description ( 41 Characters max) ");
    EXPECT_EQ(text(10, 6, 15), "-> Usurper");
    EXPECT_EQ(text(11, 6, 27), "Enter catagory (1-9) 3");
    EXPECT_EQ(text(12, 6, 28), "Is Door a PPE (y/N) ? n");
    EXPECT_EQ(text(13, 6, 20), "Highlight Door:");
    EXPECT_EQ(text(13, 21, 79), " * - Color 1, & - Color 2, ^ - Color 3, SPACE - No Color? &");
    EXPECT_EQ(attribute(13, 22), 12);
    EXPECT_EQ(attribute(13, 24), 15);
    EXPECT_EQ(text(14, 6, 35), "Shortcut name ( 8 max) ? usurp");
    EXPECT_EQ(text(15, 6, 32), "Is this all correct (Y/n)? ");
    EXPECT_EQ(attribute(15, 6), 10);
}

TEST_F(Dialogs, AddAsksForThePathOnlyForAPpe) {
    loadDoors(1);
    // "no" is stored as a blank flag, and the Enter after it answers the highlight question. If
    // the path were asked for as well, the script would be one answer short and runDialog would
    // fail.
    display.type("Plain\r\rno\r\r\r\r");
    runDialog(addDoorDialog);
    ASSERT_EQ(doors.count(), 2);
    EXPECT_EQ(last().ppePath, std::string(23, ' '));
    EXPECT_EQ(last().ppeFlag, " ");
    EXPECT_EQ(last().category, " ");
    EXPECT_EQ(last().shortcut, std::string(8, ' '));
    EXPECT_EQ(last().highlightCode, " ");
}

TEST_F(Dialogs, RefusingStoresNothing) {
    loadDoors(2);
    list.listPosition = 2;
    display.type("Refused\r1\rn\r\r\rn\r");
    runDialog(addDoorDialog);
    EXPECT_EQ(doors.count(), 2);
    // Add resets the list position even when the door is refused, whereas Insert leaves it alone.
    // That is why it is set to 2 again before the second half.
    EXPECT_EQ(list.listPosition, 0);

    list.listPosition = 2;
    display.type("1\rRefused\r1\rn\r\r\rN\r");
    runDialog(insertDoorDialog);
    EXPECT_EQ(doors.count(), 2);
    EXPECT_EQ(list.listPosition, 2);
}

TEST_F(Dialogs, DescriptionsArePaddedOrCutTo41) {
    loadDoors(0);
    display.type(std::string(50, 'd') + "\r\rn\r\r\r\r");
    runDialog(addDoorDialog);
    display.type("abc\r\rn\r\r\r\r");
    runDialog(addDoorDialog);
    EXPECT_EQ(doors.door(1).description, std::string(41, 'd'));
    EXPECT_EQ(doors.door(2).description, "abc" + std::string(38, ' '));
}

// The rejected path costs two rows: the message on 14 and the repeated question on 15. The
// highlight question therefore lands on row 16 instead of 14, and the script goes on with the
// second path as the answer.
TEST_F(Dialogs, ACommaInThePathAsksAgainAndMovesTheRestDown) {
    loadDoors(0);
    display.type("P\r1\rY\rC:\\A,B\rC:\\PPE\\\r\r\r");  // up to the confirmation
    untilScriptEnds(addDoorDialog);
    EXPECT_EQ(text(13, 6, 55), "Enter the path of the PPE ( C:\\PCB\\PPE\\ ) ? C:\\A,B");
    EXPECT_EQ(text(14, 1, 15), "Redo from start");
    EXPECT_EQ(text(15, 1, 2), "En");  // the path question again, from column 1
    EXPECT_EQ(text(16, 6, 20), "Highlight Door:");
}

TEST_F(Dialogs, AFullTableRefusesAddAndInsertWithAMessage) {
    DoorRecord door{fitToWidth("x", 41), std::string(23, ' '), " ", " ", " ", std::string(8, ' ')};
    for (int n = 0; n < kMaxDoors; ++n) ASSERT_TRUE(doors.append(door));
    // One key dismisses the message. A dialog that went on to ask a question would find the script
    // empty and fail in runDialog.
    display.type("x");
    runDialog(addDoorDialog);
    EXPECT_EQ(doors.count(), kMaxDoors);
    display.type("x");
    runDialog(insertDoorDialog);
    EXPECT_EQ(doors.count(), kMaxDoors);
}

// ---- Insert

TEST_F(Dialogs, InsertAtOneMovesEveryDoorUp) {
    loadDoors(3);
    list.listPosition = 3;
    // Insert asks for the position first; from there on its answers come in the same order as
    // those of Add.
    display.type("1\rNew first\r 2 \rn\r^\rnew\r\r");
    runDialog(insertDoorDialog);
    ASSERT_EQ(doors.count(), 4);
    EXPECT_EQ(doors.door(1).description, fitToWidth("New first", 41));
    EXPECT_EQ(doors.door(1).category, "2");
    EXPECT_EQ(doors.door(1).highlightCode, "^");
    EXPECT_EQ(doors.door(2).description, fitToWidth("Door 1", 41));
    EXPECT_EQ(doors.door(4).description, fitToWidth("Door 3", 41));
    EXPECT_EQ(list.listPosition, 3);
    EXPECT_EQ(list.pageCounter, 0);
}

TEST_F(Dialogs, InsertOutsideTheDoorsChangesNothing) {
    // With three doors, 4 is one past the end and is refused too: Insert does not append. The
    // number is the only answer in the script, so a further question would fail the test.
    for (const char* position : {"0", "-2", "4"}) {
        // The new table is assigned into the same object, because the editor context was built on
        // it and must go on seeing it.
        doors = DoorTable();
        loadDoors(3);
        list.listPosition = 3;
        display.type(std::string(position) + "\r");
        runDialog(insertDoorDialog);
        EXPECT_EQ(doors.count(), 3) << position;
        EXPECT_EQ(list.listPosition, 3) << position;
        // The window was replaced by the redrawn frame.
        EXPECT_EQ(screen.at(6, 1), (Cell{0xC9, 10})) << position;
    }
}

// A half goes to the even neighbour: 2.5 inserts at 2 and 3.5 at 4. In the second case doors 1 to
// 3 stay where they are and the old door 4 moves up to 5.
TEST_F(Dialogs, InsertAtAFractionRoundsHalfToEven) {
    loadDoors(4);
    display.type("2.5\rAt two\r\rn\r\r\r\r");
    runDialog(insertDoorDialog);
    EXPECT_EQ(doors.door(2).description, fitToWidth("At two", 41));

    doors = DoorTable();
    loadDoors(4);
    display.type("3.5\rAt four\r\rn\r\r\r\r");
    untilScriptEnds(insertDoorDialog);
    EXPECT_EQ(doors.door(4).description, fitToWidth("At four", 41));
    EXPECT_EQ(doors.door(3).description, fitToWidth("Door 3", 41));
}

TEST_F(Dialogs, InsertShowsItsPromptsInTheirRows) {
    loadDoors(4);
    display.type("2.5\rAt two\r3\ry\rc:\\x\r");
    untilScriptEnds(insertDoorDialog);
    EXPECT_EQ(text(23, 2, 38), "Enter Number to insert door at  -> ? ");
    EXPECT_EQ(text(6, 1, 16), "\xC9[Insert a Door]");
    // The heading shows the number before it is rounded, although the door goes in at 2.
    EXPECT_EQ(text(8, 6, 24), "Inserting Door  2.5");
    EXPECT_EQ(text(11, 6, 38), "Enter Catagory (Space or 1-9) ? 3");
    EXPECT_EQ(text(14, 6, 79),
              "Highlight Door: * - Color 1, & - Color 2, ^ - Color 3, SPACE - No Color ? ");
    EXPECT_EQ(attribute(14, 6), 15);
    // The prompt is 74 characters long and starts in column 6, so it ends in column 79 and leaves
    // the cursor in the last column.
    EXPECT_EQ(screen.cursorRow, 14);
    EXPECT_EQ(screen.cursorColumn, 80);
}

// ---- Change

TEST_F(Dialogs, ChangeWithEnterEverywhereKeepsOnlyTheDescription) {
    writeFile("vanta.cfg",
              currentLine("Lord", "C:\\PCB\\PPE\\LORD\\", '4', '!', '&', "LORD") + "\r\n");
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    display.type("1\r\r\r\r\r\r\r");
    runDialog(changeDoorDialog);
    EXPECT_EQ(doors.door(1), (DoorRecord{fitToWidth("Lord", 41), std::string(23, ' '), " ", " ",
                                         " ", std::string(8, ' ')}));
}

TEST_F(Dialogs, ChangeShowsTheOldValuesAndItsPrompts) {
    writeFile("vanta.cfg",
              currentLine("Lord", "C:\\PCB\\PPE\\LORD\\", '4', '!', '&', "LORD") + "\r\n");
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    display.type("1\rNew name\r5\ry\r\r*\rnew  \r");
    untilScriptEnds(changeDoorDialog);
    EXPECT_EQ(text(6, 1, 16), "\xC9[Change a Door]");
    EXPECT_EQ(text(8, 6, 28), "Changing Door Number  1");
    EXPECT_EQ(text(9, 6, 17), "Old -> Lord ");
    // 0x8E is yellow (14) with the blink bit 0x80: the label blinks, while the old value from
    // column 13 on does not.
    EXPECT_EQ(attribute(9, 6), 0x8E);
    EXPECT_EQ(attribute(9, 13), 14);
    EXPECT_EQ(text(10, 6, 33), "Enter New Door / Description");
    EXPECT_EQ(text(11, 6, 13), "New name");
    EXPECT_EQ(text(12, 6, 13), "Old -> 4");
    EXPECT_EQ(text(13, 6, 36), "Enter Catagory (Space or 1-9) 5");
    EXPECT_EQ(text(14, 6, 13), "Old -> Y");
    EXPECT_EQ(text(15, 6, 27), "Is Door a PPE (y/N)  y");
    // The old path is shown at its full width of 23, here 16 characters and 7 blanks.
    EXPECT_EQ(text(16, 6, 35), "Old -> C:\\PCB\\PPE\\LORD\\       ");
    EXPECT_EQ(text(17, 6, 49), "Enter the path of the PPE ( C:\\PCB\\PPE\\ ) ? ");
    EXPECT_EQ(text(18, 6, 13), "Old -> &");
    EXPECT_EQ(text(19, 6, 20), "Highlight Door:");
    EXPECT_EQ(attribute(19, 6), 14);
    EXPECT_EQ(text(20, 6, 20), "Old -> LORD    ");
    EXPECT_EQ(text(21, 6, 38), "Enter Door Shortcut (8 max) new  ");
    EXPECT_EQ(text(22, 6, 27), "Is this Correct (Y/n) ");
    EXPECT_EQ(attribute(22, 6), 10);
}

TEST_F(Dialogs, ChangeKeepsTheOldPathAndCompletesANewOne) {
    const std::string full = "C:\\PCB\\PPE\\DOORS\\LORD12";  // 23 wide, no backslash
    writeFile("vanta.cfg", currentLine("Lord", full, '4', '!', '&', "LORD") + "\r\n");
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    display.type("1\r\r\rY\r\r\r\r\r");
    runDialog(changeDoorDialog);
    // Enter leaves the old path exactly as it was, with no backslash added; at 23 characters it
    // has no room for one. A newly typed path without a final backslash gets one before it is
    // padded, as the second half shows.
    EXPECT_EQ(doors.door(1).ppePath, full);
    EXPECT_EQ(doors.door(1).ppeFlag, "Y");

    display.type("1\r\r\ry\rD:\\GAMES\r\r\r\r");
    runDialog(changeDoorDialog);
    EXPECT_EQ(doors.door(1).ppePath, fitToWidth("D:\\GAMES\\", 23));
}

// Answers are not trimmed here, unlike at the conversion question of the start-up, where " n "
// counts as no. As " y" is no PPE, the path question is left out and the next Enter answers the
// highlight question.
TEST_F(Dialogs, ChangeTakesItsAnswersVerbatim) {
    loadDoors(1);
    display.type("1\r\r\r y\r\rabc  \r n\r");
    runDialog(changeDoorDialog);
    EXPECT_EQ(doors.door(1).ppeFlag, " ");          // a blank before the y: not a PPE
    EXPECT_EQ(doors.door(1).shortcut, "   ABC  ");  // stored: the blank before n is no no
}

TEST_F(Dialogs, ChangeAsksForTheDoorNumberOnTheCommandRow) {
    loadDoors(1);
    console.setColors(12, 0);  // as the command prompt leaves them
    untilScriptEnds(changeDoorDialog);
    EXPECT_EQ(text(23, 2, 31), "Enter Door Number to Change ? ");
    EXPECT_EQ(text(23, 32, 71), std::string(40, ' '));
    EXPECT_EQ(attribute(23, 2), 12);
}

TEST_F(Dialogs, ChangeOfADoorNumberOutsideTheDoorsDrawsNoWindow) {
    for (const char* typed : {"0", "-1", "4", ""}) {
        doors = DoorTable();
        loadDoors(3);
        list.listPosition = 20;
        display.type(std::string(typed) + "\r");
        runDialog(changeDoorDialog);
        // Change steps the position back by one page of 15 doors, 20 to 5, even when nothing was
        // changed, so that the view lists the same page again.
        EXPECT_EQ(list.listPosition, 5) << typed;
        EXPECT_EQ(screen.at(6, 1), (Cell{0xC9, 10})) << typed;
    }
}

TEST_F(Dialogs, ChangeOfADeletedDoorShowsDeletedAndKeepsItOnEnter) {
    loadDoors(2);
    doors.markDeleted(2);
    // Enter at the description keeps the word but stores it padded to 41 columns, where
    // markDeleted had left it bare.
    display.type("2\r\r\r\r\r\r\r");
    untilScriptEnds(changeDoorDialog);
    EXPECT_EQ(doors.door(2).description, fitToWidth("DELETED", 41));

    display.type("2\rBack again\r\r\r\r\r\r");
    runDialog(changeDoorDialog);
    EXPECT_EQ(doors.door(2).description, fitToWidth("Back again", 41));
    ASSERT_TRUE(saveDoorMenu(doors).ok());
    // A new description is enough to bring the door back: both doors are written again.
    EXPECT_EQ(fileLines("vanta.cfg").size(), 2u);
}

// After the change the description is DELETED followed by blanks, so the save has to recognise the
// padded form as well as the bare one.
TEST_F(Dialogs, AChangedDeletedDoorWithItsOldNameIsStillLeftOut) {
    loadDoors(2);
    doors.markDeleted(1);
    display.type("1\r\r\r\r\r\r\r");
    runDialog(changeDoorDialog);
    ASSERT_TRUE(saveDoorMenu(doors).ok());
    EXPECT_EQ(fileLines("vanta.cfg").size(), 1u);
}

}  // namespace
}  // namespace editor_test
