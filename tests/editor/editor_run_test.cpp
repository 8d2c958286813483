#include <sys/stat.h>

#include <set>

#include "dos/text_case.h"
#include "editor_fixture.h"
#include "support/child_process.h"

namespace editor_test {
namespace {

using StartUp = EditorRun;

// A door menu file of the older generation: 56-character lines.
std::string linesOfOlder(int count) {
    std::string out;
    for (int n = 1; n <= count; ++n) {
        // The fields after the name take 15 characters, so a line is 41 + 15 = 56, or 58 bytes
        // with its CR LF.
        out += fitToWidth("Door " + std::to_string(n), 41) + ",3,!,*,abcdefgh\r\n";
    }
    return out;
}

TEST_F(StartUp, AMissingFileOffersAnEmptyMenuAndNoLeavesNothingBehind) {
    // The answers are a key for the missing-file message, Q at the list prompt and n at the save
    // question. The first is taken without Enter.
    display.type("x");
    display.type("Q\r");
    display.type("n\r");
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(fs::exists("vanta.cfg"));
    EXPECT_FALSE(fs::exists("vanta.bak"));
    EXPECT_EQ(text(10, 5, 45), "Do you wish to save this session (Y/n) ? ");
    EXPECT_EQ(screen.cursorRow, 12);
    EXPECT_EQ(screen.cursorColumn, 1);
    // Attribute 7 is light grey on black, so none of the list view's colours stay on after the
    // session.
    EXPECT_EQ(console.attribute(), 7);
}

TEST_F(StartUp, TheMissingFileMessageWaitsForAnyKey) {
    // A function key, one of the enhanced keyboard, an Alt key and a key the
    // PC did not have all end the wait; so do the keys that mean something at
    // a line input (F1 opens no help here, Ctrl+L draws nothing, Esc clears
    // nothing).
    for (const Key key : {Key::scanCode(scan::kF1), Key::scanCode(scan::kF12),
                          Key::scanCode(scan::kAltQ), Key::foreign(), Key::byte(ascii::kCtrlL),
                          Key::byte(ascii::kEscape), Key::scanCode(scan::kPageUp)}) {
        display.key(key);
        untilScriptEnds(runEditor);
        // The list view's frame has replaced the message, and the prompt came at once.
        EXPECT_EQ(text(23, 2, 7), "Enter ") << static_cast<int>(key.kind) << "/" << +key.code;
        EXPECT_EQ(screen.at(1, 1).character, 0xC9);
        EXPECT_EQ(display.keysLeft(), 0u);
        EXPECT_EQ(display.redraws(), 0);
        EXPECT_EQ(screen.rowText(2).find("[Help]"), std::string::npos);
    }
}

TEST_F(StartUp, AMissingFileAndEnterAtTheSaveQuestionCreateAnEmptyFile) {
    display.type("x");
    display.type("q\r");
    // Enter alone takes the capital letter of (Y/n), a yes. A table without doors writes no lines,
    // hence the size of 0.
    display.type("\r");
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(fs::exists("vanta.cfg"));
    EXPECT_EQ(fs::file_size("vanta.cfg"), 0u);
    EXPECT_EQ(text(10, 5, 43), "Do you wish to save this session (Y/n) ");
    EXPECT_EQ(screen.cursorRow, 12);
}

TEST_F(StartUp, ACurrentFileIsBackedUpWithItsDateAndListedWithoutAQuestion) {
    const std::string menu = menuOf(3);
    writeFile("vanta.cfg", menu);
    // Two days back, so a backup stamped with the time of copying could not match. The stamp has
    // to be set after writeFile, which would renew it.
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time("vanta.cfg", stamp);
    display.type("Q\r");
    display.type("N\r");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(readFile("vanta.bak"), menu);
    EXPECT_EQ(fs::last_write_time("vanta.bak"), stamp);
    EXPECT_EQ(readFile("vanta.cfg"), menu);
}

TEST_F(StartUp, AnOlderFileDeclinedEndsWithBothFilesHoldingIt) {
    const std::string older = std::string(41, 'a') + ",3,!,*,abcdefgh\r\n";
    writeFile("vanta.cfg", older);
    // An n with blanks around it still counts as no. Even so, the declined session leaves a
    // backup.
    display.type(" n \r");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(readFile("vanta.cfg"), older);
    EXPECT_EQ(readFile("vanta.bak"), older);
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << "row " << r;
}

TEST_F(StartUp, AnOlderFileIsConvertedOnAnyAnswerButNo) {
    const std::string older = fitToWidth("Trade Wars", 41) + ",3,!,*,tw      \r\n";
    writeFile("vanta.cfg", older);
    display.type("No\r");  // a word, not the letter: yes
    display.type("Q\r");
    // The save is declined, so the new columns found in vanta.cfg come from the conversion and not
    // from the save.
    display.type("n\r");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(readFile("vanta.bak"), older);
    EXPECT_EQ(fileLines("vanta.cfg"),
              std::vector<std::string>{currentLine("Trade Wars", "", '3', '!', '*', "TW")});
}

TEST_F(StartUp, AFailedConversionSaysThatOnlyTheBackupWasWritten) {
    // Two older lines fit under the limit; the same doors in the current columns do not.
    const std::string older = linesOfOlder(2);
    writeFile("vanta.cfg", older);
    // The screen lives in the child, so the rows to check travel back in the returned string,
    // while the files can be read from here afterwards. The two older lines take 2 * 58 = 116
    // bytes, under the limit of 150.
    const ChildOutcome outcome = runInChild({false, 150}, [&]() -> std::string {
        display.type("\r");  // convert
        const int status = run();
        return std::to_string(status) + "|" + row(2).substr(0, 33) + "|" + row(3).substr(0, 56);
    });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output,
              "2|Cannot write vanta.cfg: Disk full|"
              "vanta.cfg was not changed; vanta.bak holds a copy of it.");
    EXPECT_EQ(readFile("vanta.cfg"), older);
    EXPECT_EQ(readFile("vanta.bak"), older);
}

TEST_F(StartUp, TheConversionQuestionFollowsItsExplanation) {
    writeFile("vanta.cfg", std::string(41, 'a') + ",3,!,*,abcdefgh\r\n");
    untilScriptEnds(runEditor);
    EXPECT_EQ(text(1, 1, 53), "It seems that this VANTA.CFG is from an older version");
    EXPECT_EQ(text(2, 1, 73),
              "This editor supports the newer CFG file which contains the path for PPE's");
    EXPECT_EQ(text(3, 1, 50), "I can convert this for you now, if you would like.");
    EXPECT_EQ(text(5, 1, 51), "Would you like for me to convert this file (Y/n) ? ");
}

TEST_F(StartUp, AFileTheTableCannotHoldIsRefusedBeforeAnythingChanges) {
    writeFile("vanta.cfg", menuOf(501));
    // No key is queued: the refusal has to come without waiting for one, or ScriptEnded would
    // escape and fail the test.
    EXPECT_NE(run(), 0);
    EXPECT_FALSE(fs::exists("vanta.bak"));
    EXPECT_EQ(readFile("vanta.cfg"), menuOf(501));
    EXPECT_EQ(text(1, 1, 34), "The door menu file cannot be used:");
}

TEST_F(StartUp, ADirectoryInPlaceOfTheFileIsRefused) {
    fs::create_directory("vanta.cfg");
    EXPECT_NE(run(), 0);
    EXPECT_TRUE(fs::is_directory("vanta.cfg"));
    EXPECT_FALSE(fs::exists("vanta.bak"));
}

TEST_F(StartUp, TheSaveWritesTheTableWithoutDeletedDoors) {
    writeFile("vanta.cfg", menuOf(5));
    display.type("D\r3\r");
    display.type("Q\r");
    display.type("\r");
    EXPECT_EQ(run(), 0);
    const auto lines = fileLines("vanta.cfg");
    ASSERT_EQ(lines.size(), 4u);
    // Doors count from 1 and lines from 0, so with door 3 gone lines[2] is the former door 4, its
    // own text unchanged.
    EXPECT_EQ(lines[2], currentLine("Door 4", "", '1', ' ', ' ', "D4"));
}

TEST_F(StartUp, ASaveClearsWhatKilledSavesLeftBehind) {
    writeFile("vanta.cfg", menuOf(2));
    // The leftovers belong to different files and carry different numbers, so clearing one fixed
    // name would not be enough.
    writeFile(".vanta.cfg.3.tmp", "half a door menu");
    writeFile(".vanta.bak.0.tmp", "half a backup");
    display.type("Q\r");
    display.type("\r");
    EXPECT_EQ(run(), 0);
    std::set<std::string> names;
    // Comparing the whole directory also catches a temporary file that this session's own save
    // leaves.
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"vanta.cfg", "vanta.bak"}));
}

TEST_F(StartUp, BreakAtAQuestionEndsWithoutSaving) {
    writeFile("vanta.cfg", menuOf(2));
    // A door is deleted first, so that a save on the way out would change vanta.cfg and be
    // noticed.
    display.type("D\r1\r");
    display.key(Key{Key::Kind::Break, 0});
    try {
        run();
        // The break key leaves run() by an exception, so a plain return is the failure here.
        FAIL() << "the break key did not end the program";
    } catch (const ProgramEnded& ended) {
        EXPECT_NE(ended.status, 0);
    }
    EXPECT_EQ(readFile("vanta.cfg"), menuOf(2));
}

}  // namespace
}  // namespace editor_test

namespace editor_test {
namespace {

// A full disk, as a file size limit makes it, in a child so that the limit
// stays there: the save says why, may be tried again, and vanta.cfg stays whole.
TEST_F(StartUp, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    writeFile("vanta.cfg", menuOf(2));
    const ChildOutcome outcome = runInChild({false, 100}, [&]() -> std::string {
        display.type("y\r");  // the backup copy does not fit either: go on without one
        // The added door makes the table differ from the file, so a save that got through would
        // show in vanta.cfg.
        display.type("A\rA much longer door menu now\r1\rn\r\r\r\r");
        display.type("Q\r");
        display.type("\r");     // save: fails
        display.type("y\r");    // try again: fails again
        display.type(" n \r");  // give up
        // The session's doors were lost: a script must be able to tell.
        if (const int status = run(); status != 3) return "status " + std::to_string(status);
        if (text(11, 1, 33) != "Cannot write vanta.cfg: Disk full") return "no reason: " + row(11);
        // The row ends in the y of the first retry and not in the final n, so rows 11 and 12 show
        // the first failure.
        if (text(12, 1, 27) != "Try to save again (Y/n) ? y") return "no question: " + row(12);
        if (readFile("vanta.cfg") != menuOf(2)) return "vanta.cfg changed";
        for (const auto& entry : fs::directory_iterator(".")) {
            const std::string name = entry.path().filename().string();
            if (name != "vanta.cfg" && name != "vanta.bak") return "left behind: " + name;
        }
        return "saved nothing";
    });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output, "saved nothing");
}

}  // namespace
}  // namespace editor_test
