// VANTABLT run as cron or a pipe runs it: standard output is no terminal, so
// it writes plain lines; the tests check those lines, the files, the error
// report on standard error and the exit status.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bulletin/bulletin_writer.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/windows_programs.h"

namespace {

// The fixture's run() and the one test that works outside the fixture both start this program
// through runProgram().
const std::string kProgram = std::string(VANTA_BUILD_DIR) + "/vantablt";

// The defaults give an ordinary run, with a reader on standard output and no size limit, so a test
// names only the one condition that it changes.
struct RunOptions {
    bool outputReaderGone = false;  // nobody reads standard output: writes fail
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Runs the program in a directory with its output and errors on pipes and
// reads both until the program closes them.
ProgramResult runProgram(const std::string& directory, const std::vector<std::string>& arguments,
                         const RunOptions& options = {}) {
    ProgramRun run;
    // The program's own path goes in as argv[0], so the arguments of a test begin at argv[1].
    run.argv = {kProgram};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.workingDirectory = directory;
    run.outputReaderGone = options.outputReaderGone;
    run.fileSizeLimit = options.fileSizeLimit;
    return runInPipeline(run);
}

// Each indent centres its line on 80 columns, rounded down: 24 characters leave 56, so 28 blanks;
// 27 leave 53, so 26; 43 leave 37, so 18.
const std::string kBanner = std::string(28, ' ') + "VANTA Bulletin Generator\n" +
                            std::string(26, ' ') + "VANTA Written By Dravenport\n" +
                            std::string(18, ' ') + "VANTA Bulletin Generator Written by Quillon\n";

// GoogleTest builds a new fixture for each test, so every test starts with its own scratch
// directory. It first writes the menu, usage files and old bulletin that it needs, then calls
// run(), then compares the output and the files. Within one test the directory persists from run
// to run, which some tests below rely on.
class BulletinPipeTest : public ::testing::Test {
  protected:
    ProgramResult run(const std::vector<std::string>& arguments, const RunOptions& options = {}) {
        return runProgram(scratch_.path().string(), arguments, options);
    }
    void writeDoors(int count) {
        std::string menu;
        for (int door = 1; door <= count; ++door) {
            menu += "Door number " + std::to_string(door) + "\r\n";
        }
        scratch_.write("vanta.cfg", menu);
        // Without this directory the program would still make the bulletin, but would report the
        // missing path on standard error and so upset the tests that compare that text.
        scratch_.makeDirectory("ppe");  // the usage directory, no door used yet
    }

    ScratchDir scratch_;
};

TEST_F(BulletinPipeTest, WritesTheBulletinAndPlainLinesAndEndsWithStatus0) {
    // The first line has further fields after its commas and the second has none. Only the text
    // before the first comma is the door's name, and its trailing blanks are kept in the output.
    scratch_.write(
        "vanta.cfg",
        "Legend of the Red Dragon                 ,                       ,1,!,*,LORD    "
        "\r\nTradeWars 2002\r\n");
    // The file name is the door's number in three digits. The second door gets no file, which is
    // no error: its line simply shows no date or count.
    scratch_.write("ppe/001.lst", "12-31-95 7\r\n");
    // The old bulletin is far longer than the two new door lines, so if it were overwritten in
    // place, its tail would show up in the exact comparison below.
    scratch_.write("gen/blt9", std::string(5000, 'x'));
    const ProgramResult finished = run({"ppe", "gen/blt9"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(finished.out,
              kBanner + "Legend of the Red Dragon                 \nTradeWars 2002\nBye!\n");
    EXPECT_EQ(finished.out.find('\x1b'), std::string::npos);
    // The door number is right-aligned in 3 columns and the count in 13, so 7 stands behind 12
    // blanks. A door without usage keeps both colour codes with nothing between or after them.
    EXPECT_EQ(scratch_.read("gen/blt9"),
              bulletinHeading() +
                  "@X0F  1 @X0BLegend of the Red Dragon                 @X0C     12-31-95@X0D"
                  "            7\r\n"
                  "@X0F  2 @X0BTradeWars 2002@X0C@X0D\r\n");
}

// The doubled backslashes push the examples out of line in this source. As printed, the carets
// begin at column 19 under the first path and at column 31 under the second, and are as long as
// the paths, 10 and 15 characters.
const std::string kUsageLines =
    "Missing command line options\n\n"
    "Example: VANTABLT C:\\PCB\\PPE  C:\\PCB\\GEN\\BLT9\n"
    "                  ^^^^^^^^^^ - Only the Path to VANTA.CFG\n\n"
    "Example: VANTABLT C:\\PCB\\PPE  C:\\PCB\\GEN\\BLT9\n"
    "                              ^^^^^^^^^^^^^^^ - Bulletin to be created\n";

// A forgotten argument must fail a cron job; asking for help must not.
TEST_F(BulletinPipeTest, TheUsageLinesEndWithFailureUnlessHelpWasAskedFor) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // Having too many arguments is the only case that adds an error line. The usage text is the
    // same in all three and goes to standard output without the banner.
    const Case cases[] = {
        {{}, 1, ""},
        {{"--help"}, 0, ""},
        {{"ppe", "blt9", "extra"}, 1, "vantablt: too many arguments\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        const ProgramResult finished = run(c.arguments);
        EXPECT_EQ(finished.status, c.status);
        EXPECT_EQ(finished.out, kUsageLines);
        EXPECT_EQ(finished.err, c.err);
    }
    // The surplus argument must not be joined to the bulletin's name and make a file called "blt9
    // extra".
    EXPECT_FALSE(scratch_.exists("blt9 extra"));
}

TEST_F(BulletinPipeTest, VersionIsPrintedBeforeAnyFileIsLookedAt) {
    // No vanta.cfg here: a run would stop with "File not found".
    const ProgramResult finished = run({"--version"});
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(finished.out, "vantablt 1.0\n");
    EXPECT_EQ(finished.err, "");
}

// The directory ppe is missing here too, yet the menu file is the only thing reported: its failure
// ends the run before the usage directory is spoken of.
TEST_F(BulletinPipeTest, WithoutDoorMenuFileReportsFileNotFoundAndStatus255) {
    scratch_.write("blt9", "old bulletin");
    const ProgramResult finished = run({"ppe", "blt9"});
    EXPECT_EQ(finished.status, 255);
    EXPECT_EQ(finished.out, kBanner);
    EXPECT_EQ(finished.err, "vantablt: File not found: vanta.cfg\n");
    EXPECT_EQ(scratch_.read("blt9"), "old bulletin");
}

TEST_F(BulletinPipeTest, AnEmptyUsageFileReportsInputPastEndAndLeavesTheBulletin) {
    scratch_.write("vanta.cfg", "First door\r\nSecond door\r\n");
    // This file has no line end after its only item, which is accepted. Only the empty file of the
    // second door stops the run.
    scratch_.write("ppe/001.lst", "12-31-95 7");
    scratch_.write("ppe/002.lst", "");
    scratch_.write("blt9", "old bulletin");
    const ProgramResult finished = run({"ppe", "blt9"});
    EXPECT_EQ(finished.status, 255);
    // The second name is missing because a door's usage is read before its name is written, so the
    // failure comes first.
    EXPECT_EQ(finished.out, kBanner + "First door\n");
    EXPECT_EQ(finished.err, "vantablt: Input past end of file: ppe/002.lst\n");
    EXPECT_EQ(scratch_.read("blt9"), "old bulletin");
}

TEST_F(BulletinPipeTest, AFileSizeLimitIsAFullDiskAndKeepsTheOldBulletinWhole) {
    SKIP_FOR_WINDOWS_PROGRAMS(
        "Windows has no file size limit (and wine's server would inherit it)");
    // Each door line takes at least 35 bytes, so 100 doors need more than 3500 and are sure to
    // pass the limit of 1000 bytes. The menu itself is written by this process, which has no such
    // limit.
    writeDoors(100);
    scratch_.write("blt9", "old bulletin");
    const ProgramResult finished = run({"ppe", "blt9"}, {.fileSizeLimit = 1000});
    // Writing past the limit raises SIGXFSZ, which kills a process by default. Status 255 with a
    // report shows that the program gets an ordinary write error instead.
    EXPECT_EQ(finished.status, 255);
    EXPECT_EQ(finished.err, "vantablt: Disk full: blt9\n");
    EXPECT_EQ(scratch_.read("blt9"), "old bulletin");
    // The three entries are vanta.cfg, ppe and blt9.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.path()), {}), 3)
        << "a temporary file was left beside the bulletin";
}

TEST_F(BulletinPipeTest, ABulletinThatIsADirectoryIsAnAccessError) {
    writeDoors(1);
    scratch_.makeDirectory("gen/blt9");
    const ProgramResult finished = run({"ppe", "gen/blt9"});
    EXPECT_EQ(finished.status, 255);
    EXPECT_EQ(finished.err, "vantablt: Path/File access error: gen/blt9\n");
}

TEST_F(BulletinPipeTest, AnOutputThatNobodyReadsDoesNotStopTheBulletin) {
    writeDoors(3);
    // Writing to a pipe without a reader raises SIGPIPE, which ends a process by default. The
    // names on the screen are only a courtesy, so their loss must cost neither the bulletin nor
    // status 0.
    const ProgramResult finished = run({"ppe", "blt9"}, {.outputReaderGone = true});
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(finished.err, "");
    // The last door's line proves that the run went on to the end of the menu.
    EXPECT_NE(scratch_.read("blt9").find("@X0F  3 @X0BDoor number 3"), std::string::npos);
}

TEST_F(BulletinPipeTest, TheCommandTextInCapitalsStillFindsSmallLetterFiles) {
    scratch_.write("vanta.cfg", "Door\r\n");
    scratch_.write("srv/bbs/ppe/001.lst", "03-03-96 33");
    scratch_.write("srv/bbs/gen/blt9", "old");
    const std::string base = scratch_.path().string();
    const ProgramResult finished = run({base + "/srv/bbs/ppe", base + "/srv/bbs/gen/blt9"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(scratch_.read("srv/bbs/gen/blt9"),
              bulletinHeading() + "@X0F  1 @X0BDoor@X0C     03-03-96@X0D           33\r\n");
    // A second file in capitals would mean that the existing blt9 had not been found and that
    // callers still read the old one.
    EXPECT_FALSE(scratch_.exists("srv/bbs/gen/BLT9"));
}

TEST_F(BulletinPipeTest, AGiantUsageItemIsReadInBoundedMemory) {
    scratch_.write("vanta.cfg", "Door\r\n");
    scratch_.write("ppe/001.lst", "12-31-95 7");
    // This ordinary run gives the memory peak that the program needs anyway, so the giant run is
    // judged by its growth and not by a fixed figure.
    const ProgramResult small = run({"ppe", "blt9"});
    ASSERT_EQ(small.status, 0) << small.err;

    // 64 MiB of digits in one item, written in pieces so that this process
    // stays small too: an unbounded read would hold them all.
    {
        // The inner block closes the stream, so all bytes are in the file before the program
        // starts.
        std::ofstream file(scratch_.path() / "ppe/001.lst", std::ios::binary);
        file << "12-31-95";
        const std::string piece(1 << 20, '9');
        for (int i = 0; i < 64; ++i) file << piece;
    }
    const ProgramResult giant = run({"ppe", "blt9"});
    EXPECT_EQ(giant.status, 0) << giant.err;
    // The margin is 16 MiB, a quarter of the 64 MiB item, so holding the whole item would exceed
    // it clearly.
    EXPECT_LT(giant.peakKilobytes, small.peakKilobytes + 16 * 1024);
    EXPECT_EQ(scratch_.read("blt9"),
              bulletinHeading() + "@X0F  1 @X0BDoor@X0C     12-31-95@X0D     1412E+38\r\n");
}

TEST_F(BulletinPipeTest, TheSampleBbsDirectoryMakesABulletinOfItsTwelveDoors) {
    // The test works on a copy, so the bulletin is not written into the source tree.
    std::filesystem::copy(std::string(VANTA_SOURCE_DIR) + "/sample/bbs", scratch_.path(),
                          std::filesystem::copy_options::recursive);
    const ProgramResult finished = run({"ppe", "blt9"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    const std::string bulletin = scratch_.read("blt9");
    ASSERT_EQ(bulletin.substr(0, bulletinHeading().size()), bulletinHeading());
    std::vector<std::string> lines;
    // Each pass takes the text up to the next line end and skips its two bytes. Text after the
    // last line end would not be counted as a line.
    for (std::size_t start = bulletinHeading().size(), end;
         (end = bulletin.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bulletin.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0],
              "@X0F  1 @X0BDragonmoor Keep - fantasy adventure      @X0C     03-14-96@X0D"
              "          214");
    EXPECT_EQ(lines[7], "@X0F  8 @X0BMystic Tarot Reader                      @X0C@X0D");
    // These 12 characters are two colour codes of 4, the number in 3 columns and one blank, so a
    // number of two digits must not shift the name.
    EXPECT_EQ(lines[11].substr(0, 12), "@X0F 12 @X0B");
}

// A mistyped usage directory still gives the bulletin, every door without
// usage, and status 0; one line on standard error names the directory.
// Directories named in a script outside the ANSI code page of Windows reach
// the program whole (there only through the wide command line).
TEST_F(BulletinPipeTest, DirectoriesNamedInAnotherScriptAreFound) {
    scratch_.write("vanta.cfg", "Door\r\n");
    // The names are spelled as bytes. A hexadecimal escape runs on as long as hexadecimal digits
    // follow, so it matters that a slash or a quote comes after the last one.
    scratch_.write("\xD0\x94\xD0\xB2\xD0\xB5\xD1\x80\xD0\xB8/001.lst", "03-03-96 33");
    scratch_.makeDirectory("\xCE\x94\xCE\xB5\xCE\xBB\xCF\x84\xCE\xAF\xCE\xB1");
    const ProgramResult finished = run({"\xD0\x94\xD0\xB2\xD0\xB5\xD1\x80\xD0\xB8",
                                        "\xCE\x94\xCE\xB5\xCE\xBB\xCF\x84\xCE\xAF\xCE\xB1/blt9"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(scratch_.read("\xCE\x94\xCE\xB5\xCE\xBB\xCF\x84\xCE\xAF\xCE\xB1/blt9"),
              bulletinHeading() + "@X0F  1 @X0BDoor@X0C     03-03-96@X0D           33\r\n");
}

TEST_F(BulletinPipeTest, AUsageDirectoryThatIsNotThereIsNamedOnStandardError) {
    writeDoors(2);
    // Usage for door 1 does exist in ppe, so its absence from the bulletin shows that the program
    // did not fall back on another directory.
    scratch_.write("ppe/001.lst", "12-31-95 7");
    scratch_.write("afile", "not a directory");
    for (const char* path : {"ppee", "afile"}) {
        SCOPED_TRACE(path);
        const ProgramResult finished = run({path, "blt9"});
        EXPECT_EQ(finished.status, 0);
        EXPECT_EQ(finished.err, std::string("vantablt: Path not found: usage directory ") + path +
                                    "\\; the bulletin shows no door usage\n");
        const std::string bulletin = scratch_.read("blt9");
        EXPECT_NE(bulletin.find("@X0BDoor number 1@X0C@X0D\r\n"), std::string::npos) << bulletin;
    }
}

// Nothing in the directory can make a cron run wait or spin for ever.
TEST_F(BulletinPipeTest, PipesAndDevicesInPlaceOfFilesAreRefusedAtOnce) {
    SKIP_FOR_WINDOWS_PROGRAMS(
        "wine shows Linux's named pipes and devices as no Windows devices; "
        "NUL is refused in the viewer's and the file layer's tests");
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* report;
    };
    // Opening a named pipe for reading waits until somebody writes, and /dev/zero never ends, so a
    // program that opened these like plain files would hang the test. The third case needs a valid
    // menu to get as far as the bulletin.
    const Case cases[] = {
        {"a named pipe as vanta.cfg",
         [](const auto& d) { ::mkfifo((d / "vanta.cfg").c_str(), 0666); },
         "vantablt: Path/File access error: vanta.cfg\n"},
        {"vanta.cfg linked to /dev/zero",
         [](const auto& d) { std::filesystem::create_symlink("/dev/zero", d / "vanta.cfg"); },
         "vantablt: Path/File access error: vanta.cfg\n"},
        {"a named pipe as the bulletin",
         [](const auto& d) {
             // The temporary stream is closed at the end of this statement, so the menu is
             // complete before the program reads it.
             std::ofstream(d / "vanta.cfg") << "Door\r\n";
             ::mkfifo((d / "blt9").c_str(), 0666);
         },
         "vantablt: Path/File access error: blt9\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty directory, because the pipe or link left by the case before
        // would occupy the same name.
        ScratchDir directory;
        std::filesystem::create_directory(directory.path() / "ppe");
        c.make(directory.path());
        const ProgramResult finished = runProgram(directory.path().string(), {"ppe", "blt9"});
        EXPECT_EQ(finished.status, 255);
        EXPECT_EQ(finished.err, c.report);
    }
}

// Root's cron job in a directory that the BBS's own user can write.
TEST_F(BulletinPipeTest, AnotherUsersLinksAreNotFollowed) {
    SKIP_FOR_WINDOWS_PROGRAMS("wine shows a Linux link as what it leads to, owned by its own user");
    if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root to make";
    constexpr uid_t kBbsUser = 65533;
    // The owner of the link itself is what counts here, so lchown is used; chown would follow the
    // link and change its target. A failed ASSERT leaves only this lambda, not the test.
    const auto plant = [](const std::string& target, const std::filesystem::path& link) {
        std::filesystem::create_symlink(target, link);
        ASSERT_EQ(::lchown(link.c_str(), kBbsUser, kBbsUser), 0);
    };
    writeDoors(2);
    // The secret has the form of a usage item, so if the link were followed, its date or text
    // would appear in the bulletin.
    scratch_.write("root-only/secret", "01-01-99 SECRET");
    ::chmod((scratch_.path() / "root-only/secret").c_str(), 0600);
    scratch_.write("ppe/002.lst", "12-31-95 7");
    plant(scratch_.path() / "root-only/secret", scratch_.path() / "ppe/001.lst");

    const ProgramResult read = run({"ppe", "blt9"});
    // An untrusted link costs only that door its usage; the run goes on and door 2 is still shown
    // with its date. For the bulletin or the menu, further down, the same finding ends the run.
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.err,
              "vantablt: Untrusted symbolic link: ppe/001.lst; the door is shown without usage\n");
    const std::string bulletin = scratch_.read("blt9");
    EXPECT_EQ(bulletin.find("SECRET"), std::string::npos);
    EXPECT_EQ(bulletin.find("01-01-99"), std::string::npos);
    EXPECT_NE(bulletin.find("12-31-95"), std::string::npos);

    scratch_.makeDirectory("gen");
    plant((scratch_.path() / "root-only/planted").string(), scratch_.path() / "gen/blt9");
    const ProgramResult written = run({"ppe", "gen/blt9"});
    EXPECT_EQ(written.status, 255);
    // The planted ppe/001.lst is still there and gives its warning first, so the comparison starts
    // after the first line end.
    EXPECT_EQ(written.err.substr(written.err.find('\n') + 1),
              "vantablt: Untrusted symbolic link: gen/blt9\n");
    // The link's target did not exist, so writing through the link would have created it as root.
    EXPECT_FALSE(scratch_.exists("root-only/planted"));

    // The whole usage directory as another user's link to root's directory.
    std::filesystem::rename(scratch_.path() / "ppe", scratch_.path() / "ppe.real");
    plant((scratch_.path() / "root-only").string(), scratch_.path() / "ppe");
    const ProgramResult directory = run({"ppe", "blt9"});
    EXPECT_EQ(directory.status, 0);
    // With the whole directory refused there is a single line, and no door is reported on its own.
    EXPECT_EQ(directory.err,
              "vantablt: Untrusted symbolic link: usage directory ppe\\; the "
              "bulletin shows no door usage\n");

    std::filesystem::remove(scratch_.path() / "vanta.cfg");
    plant((scratch_.path() / "root-only/secret").string(), scratch_.path() / "vanta.cfg");
    const ProgramResult menu = run({"ppe", "blt9"});
    // The usage directory is still the planted link, but the menu comes first and its refusal is
    // the only report.
    EXPECT_EQ(menu.status, 255);
    EXPECT_EQ(menu.err, "vantablt: Untrusted symbolic link: vanta.cfg\n");
}

}  // namespace
