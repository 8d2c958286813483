// The built vantacheck as a sysop and cron run it: its command line, its
// two report forms, its exit statuses, the sample BBS directory, and the
// crontab line that keeps vantablt from running on a directory it would fail on.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "checker/checker_cases.h"
#include "support/scratch_dir.h"
#include "support/windows_programs.h"

namespace {

// Runs start in this directory itself, not in a copy, so a program that wrote here would alter the
// source tree.
const std::string kSample = std::string(VANTA_SOURCE_DIR) + "/sample/bbs";

struct ArgumentCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string complaint;  // in what it writes to standard error
};

void PrintTo(const ArgumentCase& c, std::ostream* out) {
    *out << c.name;
}

class BadArguments : public ::testing::TestWithParam<ArgumentCase> {};

// A command line the checker cannot use ends with 3, apart from the 0, 1 and 2 that tell how grave
// the findings are. Nothing may reach standard output, so a caller that reads the report does not
// take a complaint for a finding.
TEST_P(BadArguments, EndWithStatus3AndSayWhy) {
    const ArgumentCase& c = GetParam();
    const ProgramExit exit = runProgram("vantacheck", kSample, c.arguments);
    EXPECT_EQ(exit.status, 3);
    EXPECT_EQ(exit.out, "");
    EXPECT_NE(exit.err.find(c.complaint), std::string::npos) << exit.err;
}

// The cases run inside the sample directory, which gives the names their meaning: `vanta.cfg` is a
// file there, and `ppe` is a second directory after `.`. `--usage` stands last in its case, so no
// argument is left for it to take, while `--usage=` has a value that is empty; the two draw
// different complaints.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadArguments,
    ::testing::Values(
        ArgumentCase{"UnknownOption", {"--verbose"}, "unknown option '--verbose'"},
        ArgumentCase{"UnknownFormat", {"--format=xml"}, "unknown format 'xml'"},
        ArgumentCase{"UsageWithoutDirectory", {"--usage"}, "--usage needs the usage directory"},
        ArgumentCase{"EmptyUsageDirectory", {"--usage="}, "--usage needs a directory"},
        ArgumentCase{"TwoBbsDirectories", {".", "ppe"}, "only one BBS directory"},
        ArgumentCase{"MissingBbsDirectory",
                     {"no-such-bbs"},
                     "cannot check the BBS directory 'no-such-bbs': Path not found"},
        ArgumentCase{
            "BbsDirectoryIsAFile", {"vanta.cfg"}, "cannot check the BBS directory 'vanta.cfg'"}),
    [](const auto& param) { return param.param.name; });

TEST(CheckerCommandLine, HelpAndVersionEndWithStatus0) {
    const ProgramExit help = runProgram("vantacheck", kSample, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: vantacheck [--usage DIR]")) << help.out;
    const ProgramExit version = runProgram("vantacheck", kSample, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vantacheck 1.0\n");
}

// Five ways to name one usage directory must give the same result. The last two start in `/`, so
// there the BBS directory has to be an argument, and a lookup of `ppe` from the starting directory
// would fail.
TEST(CheckerCommandLine, TheSampleDirectoryReportsNothingAboveANote) {
    struct Run {
        std::string from;
        std::vector<std::string> arguments;
    };
    // The usage directory as vantablt takes it: in any case, in DOS form, and
    // relative to the BBS directory wherever the check is started.
    for (const Run& run : {Run{kSample, {"--usage", "ppe"}}, Run{kSample, {"--usage", "PPE"}},
                           Run{kSample, {"--usage=ppe\\"}}, Run{"/", {"--usage", "ppe", kSample}},
                           Run{"/", {"--usage", kSample + "/ppe", kSample}}}) {
        const ProgramExit exit = runProgram("vantacheck", run.from, run.arguments);
        EXPECT_EQ(exit.status, 0) << exit.out;
        EXPECT_EQ(exit.err, "");
        EXPECT_EQ(exit.out.find(": warning: "), std::string::npos) << exit.out;
        EXPECT_EQ(exit.out.find(": error: "), std::string::npos) << exit.out;
        EXPECT_NE(exit.out.find("vanta.cfg:1: note: current generation (line 1 is 80 "
                                "characters), 12 doors\n"),
                  std::string::npos)
            << exit.out;
        // Three notes still leave the status at 0, since only warnings and errors raise it.
        EXPECT_TRUE(exit.out.ends_with("vantacheck: 0 errors, 0 warnings, 3 notes\n")) << exit.out;
    }
    // With nothing but notes to tell, `--quiet` drops the summary line too, so a cron job prints
    // nothing.
    const ProgramExit quiet = runProgram("vantacheck", kSample, {"--quiet", "--usage", "ppe"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
}

TEST(CheckerCommandLine, QuietLeavesOutNotesAndJsonHoldsTheSameFindings) {
    ScratchDir scratch;
    // Two doors give one finding of each grade and a second note: Top Ten has the PPE flag but no
    // path (warning), its usage file is empty (error), Trivia has no usage file (note), and the
    // menu's generation is a note. The gravest decides, so the status is 2.
    scratch.write("vanta.cfg", linesOf({currentLine("Top Ten", "", '3', '!', ' ', "TOPTEN"),
                                        currentLine("Trivia", "", '3', ' ', ' ', "TRIVIA")}));
    scratch.write("ppe/001.lst", "");
    const std::string dir = scratch.path().string();

    const ProgramExit text = runProgram("vantacheck", dir, {"--usage", "ppe"});
    EXPECT_EQ(text.status, 2);
    EXPECT_EQ(text.out,
              "vanta.cfg:1: note: current generation (line 1 is 80 characters), 2 doors\n"
              "vanta.cfg:1: warning: a PPE door with an empty PPE path: the BBS has no PPE "
              "program to run for it\n"
              "ppe/001.lst:1: error: holds no item (it is empty, or holds only blanks, or "
              "nothing before a Ctrl-Z): vantablt stops with \"Input past end of file\" and the "
              "bulletin is not refreshed\n"
              "ppe/002.lst: note: no usage file for door 2 (\"Trivia\"): its usage columns stay "
              "blank in the bulletin\n"
              "vantacheck: 1 error, 1 warning, 2 notes\n");

    const ProgramExit quiet = runProgram("vantacheck", dir, {"--quiet", "--usage", "ppe"});
    EXPECT_EQ(quiet.status, 2);
    EXPECT_EQ(quiet.out.find(": note: "), std::string::npos) << quiet.out;
    EXPECT_NE(quiet.out.find("vanta.cfg:1: warning: "), std::string::npos) << quiet.out;
    EXPECT_NE(quiet.out.find("ppe/001.lst:1: error: "), std::string::npos) << quiet.out;

    // The JSON form carries the same counts and repeats the exit status. A finding about a whole
    // file has `null` for its line, and the quotes around a door's name are escaped.
    const ProgramExit json = runProgram("vantacheck", dir, {"--format=json", "--usage", "ppe"});
    EXPECT_EQ(json.status, 2);
    EXPECT_TRUE(
        json.out.starts_with("{\"findings\": [\n  {\"file\": \"vanta.cfg\", \"line\": 1, "
                             "\"severity\": \"note\", \"message\": \"current generation"))
        << json.out;
    EXPECT_NE(json.out.find("{\"file\": \"ppe/002.lst\", \"line\": null, \"severity\": \"note\", "
                            "\"message\": \"no usage file for door 2 (\\\"Trivia\\\"): "),
              std::string::npos)
        << json.out;
    EXPECT_TRUE(
        json.out.ends_with("], \"errors\": 1, \"warnings\": 1, \"notes\": 2, \"status\": 2}\n"))
        << json.out;
}

// A name from the command line or the disk need not be UTF-8; the JSON
// report must still parse, so such a byte is taken as the DOS character.
TEST(CheckerCommandLine, JsonNamesANameInNoUtf8ByItsCodePage437Characters) {
    SKIP_FOR_WINDOWS_PROGRAMS(
        "a Windows command line is text, not bytes: a byte that is no "
        "character of it never reaches the program");
    struct Case {
        std::string directory;
        std::string inJson;
    };
    const Case cases[] = {
        {"caf\xE9", "caf\xCE\x98"},                    // 0xE9 is capital theta
        {"caf\xC3\xA9", "caf\xC3\xA9"},                // UTF-8 stays as it is
        {"\xED\xA0\x80", "\xCF\x86\xC3\xA1\xC3\x87"},  // a surrogate is no UTF-8
        {"\xC0\xAF\x1B", "\xE2\x94\x94\xC2\xBB\\u001b"},
    };
    for (const Case& c : cases) {
        const ProgramExit exit =
            runProgram("vantacheck", kSample, {"--format=json", "--usage", c.directory});
        EXPECT_EQ(exit.status, 2);
        EXPECT_NE(exit.out.find("{\"file\": \"" + c.inJson +
                                "\", \"line\": null, \"severity\": "
                                "\"error\", \"message\": \"the usage directory does not exist"),
                  std::string::npos)
            << exit.out;
    }
}

// A BBS directory that came from DOS holds its names in capitals; the report
// names them so, for the sysop to find them with ls.
TEST(CheckerCommandLine, NamesTheFilesAsTheDiskSpellsThem) {
    ScratchDir scratch;
    scratch.write("VANTA.CFG", linesOf({currentLine("Top Ten"), currentLine("Trivia")}));
    scratch.write("PPE/001.LST", "");
    const ProgramExit exit = runProgram("vantacheck", scratch.path().string(), {"--usage", "ppe"});
    EXPECT_EQ(exit.status, 2);
    // On Windows, whose file systems fold case themselves, a name is given as typed.
    const bool windows = windows_programs::inUse();
    EXPECT_TRUE(exit.out.starts_with(windows ? "vanta.cfg:1: note: current generation"
                                             : "VANTA.CFG:1: note: current generation"))
        << exit.out;
    EXPECT_NE(exit.out.find(windows ? "\nppe/001.lst:1: error: holds no item"
                                    : "\nPPE/001.LST:1: error: holds no item"),
              std::string::npos)
        << exit.out;
    // A file that is not there is named as vantablt would look for it.
    EXPECT_NE(exit.out.find(windows ? "\nppe/002.lst: note: no usage file for door 2"
                                    : "\nPPE/002.lst: note: no usage file for door 2"),
              std::string::npos)
        << exit.out;
}

// What the editor left behind: vanta.sav after a hang-up, and vanta.bak from
// before an Insert, in both report forms.
TEST(CheckerCommandLine, TellsOfASavedSessionAndOfUsageFilesWhoseDoorMoved) {
    ScratchDir scratch;
    const std::string dragon = currentLine("Dragonmoor");
    scratch.write("vanta.bak", linesOf({dragon}));
    scratch.write("vanta.cfg", linesOf({currentLine("Brand New Door"), dragon}));
    scratch.write("ppe/001.lst", "03-14-96      214\r\n");
    scratch.write("vanta.sav", linesOf({dragon}));
    // A fixed date, written as the checker writes it in the local time.
    const timespec when[2] = {{1798137000, 0}, {1798137000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (scratch.path() / "vanta.sav").c_str(), when, 0), 0);
    std::tm local{};
    const std::time_t seconds = when[1].tv_sec;
    ASSERT_NE(::localtime_r(&seconds, &local), nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    const std::string dir = scratch.path().string();

    const ProgramExit text = runProgram("vantacheck", dir, {"--usage", "ppe"});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(
        text.out.find("\nvanta.sav: note: holds the doors of an editor session that ended "
                      "without saving (a hang-up or SIGTERM) on " +
                      std::string(date) + ": to make them the door menu, cp vanta.sav vanta.cfg\n"),
        std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\nppe/001.lst: warning: belonged to door 1 'Dragonmoor', now door "
                            "2; it is now shown for door 1 'Brand New Door'\n"),
              std::string::npos)
        << text.out;

    const ProgramExit json = runProgram("vantacheck", dir, {"--format=json", "--usage", "ppe"});
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("{\"file\": \"ppe/001.lst\", \"line\": null, \"severity\": "
                            "\"warning\", \"message\": \"belonged to door 1 'Dragonmoor', now "
                            "door 2; it is now shown for door 1 'Brand New Door'\"}"),
              std::string::npos)
        << json.out;

    // Once the usage files were moved and vanta.bak follows vanta.cfg, all is quiet.
    std::filesystem::rename(scratch.path() / "ppe/001.lst", scratch.path() / "ppe/002.lst");
    scratch.write("vanta.bak", linesOf({currentLine("Brand New Door"), dragon}));
    std::filesystem::remove(scratch.path() / "vanta.sav");
    EXPECT_EQ(runProgram("vantacheck", dir, {"--quiet", "--usage", "ppe"}).out, "");
}

// Every entry of a directory tree with what a change would alter.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
    // Keyed by path, so the order in which the directory is walked does not matter, and an added
    // or removed entry shows as a difference.
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        // Times go down to the nanosecond, so a rewrite with the same bytes would still show.
        // Access times are left out, as mere reading may change them.
        out[entry.path().string()] =
            std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
            std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
    }
    return out;
}

TEST(CheckerCommandLine, ReadsAndNeverWrites) {
    ScratchDir scratch;
    // Findings the editor would mend on a save: the checker must leave them.
    scratch.write("vanta.cfg", currentLine("Undeleted Realms", "", 'x', 'Y', 'q', "realms") + "\n" +
                                   currentLine("Second") + "\n\x1A" + "tail");
    // The date is short a digit and the count has nine; 009.lst is numbered beyond the two doors.
    scratch.write("ppe/001.lst", "3/14/96 123456789");
    scratch.write("ppe/009.lst", "");
    const auto before = snapshot(scratch.path());
    const ProgramExit exit = runProgram("vantacheck", scratch.path().string(), {"--usage", "ppe"});
    // Status 1 shows that there was something to mend; an unchanged directory would prove little
    // without it.
    EXPECT_EQ(exit.status, 1) << exit.out;
    EXPECT_EQ(snapshot(scratch.path()), before);
}

// The README's nightly line: errors (what makes vantablt fail or lose the
// usage) keep last night's bulletin; warnings are mailed and the bulletin is
// still made.
TEST(CheckerCommandLine, TheCrontabLineStopsTheGeneratorOnlyForErrors) {
    ScratchDir scratch;
    const std::string dragon = currentLine("Dragonmoor Keep", "", '1', ' ', '*', "DRAGON");
    scratch.write("gen/blt9", "last night's bulletin");
    const std::string dir = scratch.path().string();
    const std::string line =
        "cd '" + dir + "' && { " +
        windows_programs::shellCommand(std::string(VANTA_BUILD_DIR) + "/vantacheck") +
        " --quiet --usage ppe; [ $? -lt 2 ] && " +
        windows_programs::shellCommand(std::string(VANTA_BUILD_DIR) + "/vantablt") +
        " ppe gen/blt9 >/dev/null; }";

    scratch.write("vanta.cfg", linesOf({dragon}));
    scratch.write("ppe/001.lst", "");
    const ProgramExit stopped = runProgram("/bin/sh", dir, {"-c", line});
    EXPECT_NE(stopped.status, 0);
    EXPECT_NE(stopped.out.find("ppe/001.lst:1: error: holds no item"), std::string::npos);
    EXPECT_EQ(scratch.read("gen/blt9"), "last night's bulletin");

    // A warning only: a door whose name holds "deleted".
    scratch.write("vanta.cfg", linesOf({currentLine("Undeleted Realms")}));
    scratch.write("ppe/001.lst", "03-14-96      214\r\n");
    const ProgramExit warned = runProgram("/bin/sh", dir, {"-c", line});
    EXPECT_EQ(warned.status, 0) << warned.out << warned.err;
    EXPECT_NE(warned.out.find("vanta.cfg:1: warning: the description \"Undeleted Realms\""),
              std::string::npos)
        << warned.out;
    EXPECT_NE(scratch.read("gen/blt9").find("Undeleted Realms"), std::string::npos);

    scratch.write("vanta.cfg", linesOf({dragon}));
    const ProgramExit ran = runProgram("/bin/sh", dir, {"-c", line});
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(scratch.read("gen/blt9").find("Dragonmoor Keep"), std::string::npos);
}

}  // namespace
