/*
 * Tests how a door menu travels between vanta.cfg on disk and a DoorTable in memory, by loading,
 * taking snapshots, saving, and converting older 56-character lines to the current 80-character
 * ones. Typically a test writes raw bytes, calls one of the menu functions, and compares the
 * table, the returned status and the bytes left in the file. File names are relative, so the tests
 * need a working directory of their own. Within a test the order counts, because the file one step
 * leaves behind is the input of the next.
 */
#include "menu/door_menu_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "dos/dos_error.h"
#include "menu/door_line.h"
#include "menu_directory.h"
#include "support/door_lines.h"
#include "support/door_record_print.h"

namespace {

using DoorMenuFile = MenuDirectory;

std::vector<std::string> descriptions(const DoorTable& table) {
    std::vector<std::string> out;
    for (int n = 1; n <= table.count(); ++n) out.push_back(table.door(n).description);
    return out;
}

DoorTable tableOf(const std::vector<DoorRecord>& doors) {
    DoorTable table;
    for (const auto& door : doors) EXPECT_TRUE(table.append(door));
    return table;
}

// Pads the description, path and shortcut to 41, 23 and 8 characters. With three one-character
// fields and five commas that makes 41 + 23 + 8 + 3 + 5 = 80, the length of a current line. The
// flag Y appears in the file as an exclamation mark.
DoorRecord fullDoor(const std::string& description, const std::string& shortcut = "SHORT") {
    return {pad(description, 41), pad("C:\\PPE\\", 23), "2", "Y", "*", pad(shortcut, 8)};
}

// The length counts after the DOS line rules have been applied: 80 means current, and so does a
// file without any data. In the NUL case 83 bytes stand before the line end, and the three dropped
// ones leave 80.
TEST_F(DoorMenuFile, TheFirstLineAloneDecidesTheGeneration) {
    struct Case {
        const char* what;
        std::string bytes;
        bool current;
    };
    const std::string eighty = currentLine("Door");
    // In the case with a line feed inside, the line feed replaces a character, so the length stays
    // 80. The CR LF at the end keeps it from ending the line; in a file without carriage returns
    // it would.
    const Case cases[] = {
        {"80 characters", linesOf({eighty}), true},
        {"80 characters, then other lengths", linesOf({eighty, "short", olderLine("x")}), true},
        {"79 characters", linesOf({eighty.substr(0, 79), eighty}), false},
        {"81 characters", linesOf({eighty + "x", eighty}), false},
        {"56 characters", linesOf({olderLine("Door")}), false},
        {"an empty first line", linesOf({"", eighty}), false},
        {"80 characters without a line end", eighty, true},
        {"80 characters and NUL bytes, which are dropped",
         eighty.substr(0, 10) + std::string(3, '\0') + eighty.substr(10) + "\r\n", true},
        {"80 characters ending at a Ctrl-Z", eighty + "\x1a" + "more", true},
        {"80 characters with Unix line ends", eighty + "\n" + "x\n", true},
        {"an 80-character line with a line feed inside",
         eighty.substr(0, 40) + "\n" + eighty.substr(41) + "\r\n", true},
        {"a zero-byte file holds an empty menu", "", true},
        {"nothing before a Ctrl-Z", "\x1a" + linesOf({olderLine("Door")}), true},
        {"only NUL bytes", std::string(5, '\0'), true},
    };
    for (const Case& c : cases) {
        writeFile("vanta.cfg", c.bytes);
        EXPECT_EQ(isCurrentGeneration(), c.current) << c.what;
        // A check that only counts the lines sees the same generation.
        DoorMenuSnapshot counted;
        ASSERT_TRUE(readDoorMenuSnapshot(counted, SnapshotDoors::OnlyCounted).ok()) << c.what;
        EXPECT_EQ(counted.currentGeneration, c.current) << c.what;
        EXPECT_EQ(counted.doors.count(), 0) << c.what;
        EXPECT_EQ(counted.olderLineCount(), 0u) << c.what;
    }
}

// Both ways of loading use the current columns, for the second file too, although its 56-character
// first line marks it as older. The older columns come in with the conversion further down.
TEST_F(DoorMenuFile, TheSnapshotGivesTheDoorsOfTheFileAsTheEditorStartsWithThem) {
    const std::vector<std::string> files[] = {
        {currentLine("Legend of the Red Dragon", "C:\\PPE\\LORD.PPE", '7', '!', '*', "lord"),
         "short", olderLine("Older line")},
        {olderLine("Legend of the Red Dragon", '3', '!', '*', "lord"), currentLine("Current")},
    };
    for (const std::vector<std::string>& lines : files) {
        writeFile("vanta.cfg", linesOf(lines));
        DoorTable loaded;
        ASSERT_TRUE(loadDoorMenu(loaded).ok());
        DoorMenuSnapshot snapshot;
        ASSERT_TRUE(readDoorMenuSnapshot(snapshot).ok());
        DoorTable table;
        // This door must disappear, because loading a snapshot replaces the contents of the table
        // and does not append to them.
        table.append(fullDoor("Replaced"));
        loadSnapshotDoors(snapshot, table);
        ASSERT_EQ(table.count(), static_cast<int>(lines.size()));
        for (int n = 1; n <= table.count(); ++n) {
            EXPECT_EQ(table.door(n), doorFromCurrentLine(lines[static_cast<std::size_t>(n - 1)]));
            EXPECT_EQ(table.door(n), loaded.door(n));
        }
    }

    // After a conversion the snapshot holds the file as written.
    DoorMenuSnapshot snapshot;
    // The loop leaves its second file on disk, so this snapshot is of the older generation and has
    // two doors.
    ASSERT_TRUE(readDoorMenuSnapshot(snapshot).ok());
    ASSERT_FALSE(snapshot.currentGeneration);
    DoorTable table;
    // The conversion rewrites the file and brings the snapshot up to date in the same call.
    // Otherwise the snapshot would still hold the older lines and differ from the menu loaded
    // below.
    ASSERT_TRUE(convertOlderSnapshot(snapshot, table).ok());
    EXPECT_TRUE(snapshot.currentGeneration);
    DoorTable loaded;
    ASSERT_TRUE(loadDoorMenu(loaded).ok());
    loadSnapshotDoors(snapshot, table);
    ASSERT_EQ(table.count(), 2);
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(table.door(n), loaded.door(n)) << n;
}

TEST_F(DoorMenuFile, LoadingTakesOneDoorPerLineByTheDosLineRules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> descriptions;
    };
    // A line end closes a line and does not open another, so A with two CR LF pairs gives two
    // doors, not three. The string with NUL bytes is given its length of 6, since it would
    // otherwise stop at the first NUL. The Ctrl-Z literals are split because B and C are hex
    // digits and would be read as part of the escape.
    const Case cases[] = {
        {"lines ending in CR LF", "A\r\nB\r\n", {pad("A", 41), pad("B", 41)}},
        {"a last line without a line end", "A\r\nB", {pad("A", 41), pad("B", 41)}},
        {"an empty line is a door", "A\r\n\r\nB\r\n", {pad("A", 41), pad("", 41), pad("B", 41)}},
        {"an empty last line", "A\r\n\r\n", {pad("A", 41), pad("", 41)}},
        {"a zero-byte file", "", {}},
        {"a Ctrl-Z ends the data",
         "A\r\n\x1a"
         "B\r\n",
         {pad("A", 41)}},
        {"a Ctrl-Z inside a line",
         "AB\x1a"
         "C\r\n",
         {pad("AB", 41)}},
        {"NUL bytes are dropped", std::string("A\0B\r\n\0", 6), {pad("AB", 41)}},
        {"a carriage return alone ends a line", "A\rB\r", {pad("A", 41), pad("B", 41)}},
        {"a line feed elsewhere stays in the line",
         "A\nB\r\nC\r\n",
         {pad("A\nB", 41), pad("C", 41)}},
        {"a carriage return after a line feed stays in the line",
         "A\n\rB\r\nC\r\n",
         {pad("A\n\rB", 41), pad("C", 41)}},
        {"a Unix file is read by its line feeds",
         "A\nB\n\nC",
         {pad("A", 41), pad("B", 41), pad("", 41), pad("C", 41)}},
    };
    for (const Case& c : cases) {
        writeFile("vanta.cfg", c.bytes);
        DoorTable table;
        const MenuFileStatus status = loadDoorMenu(table);
        EXPECT_TRUE(status.ok()) << c.what << ": " << status.reason;
        EXPECT_EQ(descriptions(table), c.descriptions) << c.what;
    }
}

// A missing column gives an empty field, except that the description is padded to 41 and the
// highlight code becomes a blank. A column cut short keeps what is there, like the path in the
// third line. An exclamation mark loads as Y, the code x as a blank, and the shortcut in capitals.
TEST_F(DoorMenuFile, LoadingFillsEveryFieldByTheCurrentColumns) {
    writeFile("vanta.cfg",
              linesOf({currentLine("Legend", "C:\\PPE\\LORD\\", '3', '!', 'x', "lo rd"), "",
                       pad("Short", 41) + ",C:\\P"}));
    DoorTable table;
    ASSERT_TRUE(loadDoorMenu(table).ok());
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.door(1), (DoorRecord{pad("Legend", 41), pad("C:\\PPE\\LORD\\", 23), "3", "Y",
                                         " ", "LO RD   "}));
    EXPECT_EQ(table.door(2), (DoorRecord{pad("", 41), "", "", "", " ", ""}));
    EXPECT_EQ(table.door(3), (DoorRecord{pad("Short", 41), "C:\\P", "", "", " ", ""}));
}

// What follows the eightieth character is ignored, here 1,048,576 characters, and must not be
// split off into further doors.
TEST_F(DoorMenuFile, AVeryLongLineIsOneDoor) {
    const std::string longLine =
        currentLine("Long", "", '4', '!', '&', "LONG") + std::string(1 << 20, 'x');
    writeFile("vanta.cfg", linesOf({longLine, currentLine("Next")}));
    DoorTable table;
    ASSERT_TRUE(loadDoorMenu(table).ok());
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.door(1), doorFromCurrentLine(longLine.substr(0, 80)));
    EXPECT_EQ(table.door(2).description, pad("Next", 41));
}

TEST_F(DoorMenuFile, FiveHundredLinesFillTheTable) {
    std::vector<std::string> lines;
    for (int n = 1; n <= kMaxDoors; ++n) lines.push_back(currentLine("Door " + std::to_string(n)));
    writeFile("vanta.cfg", linesOf(lines));
    DoorTable table;
    ASSERT_TRUE(loadDoorMenu(table).ok());
    EXPECT_EQ(table.count(), kMaxDoors);
    EXPECT_EQ(table.door(kMaxDoors).description, pad("Door 500", 41));
}

// A file above the limit is refused whole; the table keeps its earlier door instead of taking the
// first 500. The message names all 612 lines, so counting has to go on past the limit.
TEST_F(DoorMenuFile, MoreLinesThanTheTableHoldsAreRefusedAndNothingChanges) {
    std::vector<std::string> lines(612, currentLine("Door"));
    const std::string bytes = linesOf(lines);
    writeFile("vanta.cfg", bytes);

    DoorTable table;
    table.append(fullDoor("Kept"));
    const MenuFileStatus loaded = loadDoorMenu(table);
    EXPECT_EQ(loaded.error, dos::kTooManyDoors);
    EXPECT_EQ(loaded.reason, "VANTA.CFG holds 612 doors; the menu has room for 500.");
    EXPECT_EQ(descriptions(table), std::vector<std::string>{pad("Kept", 41)});
    DoorMenuSnapshot counted;
    EXPECT_EQ(readDoorMenuSnapshot(counted, SnapshotDoors::OnlyCounted).reason, loaded.reason);

    // One line above the limit is enough. The bytes are compared afterwards to show that the
    // refusal comes before anything is written.
    writeFile("vanta.cfg", linesOf(std::vector<std::string>(501, olderLine("Door"))));
    const MenuFileStatus converted = convertOlderDoorMenu(table);
    EXPECT_EQ(converted.error, dos::kTooManyDoors);
    EXPECT_EQ(converted.reason, "VANTA.CFG holds 501 doors; the menu has room for 500.");
    EXPECT_EQ(readFile("vanta.cfg"), linesOf(std::vector<std::string>(501, olderLine("Door"))));
    EXPECT_EQ(table.count(), 1);
}

TEST_F(DoorMenuFile, AMissingFileIsReportedAndTheTableKept) {
    DoorTable table;
    table.append(fullDoor("Kept"));
    for (auto read : {loadDoorMenu, convertOlderDoorMenu}) {
        const MenuFileStatus status = read(table);
        EXPECT_EQ(status.error, dos::kFileNotFound);
        EXPECT_EQ(status.reason, "Cannot read vanta.cfg: File not found");
        EXPECT_EQ(table.count(), 1);
    }
    EXPECT_FALSE(std::filesystem::exists("vanta.cfg"));
}

// A door is left out when its description has the word deleted anywhere in it, in capitals or
// small letters. Category, flag and highlight code take one character each: an empty one becomes a
// blank, a longer category is cut, y counts as Y, and the code z becomes a blank. The other fields
// keep their stored length, so the door of an empty line takes 41 + 8 = 49 characters.
TEST_F(DoorMenuFile, SavingWritesOneLinePerDoorLeavingDeletedOnesOut) {
    struct Case {
        const char* what;
        std::vector<DoorRecord> doors;
        std::string bytes;
    };
    const Case cases[] = {
        {"full-width doors",
         {fullDoor("One", "ONE"), fullDoor("Two", "TWO")},
         linesOf({currentLine("One", "C:\\PPE\\", '2', '!', '*', "ONE"),
                  currentLine("Two", "C:\\PPE\\", '2', '!', '*', "TWO")})},
        {"no doors: an empty file", {}, ""},
        {"only deleted doors: an empty file",
         {{"DELETED", "", "1", " ", " ", "        "}, {pad("deleted", 41), "", "", "", "", ""}},
         ""},
        {"a description with the word inside a longer one is left out",
         {fullDoor("Undeleted Realms"), fullDoor("Kept")},
         linesOf({currentLine("Kept", "C:\\PPE\\", '2', '!', '*', "SHORT")})},
        {"the door an empty line gives",
         {{pad("", 41), "", "", "", " ", ""}},
         linesOf({pad("", 41) + ",, , , ,"})},
        {"a category wider than its column is cut to it",
         {{pad("D", 41), pad("", 23), "7 9", "Y", " ", pad("", 8)}},
         linesOf({currentLine("D", "", '7', '!', ' ', "")})},
        {"short fields are written as stored",
         {{"Short", "P", "", "y", "z", "S"}},
         "Short,P, ,!, ,S\r\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from other contents, so an empty result shows that the old text was
        // removed.
        writeFile("vanta.cfg", "old contents\r\n");
        const MenuFileStatus status = saveDoorMenu(tableOf(c.doors));
        EXPECT_TRUE(status.ok()) << c.what << ": " << status.reason;
        EXPECT_EQ(readFile("vanta.cfg"), c.bytes) << c.what;
    }
}

// Marking keeps the door in the table, and the save closes the gap: old doors 4 and 5 load as 3
// and 4. A door number from before the save may therefore name another door after a reload.
TEST_F(DoorMenuFile, DeletedDoorsGiveTheirNumbersToTheDoorsAfterThem) {
    DoorTable table =
        tableOf({fullDoor("1"), fullDoor("2"), fullDoor("3"), fullDoor("4"), fullDoor("5")});
    table.markDeleted(3);
    ASSERT_TRUE(saveDoorMenu(table).ok());
    DoorTable reloaded;
    ASSERT_TRUE(loadDoorMenu(reloaded).ok());
    EXPECT_EQ(descriptions(reloaded),
              (std::vector<std::string>{pad("1", 41), pad("2", 41), pad("4", 41), pad("5", 41)}));
}

TEST_F(DoorMenuFile, AFileWrittenByTheEditorReadsBackAsItWasWritten) {
    DoorTable table;
    for (int n = 1; n <= kMaxDoors; ++n) {
        // The remainders vary the fields: categories run from 1 to 9, the flag alternates, and the
        // highlight codes include a blank. Door 500 gets category 6, a blank flag and an asterisk.
        // The fields have their full width, which the file size below relies on.
        table.append({pad("Door " + std::to_string(n), 41),
                      pad("C:\\PPE\\D" + std::to_string(n) + "\\", 23),
                      std::string(1, static_cast<char>('1' + n % 9)), n % 2 ? "Y" : " ",
                      std::string(1, "*&^ "[n % 4]), pad("SC" + std::to_string(n), 8)});
    }
    ASSERT_TRUE(saveDoorMenu(table).ok());
    const std::string written = readFile("vanta.cfg");
    // A line is 80 characters plus CR LF, so 500 lines take 500 x 82 = 41,000 bytes.
    EXPECT_EQ(written.size(), 500u * 82u);
    EXPECT_TRUE(isCurrentGeneration());

    DoorTable reloaded;
    ASSERT_TRUE(loadDoorMenu(reloaded).ok());
    ASSERT_EQ(reloaded.count(), kMaxDoors);
    for (int n = 1; n <= kMaxDoors; ++n) EXPECT_EQ(reloaded.door(n), table.door(n)) << n;
    ASSERT_TRUE(saveDoorMenu(reloaded).ok());
    EXPECT_EQ(readFile("vanta.cfg"), written);
}

// An empty file has no first line to measure and counts as current, so a menu saved without doors
// is not taken for an older one.
TEST_F(DoorMenuFile, AnEmptyMenuSavedAndOpenedAgainIsAnEmptyMenuOfTheCurrentGeneration) {
    ASSERT_TRUE(saveDoorMenu(DoorTable{}).ok());
    EXPECT_EQ(readFile("vanta.cfg"), "");
    EXPECT_TRUE(isCurrentGeneration());
    DoorTable table;
    table.append(fullDoor("Before"));
    ASSERT_TRUE(loadDoorMenu(table).ok());
    EXPECT_EQ(table.count(), 0);
}

// Older lines have no path, so the conversion puts 23 blanks in that column. Shortcuts go to
// capitals, the code x is written as a blank, and the deleted door is left out. The line Short has
// no shortcut either, so its new line ends after the last comma, at 41 + 1 + 23 + 7 = 72
// characters.
TEST_F(DoorMenuFile, ConvertingRewritesTheOlderFileInTheCurrentGeneration) {
    writeFile("vanta.cfg", linesOf({olderLine("Legend of the Red Dragon", '3', '!', '*', "lord"),
                                    olderLine("Trade Wars", ' ', ' ', 'x', "tw"),
                                    olderLine("DELETED"), "Short"}));
    ASSERT_FALSE(isCurrentGeneration());
    DoorTable table;
    const MenuFileStatus status = convertOlderDoorMenu(table);
    ASSERT_TRUE(status.ok()) << status.reason;

    const std::string converted = readFile("vanta.cfg");
    EXPECT_EQ(converted,
              linesOf({currentLine("Legend of the Red Dragon", "", '3', '!', '*', "LORD"),
                       currentLine("Trade Wars", "", ' ', ' ', ' ', "TW"),
                       pad("Short", 41) + "," + pad("", 23) + ", , , ,"}));
    EXPECT_EQ(converted.substr(0, converted.find('\r')).size(), kCurrentLineLength);
    EXPECT_TRUE(isCurrentGeneration());

    // The table holds the doors as the older columns gave them, the deleted one too.
    ASSERT_EQ(table.count(), 4);
    EXPECT_EQ(table.door(1),
              (DoorRecord{pad("Legend of the Red Dragon", 41), "", "3", "Y", "*", "LORD    "}));
    // The table still has the x that the file now shows as a blank. It differs from a fresh load
    // in this field, in the empty paths and in the number of doors.
    EXPECT_EQ(table.door(2).highlightCode, "x");

    DoorTable loaded;
    ASSERT_TRUE(loadDoorMenu(loaded).ok());
    ASSERT_EQ(loaded.count(), 3);
    EXPECT_EQ(loaded.door(1), (DoorRecord{pad("Legend of the Red Dragon", 41), pad("", 23), "3",
                                          "Y", "*", "LORD    "}));
}

// A line of a file can hold a line feed, and a carriage return right after
// one; written into other columns such a byte would end the line there. A
// save or a conversion writes each of them as a blank, so that the file
// keeps its door count and both programs still read it.
TEST_F(DoorMenuFile, NoByteThatEndsALineIsWrittenInsideAField) {
    // By the older columns the description ends with the first line feed, the second stands where
    // a comma belongs, and the carriage return is the category. There it follows a line feed and
    // stays in the line; in the current columns it would follow a comma and end the line. Each
    // door would then make two lines, and 300 doors would become 600, more than the table holds.
    const std::string older = std::string(40, 'A') + "\n\n\r" + ", ,*,SHORTCUT";
    std::string file;
    for (int n = 0; n < 300; ++n) file += older + "\r\n";
    writeFile("vanta.cfg", file);
    DoorTable converted;
    ASSERT_TRUE(convertOlderDoorMenu(converted).ok());
    EXPECT_EQ(converted.count(), 300);
    const std::string expected = currentLine(std::string(40, 'A'), "", ' ', ' ', '*', "SHORTCUT");
    std::string lines;
    for (int n = 0; n < 300; ++n) lines += expected + "\r\n";
    EXPECT_EQ(readFile("vanta.cfg"), lines);
    DoorTable loaded;
    ASSERT_TRUE(loadDoorMenu(loaded).ok());
    EXPECT_EQ(loaded.count(), 300);

    // Every field that is written as it stands, in a save.
    DoorTable table = tableOf({
        {pad("Split\n\rDoor", 41), pad("C:\\PPE\n", 23), "\r", "Y", "*", pad("SC\n", 8)},
        {pad(std::string("Nul\0Ctrl\x1AZ", 10), 41), pad("", 23), "1", " ", " ", "SHORTCU\n"},
        fullDoor("Last"),
    });
    // Each such byte is replaced by one blank and not removed, so the columns after it stay in
    // place. A NUL written as it stands would be dropped on reading and shift the rest of its
    // line, and a Ctrl-Z would end the data and lose the door Last.
    ASSERT_TRUE(saveDoorMenu(table).ok());
    EXPECT_EQ(readFile("vanta.cfg"),
              linesOf({currentLine("Split  Door", "C:\\PPE", ' ', '!', '*', "SC"),
                       currentLine("Nul Ctrl Z", "", '1', ' ', ' ', "SHORTCU"),
                       currentLine("Last", "C:\\PPE\\", '2', '!', '*', "SHORT")}));
    ASSERT_TRUE(loadDoorMenu(loaded).ok());
    EXPECT_EQ(loaded.count(), 3);
}

// A save must go to the file under the spelling it already has. A second file in small letters
// would leave two menus side by side, so the directory has to show the one name.
TEST_F(DoorMenuFile, TheFileIsFoundWhateverTheCaseOfItsName) {
    for (const char* name : {"VANTA.CFG", "Vanta.cfg"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(root / "VANTA.CFG");
        std::filesystem::remove_all(root / "Vanta.cfg");
        writeFile(name, linesOf({olderLine("Old door", '1', '!', '^', "old")}));
        EXPECT_FALSE(isCurrentGeneration());
        DoorTable table;
        ASSERT_TRUE(convertOlderDoorMenu(table).ok());
        ASSERT_TRUE(loadDoorMenu(table).ok());
        EXPECT_EQ(descriptions(table), std::vector<std::string>{pad("Old door", 41)});
        table.append(fullDoor("New door"));
        ASSERT_TRUE(saveDoorMenu(table).ok());
        EXPECT_EQ(names(), std::set<std::string>{name});
        EXPECT_EQ(readFile(name),
                  linesOf({currentLine("Old door", "", '1', '!', '^', "OLD"),
                           currentLine("New door", "C:\\PPE\\", '2', '!', '*', "SHORT")}));
    }
}

TEST_F(DoorMenuFile, ANewFileIsCreatedInSmallLettersWithTheUsualMode) {
    // Taking the mask 027 from the usual 0666 leaves 0640. The mask belongs to the whole process,
    // so it is put back before the first ASSERT, which can leave the test early.
    const mode_t previousMask = ::umask(027);
    const MenuFileStatus status = saveDoorMenu(tableOf({fullDoor("Only")}));
    ::umask(previousMask);
    ASSERT_TRUE(status.ok()) << status.reason;
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});
    struct stat info {};
    ASSERT_EQ(::stat("vanta.cfg", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The new file is known to the name lookup at once.
    EXPECT_TRUE(isCurrentGeneration());
}

TEST_F(DoorMenuFile, SavingKeepsThePermissionBits) {
    writeFile("vanta.cfg", "old\r\n");
    // A new file would not get 0604 under the common masks 022 or 027, so finding it after the
    // save shows that the mode was carried over.
    ASSERT_EQ(::chmod("vanta.cfg", 0604), 0);
    ASSERT_TRUE(saveDoorMenu(tableOf({fullDoor("Only")})).ok());
    struct stat info {};
    ASSERT_EQ(::stat("vanta.cfg", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});
}

TEST_F(DoorMenuFile, SavingAndConvertingFollowASymbolicLink) {
    std::filesystem::create_directory("real");
    writeFile("real/menu.cfg", linesOf({olderLine("Old door")}));
    std::filesystem::create_symlink("real/menu.cfg", "vanta.cfg");
    dos::forgetListings();

    DoorTable table;
    ASSERT_TRUE(convertOlderDoorMenu(table).ok());
    EXPECT_TRUE(std::filesystem::is_symlink("vanta.cfg"));
    EXPECT_EQ(readFile("real/menu.cfg"), linesOf({currentLine("Old door", "", '1', ' ', ' ', "")}));

    ASSERT_TRUE(saveDoorMenu(tableOf({fullDoor("New")})).ok());
    EXPECT_TRUE(std::filesystem::is_symlink("vanta.cfg"));
    EXPECT_EQ(readFile("real/menu.cfg"),
              linesOf({currentLine("New", "C:\\PPE\\", '2', '!', '*', "SHORT")}));
    // Both directories are checked, since a leftover helper file could lie beside the link or
    // beside its target.
    EXPECT_EQ(names(), (std::set<std::string>{"real", "vanta.cfg"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("real"), {}), 1);
}

// The link has no target at first; the save has to create menu.cfg through it and keep the link.
TEST_F(DoorMenuFile, ALinkToNothingYetCreatesItsTarget) {
    std::filesystem::create_symlink("menu.cfg", "vanta.cfg");
    dos::forgetListings();
    ASSERT_TRUE(saveDoorMenu(tableOf({fullDoor("New")})).ok());
    EXPECT_TRUE(std::filesystem::is_symlink("vanta.cfg"));
    EXPECT_EQ(readFile("menu.cfg"),
              linesOf({currentLine("New", "C:\\PPE\\", '2', '!', '*', "SHORT")}));
}

// The two links point at each other, so following them never reaches a file. The save has to give
// up with a status and leave both names in place.
TEST_F(DoorMenuFile, ALoopOfLinksIsReported) {
    std::filesystem::create_symlink("b.cfg", "vanta.cfg");
    std::filesystem::create_symlink("vanta.cfg", "b.cfg");
    dos::forgetListings();
    const MenuFileStatus status = saveDoorMenu(tableOf({fullDoor("New")}));
    EXPECT_EQ(status.error, dos::kPathNotFound);
    EXPECT_EQ(status.reason, "Cannot write vanta.cfg: Path not found");
    EXPECT_EQ(names(), (std::set<std::string>{"b.cfg", "vanta.cfg"}));
}

TEST_F(DoorMenuFile, ADirectoryInPlaceOfTheFileIsReported) {
    std::filesystem::create_directory("vanta.cfg");
    dos::forgetListings();
    DoorTable table;
    EXPECT_FALSE(loadDoorMenu(table).ok());
    const MenuFileStatus status = saveDoorMenu(tableOf({fullDoor("New")}));
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.reason.rfind("Cannot write vanta.cfg: ", 0), 0u) << status.reason;
    EXPECT_TRUE(std::filesystem::is_directory("vanta.cfg"));
    EXPECT_EQ(names(), std::set<std::string>{"vanta.cfg"});
}

// A snapshot carries the identity of the file it was read from, or none if there was no file, and
// the check compares it with the file as it is now. Appearing and disappearing count as changes;
// being absent both times does not.
TEST_F(DoorMenuFile, AChangeByAnotherProgramIsSeenAtSave) {
    struct Case {
        const char* what;
        bool existsAtStart;
        void (*meanwhile)();
        bool changed;
    };
    const Case cases[] = {
        {"nothing happened", true, [] {}, false},
        {"another editor saved", true,
         [] {
             std::ofstream(".other", std::ios::binary) << "their doors\r\n";
             ::rename(".other", "vanta.cfg");
         },
         true},
        {"changed in place, same size, another time", true,
         [] {
             struct stat info {};
             ::stat("vanta.cfg", &info);
             // The modification time moves by one nanosecond, while the size stays the same and
             // the access time is left alone. The remainder keeps the value in range: 999,999,999
             // goes to 0, which still differs.
             const timespec times[2] = {
                 {0, UTIME_OMIT}, {info.st_mtim.tv_sec, (info.st_mtim.tv_nsec + 1) % 1000000000}};
             ::utimensat(AT_FDCWD, "vanta.cfg", times, 0);
         },
         true},
        {"removed", true, [] { ::unlink("vanta.cfg"); }, true},
        {"created while the session started without one", false,
         [] { std::ofstream("vanta.cfg", std::ios::binary) << "their doors\r\n"; }, true},
        {"still none", false, [] {}, false},
    };
    for (const Case& c : cases) {
        ::unlink("vanta.cfg");
        if (c.existsAtStart) writeFile("vanta.cfg", "doors\r\n");
        DoorMenuSnapshot snapshot;
        // The status is not checked, because the cases without a file begin with a failed read;
        // what matters is that the identity is then empty.
        readDoorMenuSnapshot(snapshot);
        EXPECT_EQ(snapshot.identity.has_value(), c.existsAtStart) << c.what;
        c.meanwhile();
        EXPECT_EQ(doorMenuChangedSince(snapshot.identity), c.changed) << c.what;
    }

    // The editor's own save is the new version it compares against.
    writeFile("vanta.cfg", "doors\r\n");
    DoorMenuSnapshot snapshot;
    readDoorMenuSnapshot(snapshot);
    // The save stores the identity of what it wrote through the pointer. Without that, the next
    // check would report the editor's own save as a change by another program.
    ASSERT_TRUE(saveDoorMenu(DoorTable{}, &snapshot.identity).ok());
    EXPECT_FALSE(doorMenuChangedSince(snapshot.identity));
}

}  // namespace
