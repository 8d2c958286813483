#include "editor/list_view.h"

#include "editor_fixture.h"
#include "menu/door_menu_file.h"
#include "dos/text_case.h"

namespace editor_test {
namespace {

constexpr char kPrompt[] = "Enter A)dd, C)hange, D)elete, I)nsert, Q)uit or <ENTER> for More ? ";

struct ListView : EditorRun {
    void loadDoors(int count) {
        writeFile("vanta.cfg", menuOf(count));
        ASSERT_TRUE(loadDoorMenu(doors).ok());
    }
    // The door number shown on a row of the list region, or 0 for none.
    int doorOnRow(int r) const {
        const std::string number = text(r, 2, 4);
        if (text(r, 5, 6) != "- ") return 0;
        return std::stoi(number);
    }
    std::vector<int> doorsListed() const {
        std::vector<int> out;
        for (int r = 8; r <= 22; ++r) {
            if (int n = doorOnRow(r)) out.push_back(n);
        }
        return out;
    }
};

std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

TEST_F(ListView, DrawsTheFrameTheCreditLineAndTheColumnHeader) {
    listUntilScriptEnds();
    EXPECT_EQ(screen.at(1, 1), (Cell{0xC9, 15}));
    EXPECT_EQ(screen.at(1, 80), (Cell{0xBB, 15}));
    EXPECT_EQ(screen.at(5, 1), (Cell{0xC8, 15}));
    EXPECT_EQ(screen.at(6, 1), (Cell{0xC9, 10}));
    EXPECT_EQ(screen.at(25, 79), (Cell{0xBC, 10}));
    EXPECT_EQ(screen.at(12, 79), (Cell{0xBA, 10}));
    const std::string title = "VANTA Editor by Quillon - Harrowgate - Version 1.0";
    EXPECT_EQ(text(1, 2, 53), "[" + title + "]");
    EXPECT_EQ(attribute(1, 2), 15);
    EXPECT_EQ(attribute(1, 3), 14);
    EXPECT_EQ(text(3, 29, 55), "VANTA written by Dravenport");
    EXPECT_EQ(text(3, 3, 28), std::string(26, ' '));
    EXPECT_EQ(attribute(3, 29), 11);
    EXPECT_EQ(text(7, 2, 78),
              "   Door / Description                          Cat  PPE   Highlight  Shortcut");
    EXPECT_EQ(attribute(7, 5), 14);
}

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
    EXPECT_EQ(display.presentCount() >= 2, true);
}

TEST_F(ListView, TwentyDoorsListInTwoPagesAndStartOverAtDoorOne) {
    loadDoors(20);
    display.type("\r");  // after door 15: doors 16-20, then the end of the list
    listUntilScriptEnds();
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
    writeFile("vanta.cfg", menuLine("Legend of the Red Dragon", "C:\\PCB\\PPE\\LORD.PPE", '7', '!',
                                    '*', "lord") +
                               "\r\n");
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    listUntilScriptEnds();
    EXPECT_EQ(text(22, 2, 6), "  1- ");
    EXPECT_EQ(text(22, 7, 47), fitToWidth("Legend of the Red Dragon", 41));
    EXPECT_EQ(screen.at(22, 50), (Cell{'7', 15}));
    EXPECT_EQ(screen.at(22, 55), (Cell{'Y', 0x8F}));
    EXPECT_EQ(screen.at(22, 64), (Cell{'*', 0x8A}));
    EXPECT_EQ(text(22, 70, 77), "LORD    ");
    EXPECT_EQ(attribute(22, 70), 13);
    EXPECT_EQ(attribute(22, 2), 11);
}

TEST_F(ListView, NumbersAreRightAlignedInThreeColumns) {
    DoorRecord door{fitToWidth("x", 41), std::string(23, ' '), " ", " ", " ", std::string(8, ' ')};
    EXPECT_EQ(listLineOf(door, 7).pieces[0].text.substr(0, 5), "  7- ");
    EXPECT_EQ(listLineOf(door, 123).pieces[0].text.substr(0, 5), "123- ");
}

TEST_F(ListView, DeleteRoundsHalfToEvenAndComparesBeforeRounding) {
    struct Case {
        const char* typed;
        int deleted;  // 0: none
    };
    for (const Case c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"5.4", 0}, Case{"0.6", 0},
                         Case{"", 0}, Case{"1", 1}, Case{"5", 5}}) {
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

TEST_F(ListView, ADeletedDoorIsListedInLightRedWithItsFieldsMovedLeft) {
    loadDoors(3);
    display.type("D\r2\r");
    listUntilScriptEnds();
    // The page is listed again: door 2 on row 21.
    EXPECT_EQ(text(21, 2, 16), "  2- DELETED  1");
    EXPECT_EQ(attribute(21, 7), 12);
    EXPECT_EQ(attribute(20, 7), 11);
}

TEST_F(ListView, ADescriptionWithDeletedInOtherCaseStaysLightCyan) {
    writeFile("vanta.cfg", menuLine("Deleted Scenes") + "\r\n");
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    listUntilScriptEnds();
    EXPECT_EQ(attribute(22, 7), 11);
}

TEST_F(ListView, QuitInLowerCaseEndsTheView) {
    loadDoors(20);
    display.type("q\r");
    runListView(editor);  // returns: the script did not run out
    EXPECT_EQ(doorsListed(), range(1, 15));
}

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
    EXPECT_EQ(text(22, 2, 10), "Enter A)d");
    EXPECT_EQ(text(19, 2, 9), "  1- Doo");
    EXPECT_EQ(screen.at(25, 1).character, 0xC8);  // row 25 is outside the console
}

TEST_F(ListView, ChangeAfterDoorThirtyListsDoorsSixteenToThirtyAgain) {
    loadDoors(40);
    display.type("\r");      // after door 15
    display.type("C\r0\r");  // after door 30: an empty change
    listUntilScriptEnds();
    EXPECT_EQ(doorsListed(), range(16, 30));
}

}  // namespace
}  // namespace editor_test
