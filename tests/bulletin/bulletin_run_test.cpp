// Whole runs of the bulletin generator against the cell screen and a
// temporary BBS directory.

#include "bulletin/bulletin_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulletin/bulletin_writer.h"
#include "screen/screen.h"
#include "support/scratch_dir.h"

namespace {

// Calls the generator's entry function in-process with made-up argument lists, then checks what a
// run leaves behind: status, report text, screen cells, cursor position and files. The fixture
// joins a scratch directory, a screen and a console that writes into that screen; relative names
// given to the generator mean files in the scratch directory. Wrong arguments are expected to end
// with status 1, a failure while reading or writing with 255, and both must leave an old bulletin
// untouched. Where a test runs several argument lists, it blanks the screen before each run, so
// that rows of the last run cannot satisfy the next check.
constexpr std::uint8_t kWhiteOnBlack = 0x0F;
// The low four bits of a text attribute are the foreground colour and the next three the
// background: 0x07 is colour 7 on colour 0.
constexpr std::uint8_t kGreyOnBlack = 0x07;

// Screen rows read back as all 80 columns, so an expected text needs its trailing blanks. The text
// must not be longer than 80 characters: the subtraction is unsigned and would wrap round to a
// huge count.
std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// Expected on rows 10 to 16. Each backslash is doubled in the source but takes one column on the
// screen, so the carets stand under their argument there (18 blanks, then 10 carets for the 10
// characters of the path) although they look shifted here.
const std::vector<std::string> kUsageRows = {
    "Missing command line options",
    "",
    "Example: VANTABLT C:\\PCB\\PPE  C:\\PCB\\GEN\\BLT9",
    "                  ^^^^^^^^^^ - Only the Path to VANTA.CFG",
    "",
    "Example: VANTABLT C:\\PCB\\PPE  C:\\PCB\\GEN\\BLT9",
    "                              ^^^^^^^^^^^^^^^ - Bulletin to be created",
};

class BulletinRunTest : public ::testing::Test {
  protected:
    // Takes the list by value because the program name is put in front of it, as in a real argv.
    RunResult run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "vantablt");
        std::vector<const char*> argv;
        // The pointers are taken only after the insert, which moves the strings and would leave
        // earlier pointers dangling. No null pointer follows the last one, so the count alone
        // marks the end.
        for (const auto& a : arguments) argv.push_back(a.c_str());
        return runBulletin(console_, static_cast<int>(argv.size()), argv.data());
    }

    // Rows 1 to 9 must be blank, which also proves that no banner line is left there. The
    // attribute is read in column 1 of the empty rows too, so the colour has to reach cells
    // without text. A change in the number of usage rows also moves the 7 and the 17 used here.
    void expectUsageScreen(std::uint8_t attribute) {
        for (int row = 1; row <= 9; ++row) EXPECT_EQ(screen_.rowText(row), padded("")) << row;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(screen_.rowText(10 + i), padded(kUsageRows[i])) << 10 + i;
            EXPECT_EQ(screen_.at(10 + i, 1).attribute, attribute);
        }
        EXPECT_EQ(screen_.rowText(17), padded(""));
        EXPECT_EQ(console_.row(), 17);
    }

    // Names carry their door number from 1 up, so a row or bulletin line can be matched to its
    // door.
    void writeDoors(int count) {
        std::string menu;
        for (int door = 1; door <= count; ++door)
            menu += "Door number " + std::to_string(door) + "\r\n";
        scratch_.write("vanta.cfg", menu);
    }

    ScratchDir scratch_;
    Screen screen_;
    // Declared after screen_, which it writes into. Tests blank the screen by assigning to
    // screen_, so the console goes on writing into the same object.
    Console console_{screen_, nullptr};
};

// Half of 80 less the length. A half goes to the even side, up or down: 25 leaves 27.5 and gives
// 28, but 27 leaves 26.5 and gives 26. The lengths 24, 27 and 43 are those of the three banner
// lines.
TEST(CentringBlanks, HalfTheRoomLeftWithHalvesToTheEvenNeighbour) {
    EXPECT_EQ(centringBlanks(24), 28);
    EXPECT_EQ(centringBlanks(27), 26);
    EXPECT_EQ(centringBlanks(43), 18);
    EXPECT_EQ(centringBlanks(25), 28);  // 27.5
    EXPECT_EQ(centringBlanks(80), 0);
}

// Every way of not naming both files shows its screen, writes nothing and
// ends with status 1, so that a cron job or a service with a forgotten
// argument fails instead of passing for a run that wrote the bulletin.
TEST_F(BulletinRunTest, WithoutArgumentsShowsTheUsageScreenWithoutBannerAndFails) {
    const RunResult result = run({});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.report, "");
    // Grey is what sets this screen apart from the one for a lone path, which has the same text on
    // the same rows.
    expectUsageScreen(kGreyOnBlack);
}

TEST_F(BulletinRunTest, WithOnlyAPathShowsTheUsageScreenInWhiteAfterTheBannerAndFails) {
    // A tab does not separate, so the second case is one word and thus only a path. In the third
    // the path is blank, and the name after it does not help.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"C:\\PCB\\PPE"}, {"ppe\tblt9"}, {"  ", "blt9"}}) {
        SCOPED_TRACE(arguments.front());
        // Only the cells are renewed. The console keeps its cursor from the previous run, so each
        // run has to place its text itself.
        screen_ = Screen();
        const RunResult result = run(arguments);
        EXPECT_EQ(result.status, 1);
        expectUsageScreen(kWhiteOnBlack);
    }
}

TEST_F(BulletinRunTest, WithNothingAfterThePathAsksForBothArgumentsAndFails) {
    // A single argument with a blank at its end counts as a path followed by an empty name. The
    // other two cases reach the same result with a second argument that is empty or only blanks.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"C:\\PCB\\PPE "},
                                                      {"C:\\PCB\\PPE", ""},
                                                      {"C:\\PCB\\PPE", "   "}}) {
        SCOPED_TRACE(arguments.front());
        screen_ = Screen();
        const RunResult result = run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(screen_.rowText(1), padded("Missing Path and bulletin name to be created"));
        EXPECT_EQ(screen_.at(1, 1).attribute, kWhiteOnBlack);
        EXPECT_EQ(screen_.rowText(2), padded(""));
    }
}

TEST_F(BulletinRunTest, MoreThanTwoArgumentsAreRefusedWithTheUsageScreen) {
    // With a door menu in place, only the number of arguments can be the reason for the refusal.
    scratch_.write("vanta.cfg", "Door\r\n");
    const RunResult result = run({"ppe", "blt9", "extra"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.report, "vantablt: too many arguments");
    expectUsageScreen(kGreyOnBlack);
    // The surplus argument must neither be joined to the name nor dropped in silence.
    EXPECT_FALSE(scratch_.exists("blt9 extra"));
    EXPECT_FALSE(scratch_.exists("blt9"));
}

TEST_F(BulletinRunTest, HelpShowsTheUsageScreenAndSucceedsBeforeAnyFileIsRead) {
    // No vanta.cfg: a run would stop with "File not found".
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"ppe", "--help"}, {"ppe", "blt9", "--help"}}) {
        // In the last case there are three arguments, so help has to be looked for before the
        // count is refused.
        SCOPED_TRACE(arguments.size());
        screen_ = Screen();
        const RunResult result = run(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.report, "");
        expectUsageScreen(kGreyOnBlack);
    }
}

TEST_F(BulletinRunTest, WithoutDoorMenuFileStopsAfterTheBannerWithFileNotFound) {
    scratch_.write("gen/blt9", "old bulletin");
    const RunResult result = run({"ppe", "gen/blt9"});
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.report, "vantablt: File not found: vanta.cfg");
    EXPECT_EQ(screen_.rowText(1), padded(std::string(28, ' ') + "VANTA Bulletin Generator"));
    EXPECT_EQ(screen_.rowText(2), padded(std::string(26, ' ') + "VANTA Written By Dravenport"));
    EXPECT_EQ(screen_.rowText(3),
              padded(std::string(18, ' ') + "VANTA Bulletin Generator Written by Quillon"));
    // The colours are read at the first letter of each line: 28 blanks put it in column 29, 26 in
    // column 27 and 18 in column 19.
    EXPECT_EQ(screen_.at(1, 29).attribute, 0x0B);
    EXPECT_EQ(screen_.at(2, 27).attribute, 0x0A);
    EXPECT_EQ(screen_.at(3, 19).attribute, 0x0F);
    EXPECT_EQ(console_.row(), 4);
    EXPECT_EQ(console_.column(), 1);
    // The menu is missed before the bulletin is touched.
    EXPECT_EQ(scratch_.read("gen/blt9"), "old bulletin");
}

TEST_F(BulletinRunTest, EchoesEachDoorNameInWhiteBelowTheBanner) {
    writeDoors(20);
    // The bulletin cannot be created, so the echo stays on the screen.
    const RunResult result = run({"ppe", "missing/blt9"});
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.report, "vantablt: Path not found: missing/blt9");
    // Door 1 stands on row 4, just below the three banner lines, and door 20 on row 23, so nothing
    // has scrolled away yet.
    for (int door = 1; door <= 20; ++door) {
        EXPECT_EQ(screen_.rowText(3 + door), padded("Door number " + std::to_string(door)));
        EXPECT_EQ(screen_.at(3 + door, 1).attribute, kWhiteOnBlack);
    }
}

TEST_F(BulletinRunTest, WritesTheBulletinAndSaysByeInGrey) {
    // The last line has no line end and still counts as a door.
    scratch_.write("vanta.cfg", "First door\r\nSecond door\r\nThird door");
    scratch_.write("ppe/001.lst", "12-31-95 7\r\n");
    // The item ends at the comma, so the 3 is never part of it and the count shows as 0. Door 2
    // has no usage file at all and gets two empty texts.
    scratch_.write("ppe/003.lst", "01-15-96,3");
    scratch_.makeDirectory("gen");
    const RunResult result = run({"ppe", "gen/blt9"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.report, "");
    EXPECT_EQ(scratch_.read("gen/blt9"),
              bulletinHeading() +
                  "@X0F  1 @X0BFirst door@X0C     12-31-95@X0D            7\r\n"
                  "@X0F  2 @X0BSecond door@X0C@X0D\r\n"
                  "@X0F  3 @X0BThird door@X0C     01-15-96@X0D            0\r\n");
    // On row 1, so banner and echo were cleared before it was written.
    EXPECT_EQ(screen_.rowText(1), padded("Bye!"));
    EXPECT_EQ(screen_.at(1, 1).attribute, kGreyOnBlack);
    EXPECT_EQ(screen_.rowText(2), padded(""));
    // A cell that no text reaches shows that the whole screen went grey, not just the line with
    // the text.
    EXPECT_EQ(screen_.at(24, 80).attribute, kGreyOnBlack);
    EXPECT_EQ(console_.row(), 2);
}

TEST_F(BulletinRunTest, AnEmptyDoorMenuGivesTheOpeningLinesOnly) {
    // An empty menu is a valid menu with no doors, whereas an empty usage file stops the run.
    scratch_.write("vanta.cfg", "");
    EXPECT_EQ(run({"ppe", "blt9"}).status, 0);
    EXPECT_EQ(scratch_.read("blt9"), bulletinHeading());
    EXPECT_EQ(screen_.rowText(1), padded("Bye!"));
}

TEST_F(BulletinRunTest, ArgumentsTypedInSmallLettersFindAndReplaceTheFilesAsTheyAre) {
    scratch_.write("vanta.cfg", "Door\r\n");
    scratch_.write("bbs/ppe/001.lst", "02-02-96 5");
    scratch_.write("bbs/gen/blt9", "old");
    EXPECT_EQ(run({"bbs/ppe", "bbs/gen/blt9"}).status, 0);
    EXPECT_EQ(scratch_.read("bbs/gen/blt9"),
              bulletinHeading() + "@X0F  1 @X0BDoor@X0C     02-02-96@X0D            5\r\n");
    // The command text is also kept in capitals; no file or directory may be created from that
    // form.
    EXPECT_FALSE(scratch_.exists("bbs/gen/BLT9"));
    EXPECT_FALSE(scratch_.exists("BBS"));

    // A bulletin that does not exist yet is created under the name as typed.
    EXPECT_EQ(run({"BBS/PPE", "bbs/gen/News"}).status, 0);
    EXPECT_TRUE(scratch_.exists("bbs/gen/News"));
    EXPECT_FALSE(scratch_.exists("bbs/gen/NEWS"));
}

// Two arguments come split by the shell and stay as they are; only a single
// one is split at its first blank, as the DOS program split its command line.
TEST_F(BulletinRunTest, TwoArgumentsStayAsGivenAndASingleOneIsSplitAtItsFirstBlank) {
    scratch_.write("vanta.cfg", "Door\r\n");
    scratch_.write("my ppe/001.lst", "02-02-96 5");
    EXPECT_EQ(run({"my ppe", "gen blt 9"}).status, 0);
    // The date can only come from the usage file in "my ppe", so the path was not cut at its
    // blank.
    EXPECT_NE(scratch_.read("gen blt 9").find("02-02-96"), std::string::npos);
    EXPECT_FALSE(scratch_.exists("my"));

    // All three blanks after "ppe" separate; the one inside "b c" belongs to the name.
    EXPECT_EQ(run({"ppe   b c"}).status, 0);
    EXPECT_TRUE(scratch_.exists("b c"));
}

TEST_F(BulletinRunTest, AnEmptyUsageFileStopsTheRunAndLeavesTheBulletinAlone) {
    scratch_.write("vanta.cfg", "First door\r\nSecond door\r\n");
    scratch_.write("ppe/001.lst", "12-31-95 7");
    scratch_.write("ppe/002.lst", "");
    scratch_.write("blt9", "old bulletin");
    const RunResult result = run({"ppe", "blt9"});
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.report, "vantablt: Input past end of file: ppe/002.lst");
    // Every door has to be read before the old bulletin is replaced, so a failure at door 2 costs
    // nothing.
    EXPECT_EQ(scratch_.read("blt9"), "old bulletin");
    // The first door was echoed, the second was not.
    EXPECT_EQ(screen_.rowText(4), padded("First door"));
    EXPECT_EQ(screen_.rowText(5), padded(""));
}

TEST_F(BulletinRunTest, MoreThan500DoorsStopTheRunBeforeTheBulletin) {
    writeDoors(501);
    scratch_.write("blt9", "old bulletin");
    const RunResult result = run({"ppe", "blt9"});
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.report, "vantablt: More than 500 doors in the door menu: vanta.cfg");
    EXPECT_EQ(scratch_.read("blt9"), "old bulletin");
    // The cursor is still right below the banner: the menu was refused before the first door was
    // echoed.
    EXPECT_EQ(console_.row(), 4);
}

TEST_F(BulletinRunTest, FiveHundredDoorsScrollTheEchoAndAllReachTheBulletin) {
    writeDoors(500);
    EXPECT_EQ(run({"ppe", "blt9"}).status, 0);
    const std::string bulletin = scratch_.read("blt9");
    EXPECT_NE(bulletin.find("@X0F500 @X0BDoor number 500@X0C@X0D\r\n"), std::string::npos);
    // Comparing sizes finds lost or doubled lines among the 500. The 2 is for the return and line
    // feed, which bulletinDoorLine leaves out.
    EXPECT_EQ(bulletin.size() - bulletinHeading().size(), [] {
        std::size_t size = 0;
        for (int door = 1; door <= 500; ++door) {
            size +=
                bulletinDoorLine(door, {"Door number " + std::to_string(door), "", ""}).size() + 2;
        }
        return size;
    }());
}

}  // namespace
