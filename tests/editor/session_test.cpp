// What the editor keeps of its session: the doors a save leaves out
// unasked, the doors Insert and Delete move, vanta.sav when a signal ends a
// changed session, and the state the help tells.

#include "editor/session.h"

#include <sys/stat.h>

#include <csignal>

#include "editor/help_window.h"
#include "editor/save_warnings.h"
#include "editor_fixture.h"
#include "menu/door_menu_file.h"

namespace editor_test {
namespace {

// Builds a door whose set fields are fixed except the description, so that the tests tell doors
// apart by name alone. The blank fields are filled with spaces to a set length rather than left
// empty.
DoorRecord doorNamed(const std::string& description) {
    DoorRecord door;
    door.description = pad(description, 41);
    door.ppePath = std::string(23, ' ');
    door.category = "1";
    door.ppeFlag = " ";
    door.highlightCode = " ";
    door.shortcut = std::string(8, ' ');
    return door;
}

// The match ignores case and finds the word anywhere in a name, so "Undeleted Realms" counts as
// well as "DELETED". The numbers in the warnings are places in the table counted from 1.
TEST(LeftOutWarnings, NameTheDoorsWhoseNameHoldsDeletedButNotTheDeletedOnes) {
    DoorTable doors;
    for (const char* name : {"Dragonmoor", "DELETED", "Undeleted Realms", "Trade Wars"})
        doors.append(doorNamed(name));
    doors.markDeleted(4);  // deleted by the operator: the save's own business
    EXPECT_EQ(leftOutWarnings(doors),
              (std::vector<std::string>{
                  "Door 2 DELETED will be left out: its name contains \"deleted\"",
                  "Door 3 Undeleted Realms will be left out: its name contains \"deleted\""}));
}

// Five of the six names match. The first three are spelled out, and 5 - 3 = 2 go into the last
// line. "Fine" gives no warning but still takes number 3, so the third warning is for door 4.
TEST(LeftOutWarnings, NameThreeAndCountTheRest) {
    DoorTable doors;
    for (const char* name :
         {"a deleted", "b DeLeTeD", "Fine", "c deleted", "d deleted", "e deleted"})
        doors.append(doorNamed(name));
    EXPECT_EQ(
        leftOutWarnings(doors),
        (std::vector<std::string>{
            "Door 1 a deleted will be left out: its name contains \"deleted\"",
            "Door 2 b DeLeTeD will be left out: its name contains \"deleted\"",
            "Door 4 c deleted will be left out: its name contains \"deleted\"", "and 2 more"}));
}

// Door 2 is marked as deleted, but its name does not hold the word, so the list is empty and not a
// line with a count of zero.
TEST(LeftOutWarnings, NoneWithoutSuchDoors) {
    DoorTable doors;
    doors.append(doorNamed("Dragonmoor"));
    doors.append(doorNamed("Trade Wars"));
    doors.markDeleted(2);
    EXPECT_TRUE(leftOutWarnings(doors).empty());
}

struct SaveQuestion : EditorRun {};

TEST_F(SaveQuestion, TheLineAboveTheQuestionNamesTheDoorsLeftOut) {
    std::string menu = menuOf(6);
    // Six doors come before this line, which makes it door 7 in the warning.
    menu += currentLine("Undeleted Realms", "", '2', ' ', ' ', "UR") + "\r\n";
    writeFile("vanta.cfg", menu);
    // The question comes after q even though no door was edited in this run.
    display.line("q").line("n");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(
        text(9, 1, 80),
        pad("    Door 7 Undeleted Realms will be left out: its name contains \"deleted\"", 80));
    EXPECT_EQ(attribute(9, 5), cga::kYellow);
    // The arguments are the row, the first column and the last column. Columns 5 to 46 are 42
    // cells: 41 for the question with its closing space, and one for the typed n.
    EXPECT_EQ(text(10, 5, 46), "Do you wish to save this session (Y/n) ? n");
    EXPECT_EQ(attribute(10, 5), cga::kWhite);
    // One warning takes one row, directly above the question, so the row before it stays blank.
    EXPECT_EQ(row(8), std::string(80, ' '));
    EXPECT_EQ(readFile("vanta.cfg"), menu);
}

// Door 2 is deleted with the D command, which the operator knows about, so no warning may appear.
// The empty line takes the default answer, Y.
TEST_F(SaveQuestion, WithoutSuchDoorsNothingStandsAboveTheQuestion) {
    writeFile("vanta.cfg", menuOf(3));
    display.line("D").line("2").line("q").line("");
    EXPECT_EQ(run(), 0);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(text(10, 5, 45), "Do you wish to save this session (Y/n) ? ");
}

// The moved doors by their numbers when the session began.
struct MoveCase {
    const char* name;
    int doors;
    // Each number applies to the table as the inserts before it left it. With {4, 4} the second
    // new door goes in front of the first, and old door 4 ends up as 6.
    std::vector<int> insertedAt;  // in order
    std::vector<int> deleted;     // numbers at the time of the delete, after the inserts
    bool appendOne;
    // The expected text, empty when no remaining old door ends up with another number.
    std::string moved;
};

// GoogleTest finds this function through the namespace of MoveCase and shows the case's name in a
// failure instead of the bytes of the struct. It has to stay in that namespace.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

struct MovedDoors : EditorRun, ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedDoors, AreToldByTheirOldNumbers) {
    const MoveCase& c = GetParam();
    writeFile("vanta.cfg", menuOf(c.doors));
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    // The session begins after the load and before the first edit, so that the numbers it starts
    // from are those of the loaded file.
    beginSession(editor);
    for (const int n : c.insertedAt) {
        ASSERT_TRUE(doors.insertAt(n, doorNamed("New")));
        // Each insert is noted with the same number right after it succeeds, which keeps the
        // origins in step with the table. An append is noted too, but a delete is not: its mark is
        // in the table itself.
        noteInserted(editor, n);
    }
    if (c.appendOne) {
        ASSERT_TRUE(doors.append(doorNamed("Appended")));
        noteAppended(editor);
    }
    // A marked door keeps its place in the table, so one delete does not shift the numbers of the
    // next.
    for (const int n : c.deleted) doors.markDeleted(n);
    EXPECT_EQ(movedDoorsText(doors, editor.session.origins), c.moved);
}

// In InsertThenDeleteFurtherOn the insert at 5 turns old doors 5-20 into 6-21. Number 11 is then
// old door 10, and its delete brings old 11-20 back to their own numbers, so only 5-9 are told. In
// FourRunsNameThree the unnamed run is doors 15-20, now 4 lower. DeleteTheNewDoorAgain removes the
// inserted door itself, so the two shifts cancel out.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovedDoors,
    ::testing::Values(
        MoveCase{"InsertAt5",
                 20,
                 {5},
                 {},
                 false,
                 "doors 5-20 now have numbers one higher; their usage files keep the old "
                 "numbers"},
        MoveCase{"DeleteInTheMiddle",
                 5,
                 {},
                 {3},
                 false,
                 "doors 4-5 now have numbers one lower; their usage files keep the old numbers"},
        MoveCase{"DeleteTheLastButOne",
                 20,
                 {},
                 {19},
                 false,
                 "door 20 now has a number one lower; its usage file keeps the old number"},
        MoveCase{"TwoInsertsAtOnePlace",
                 10,
                 {4, 4},
                 {},
                 false,
                 "doors 4-10 now have numbers 2 higher; their usage files keep the old numbers"},
        MoveCase{"InsertThenDeleteFurtherOn",
                 20,
                 {5},
                 {11},
                 false,
                 "doors 5-9 now have numbers one higher; their usage files keep the old numbers"},
        MoveCase{"InsertAndDeleteApart",
                 20,
                 {15},
                 {3},
                 false,
                 "doors 4-14 now have numbers one lower; their usage files keep the old numbers"},
        MoveCase{"FourRunsNameThree",
                 20,
                 {},
                 {2, 6, 10, 14},
                 false,
                 "doors 3-5 now have numbers one lower, doors 7-9 now have numbers 2 lower, "
                 "doors 11-13 now have numbers 3 lower and 1 more run of doors; their usage "
                 "files keep the old numbers"},
        MoveCase{"AppendMovesNothing", 5, {}, {}, true, ""},
        MoveCase{"DeleteTheLastMovesNothing", 5, {}, {5}, false, ""},
        MoveCase{"DeleteTheNewDoorAgain", 8, {2}, {2}, false, ""},
        MoveCase{"NothingDone", 8, {}, {}, false, ""}),
    [](const auto& test) { return std::string(test.param.name); });

struct SessionEnd : EditorRun {
    // The editor can end by returning from run() or by throwing ProgramEnded. Both give a status
    // here, so a test need not know which way was taken.
    int runUntilTheEnd() {
        try {
            return run();
        } catch (const ProgramEnded& ended) {
            return ended.status;
        }
    }
};

// The exit line after a save in which Insert moved doors.
TEST_F(SessionEnd, TheSummaryOfASaveTellsTheMovedDoors) {
    writeFile("vanta.cfg", menuOf(20));
    display.line("");  // the second page
    // After the command and the place come the answers for the new door, one line for each
    // question. A line left out would hand every later answer to the wrong question.
    display.line("I").line("5").line("Inserted").line("1").line("n").line(" ").line("NEW").line("");
    display.line("q").line("y");
    EXPECT_EQ(runUntilTheEnd(), 0);
    EXPECT_EQ(fileLines("vanta.cfg").size(), 21u);
    EXPECT_EQ(editor.session.summary,
              "vantaed3: saved 21 doors to vanta.cfg; doors 5-20 now have numbers one higher; "
              "their usage files keep the old numbers");
}

TEST_F(SessionEnd, AnswerNoLeavesTheFileAsItWas) {
    writeFile("vanta.cfg", menuOf(3));
    display.line("D").line("1").line("q").line("n");
    EXPECT_EQ(runUntilTheEnd(), 0);
    EXPECT_EQ(editor.session.summary, "vantaed3: vanta.cfg not changed");
}

// A hang-up or a shutdown: the changed doors go to vanta.sav as a save
// would write them, with vanta.cfg's permission bits; vanta.cfg is untouched.
TEST_F(SessionEnd, ASignalKeepsAChangedSessionInVantaSav) {
    for (const int signalNumber : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        // Removes the file of the round before, so that the second signal has to write its own.
        fs::remove("vanta.sav");
        writeFile("vanta.cfg", menuOf(3));
        ::chmod("vanta.cfg", 0640);
        display.line("D").line("2").terminate(signalNumber);
        // The status follows the shell's custom of 128 plus the signal: 129 for SIGHUP and 143 for
        // SIGTERM.
        EXPECT_EQ(runUntilTheEnd(), 128 + signalNumber);
        EXPECT_EQ(readFile("vanta.cfg"), menuOf(3));
        const std::vector<std::string> kept = fileLines("vanta.sav");
        ASSERT_EQ(kept.size(), 2u);
        // Door 2 is gone, so the second line kept must equal the third line of the untouched menu.
        EXPECT_EQ(kept[1], fileLines("vanta.cfg")[2]);
        struct stat info {};
        ASSERT_EQ(::stat("vanta.sav", &info), 0);
        // The mask drops the file type bits that st_mode also carries.
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_TRUE(editor.session.summary.empty()) << "told once, when the editor ended";
    }
}

// Whether a session changed is judged by the doors, not by the commands used. The second round
// types D2 again, which the dialog stores as six spaces and D2 in eight columns. The menu must
// hold it in that form from the start, or the retyped door would differ.
TEST_F(SessionEnd, NothingIsWrittenForASessionWithoutChanges) {
    // The shortcut as the dialogs write it, to the right of its columns.
    const std::string menu = currentLine("Door 1", "", '1', ' ', ' ', "      D1") + "\r\n" +
                             currentLine("Door 2", "", '1', ' ', ' ', "      D2") + "\r\n";
    for (const bool changedBack : {false, true}) {
        SCOPED_TRACE(changedBack);
        writeFile("vanta.cfg", menu);
        if (changedBack) {
            // A door changed to what it was: nothing a save would write differently.
            display.line("C").line("2").line("").line("1").line("n").line("").line("D2").line("");
        }
        display.terminate(SIGHUP);
        EXPECT_EQ(runUntilTheEnd(), 128 + SIGHUP);
        EXPECT_FALSE(fs::exists("vanta.sav"));
        EXPECT_EQ(readFile("vanta.cfg"), menu);
    }
}

// What was lost is said: a vanta.sav that cannot be written is told on
// standard error, after the summary on standard output.
TEST_F(SessionEnd, AVantaSavThatCannotBeWrittenIsTold) {
    writeFile("vanta.cfg", menuOf(3));
    // A directory of that name makes the write fail even for root, whom permission bits would not
    // stop.
    fs::create_directory("vanta.sav");
    display.line("D").line("2").terminate(SIGTERM);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The status is held until both captures are closed, because GoogleTest prints failed checks
    // on standard output and they would end up in the captured text.
    const int status = runUntilTheEnd();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(out, "vantaed3: ended by SIGTERM; vanta.cfg not changed\n");
    // A result of 0 from rfind means that the text starts with this prefix. The system's reason
    // after it is left open.
    EXPECT_EQ(err.rfind("vantaed3: Cannot write vanta.sav: ", 0), 0u) << err;
    EXPECT_NE(err.find("; this session's changes are lost\n"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory("vanta.sav"));
    EXPECT_EQ(readFile("vanta.cfg"), menuOf(3));
}

// The break key ends the program with 130, which is 128 plus SIGINT. Unlike the two signals above,
// it drops the deletion without keeping a copy.
TEST_F(SessionEnd, CtrlCKeepsNothing) {
    writeFile("vanta.cfg", menuOf(3));
    display.line("D").line("2").breakKey();
    EXPECT_EQ(runUntilTheEnd(), 130);
    EXPECT_FALSE(fs::exists("vanta.sav"));
}

// The help's state: the directory, the doors, whether they changed, and a
// vanta.sav that waits to be taken.
TEST_F(SessionEnd, TheHelpTellsTheDoorMenusState) {
    writeFile("vanta.cfg", menuOf(3));
    ASSERT_TRUE(loadDoorMenu(doors).ok());
    beginSession(editor);
    std::vector<std::string> lines = doorMenuStateLines(editor);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(fs::current_path().filename().string()), std::string::npos);
    EXPECT_EQ(lines[1], " 3 doors, not changed in this session");
    // Marking the door in the table is enough for the session to count as changed. The door total
    // stays at 3, since a marked door is still counted.
    doors.markDeleted(1);
    writeFile("vanta.sav", menuOf(2));
    // UTIME_OMIT leaves the access time alone, and only the modification time is set, which gives
    // the help a known date to show.
    const timespec times[2] = {{0, UTIME_OMIT}, {1798761600, 0}};  // 2027-01-01 00:00 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, "vanta.sav", times, 0), 0);
    lines = doorMenuStateLines(editor);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], " 3 doors, changed in this session");
    EXPECT_EQ(lines[2].substr(0, 23), " vanta.sav of 2027-01-0");  // the day in local time
    EXPECT_NE(lines[2].find("holds the doors of an interrupted session"), std::string::npos);
    EXPECT_NE(lines[3].find("cp vanta.sav vanta.cfg"), std::string::npos);
}

}  // namespace
}  // namespace editor_test
