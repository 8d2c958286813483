/*
 * Checks how one menu line becomes a DoorRecord and how a record becomes a line again, for the
 * current column layout and, in reading, the older one. Tables of cases pair an input with the
 * exact result, and a loop passes each input to the conversion and prints the case's text on a
 * mismatch. The two directions are not mirror images: reading keeps some odd values that writing
 * turns into blanks, so the round trip is tested with records whose values survive both.
 */
#include "menu/door_line.h"

#include <gtest/gtest.h>

#include <string>

#include "support/door_lines.h"
#include "support/door_record_print.h"

namespace {

// Fields read from a long enough line keep their trailing blanks, so an unfilled column of full
// width is a run of blanks and not an empty string.
const std::string kBlank41(41, ' ');
const std::string kBlank23(23, ' ');

struct ReadCase {
    const char* what;
    std::string line;
    DoorRecord door;
};

// Fields are cut by position: 41 characters, a separator, 23, then three one-character fields and
// an eight-character shortcut, with a separator between neighbours. That makes
// 41+1+23+1+1+1+1+1+1+1+8 = 80. With 45 D's the first 41 fill the description, the 42nd falls on a
// separator and is lost, and the last three land in the next field. A line that ends early leaves
// later fields empty, except that the description is padded and the highlight code becomes a
// blank.
TEST(DoorLine, ReadsTheCurrentColumns) {
    const ReadCase cases[] = {
        {"a full line",
         currentLine("Legend of the Red Dragon", "C:\\PPE\\LORD\\", '3', '!', '*', "lord"),
         {pad("Legend of the Red Dragon", 41), pad("C:\\PPE\\LORD\\", 23), "3", "Y", "*",
          "LORD    "}},
        {"a door that is not a PPE",
         currentLine("Trade Wars", "", ' ', ' ', ' ', "TW2002"),
         {pad("Trade Wars", 41), kBlank23, " ", " ", " ", "TW2002  "}},
        {"a flag other than ! is taken unchanged",
         currentLine("D", "", '1', 'x', '&', "A"),
         {pad("D", 41), kBlank23, "1", "x", "&", "A       "}},
        {"an unknown highlight code becomes a blank",
         currentLine("D", "", '1', '!', 'x', "A"),
         {pad("D", 41), kBlank23, "1", "Y", " ", "A       "}},
        {"the caret code is kept",
         currentLine("D", "", '1', '!', '^', "A"),
         {pad("D", 41), kBlank23, "1", "Y", "^", "A       "}},
        {"only a-z are upper-cased in the shortcut",
         currentLine("D", "", '1', ' ', ' ', "a\x82z b"),
         {pad("D", 41), kBlank23, "1", " ", " ", "A\x82Z B   "}},
        {"the separator columns are not examined",
         pad("D", 41) + "x" + pad("P", 23) + "x9x!x*x" + "CUT",
         {pad("D", 41), pad("P", 23), "9", "Y", "*", "CUT"}},
        {"an empty line", "", {kBlank41, "", "", "", " ", ""}},
        {"a description of more than 41 characters is cut",
         std::string(45, 'D'),
         {std::string(41, 'D'), "DDD", "", "", " ", ""}},
        {"a short line fills what its columns hold",
         pad("D", 41) + ",C:\\PPE",
         {pad("D", 41), "C:\\PPE", "", "", " ", ""}},
        {"a line ending in the category column",
         pad("D", 41) + "," + kBlank23 + ",5",
         {pad("D", 41), kBlank23, "5", "", " ", ""}},
        {"a line ending in the flag column",
         pad("D", 41) + "," + kBlank23 + ",5,!",
         {pad("D", 41), kBlank23, "5", "Y", " ", ""}},
        {"a line of 81 characters",
         currentLine("D", "", '1', ' ', ' ', "12345678") + "9",
         {pad("D", 41), kBlank23, "1", " ", " ", "12345678"}},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(doorFromCurrentLine(c.line), c.door) << c.what;
}

// The older layout has no 23-character column, so that field stays empty. An unknown highlight
// code such as x survives here, while the current reader blanks it; a missing one stays empty
// instead of becoming a blank.
TEST(DoorLine, ReadsTheOlderColumns) {
    const std::string older = pad("Legend of the Red Dragon", 41) + ",3,!,*,lord    ";
    // Guards the hand-written sample: 41 characters plus the 15 of the tail give 56, so the first
    // case really covers a complete older line.
    ASSERT_EQ(older.size(), kOlderLineLength);
    const ReadCase cases[] = {
        {"a full older line",
         older,
         {pad("Legend of the Red Dragon", 41), "", "3", "Y", "*", "LORD    "}},
        {"the highlight code is taken unchanged",
         pad("D", 41) + ",1, ,x,A",
         {pad("D", 41), "", "1", " ", "x", "A"}},
        {"an empty line", "", {kBlank41, "", "", "", "", ""}},
        {"a line that stops in the category",
         pad("D", 41) + ",4",
         {pad("D", 41), "", "4", "", "", ""}},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(doorFromOlderLine(c.line), c.door) << c.what;
}

struct WriteCase {
    const char* what;
    DoorRecord door;
    std::string line;
};

// The stored flag is Y or y and the written one is !, so a stored ! is treated like any other
// value and becomes a blank. One-character columns are filled even from empty fields, but text
// fields are cut and not padded. The door of an empty line therefore comes out as 41 blanks and 8
// more characters, 49 in all.
TEST(DoorLine, WritesTheCurrentColumns) {
    const WriteCase cases[] = {
        {"a full door",
         {pad("Legend", 41), pad("C:\\PPE\\LORD\\", 23), "3", "Y", "*", "LORD    "},
         currentLine("Legend", "C:\\PPE\\LORD\\", '3', '!', '*', "LORD")},
        {"a lower-case y flag is a PPE too",
         {kBlank41, kBlank23, "1", "y", " ", "        "},
         currentLine("", "", '1', '!', ' ', "")},
        {"any other flag is a blank",
         {kBlank41, kBlank23, "1", "N", " ", "        "},
         currentLine("", "", '1', ' ', ' ', "")},
        {"a ! stored as the flag is a blank",
         {kBlank41, kBlank23, "1", "!", " ", "        "},
         currentLine("", "", '1', ' ', ' ', "")},
        {"an empty flag is a blank",
         {kBlank41, kBlank23, "1", "", " ", "        "},
         currentLine("", "", '1', ' ', ' ', "")},
        {"an unknown highlight code is a blank",
         {kBlank41, kBlank23, "1", "Y", "x", "        "},
         currentLine("", "", '1', '!', ' ', "")},
        {"an empty highlight code is a blank",
         {kBlank41, kBlank23, "1", "Y", "", "        "},
         currentLine("", "", '1', '!', ' ', "")},
        {"the ampersand code",
         {kBlank41, kBlank23, "1", "Y", "&", "        "},
         currentLine("", "", '1', '!', '&', "")},
        {"a category wider than its column is cut to it",
         {kBlank41, kBlank23, "7 9", " ", " ", "        "},
         currentLine("", "", '7', ' ', ' ', "")},
        {"an empty category is a blank",
         {kBlank41, kBlank23, "", " ", " ", "        "},
         currentLine("", "", ' ', ' ', ' ', "")},
        {"a blank category stays one blank",
         {kBlank41, kBlank23, "   ", " ", " ", "        "},
         currentLine("", "", ' ', ' ', ' ', "")},
        {"the text fields are not padded, and cut to their widths",
         {"Short", "P", "2", "Y", "^", std::string(10, 'S')},
         "Short,P,2,!,^,SSSSSSSS"},
        {"the door an empty line gives", {kBlank41, "", "", "", " ", ""}, kBlank41 + ",, , , ,"},
    };
    for (const WriteCase& c : cases) EXPECT_EQ(currentLineFromDoor(c.door), c.line) << c.what;
}

// The records use values that both directions keep: full widths, an upper-case shortcut, a Y or
// blank flag and known codes. The second also puts a byte above 127 and a run of backslashes
// through the conversion.
TEST(DoorLine, AFullWidthDoorIsWrittenAsEightyCharactersAndReadBackAlike) {
    const DoorRecord doors[] = {
        {pad("Legend", 41), pad("C:\\PPE\\LORD\\", 23), "3", "Y", "*", "LORD    "},
        {std::string(41, '\xdb'), std::string(23, '\\'), "9", " ", "^", "ZZZZZZZZ"},
        {kBlank41, kBlank23, " ", " ", " ", "        "},
    };
    for (const DoorRecord& door : doors) {
        const std::string line = currentLineFromDoor(door);
        // The fields add up to 41+23+1+1+1+8 = 75 characters, and five commas bring the line to
        // 80.
        EXPECT_EQ(line.size(), kCurrentLineLength);
        EXPECT_EQ(doorFromCurrentLine(line), door) << line;
    }
}

// The word may stand anywhere, even inside another word, so Undeleted Adventures counts as
// deleted. It must be whole and unbroken: DELETE lacks the last letter and DEL ETED has a blank in
// it.
TEST(DoorLine, ADoorIsDeletedWhenItsDescriptionContainsTheWordInAnyCase) {
    struct Case {
        std::string description;
        bool deleted;
    };
    const Case cases[] = {
        {"DELETED", true},
        {pad("DELETED", 41), true},
        {"deleted", true},
        {"Undeleted Adventures", true},
        {"The DeLeTeD", true},
        {"DELETE", false},
        {"DEL ETED", false},
        {"", false},
        {"Legend of the Red Dragon", false},
    };
    for (const Case& c : cases) {
        // The other fields keep their defaults, so the description is the sole input that differs
        // between cases.
        DoorRecord door;
        door.description = c.description;
        EXPECT_EQ(isDeletedDoor(door), c.deleted) << c.description;
    }
}

}  // namespace
