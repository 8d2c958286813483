// One BBS directory per finding: the checker's line for it, its severity and
// the exit status, and then what the editor's or the generator's own code does
// with the same directory, which the finding foretold.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "checker/checker_cases.h"
#include "menu/door_menu_file.h"
#include "support/scratch_dir.h"

namespace {

// Of the 80 characters, the findings below count from column 1: the comma at 42, the category at
// 67, the PPE flag at 69, the highlight code at 71 and the shortcut from 73 to 80. The string
// carries no line end, so a case can put a DOS line end, a bare line feed or a Ctrl-Z after it.
const std::string kDragon = currentLine("Dragonmoor Keep", "", '1', ' ', '*', "DRAGON");
const std::string kFreight = currentLine("Star Freighter", "", '2', ' ', '&', "FREIGHT");
const std::string kTwoDoors = linesOf({kDragon, kFreight});
// A well-formed usage item, an eight-character date and a count, that draws no warning. Several
// cases about door 1 give it to door 2, so that door 2 adds no finding of its own.
const std::string kUsage = "03-14-96      214\r\n";
// Must be neither root nor the user who runs the tests: the programs follow links owned by either
// of those.
constexpr uid_t kOtherUser = 65534;

// What the programs then do, foretold by the finding.
enum class Then {
    Nothing,          // the finding is about the file itself; nothing to run
    GeneratorFails,   // vantablt stops with status 255
    BothRefuse,       // the editor's load fails and vantablt stops
    GeneratorBlanks,  // vantablt ends with 0 and door `door` has blank usage
    GeneratorShows,   // vantablt ends with 0 and the bulletin holds `text`
    EditorSeesOlder,  // the editor takes the file for the older generation
    EditorReads,      // the editor loads `door` doors
    SaveDropsDoor,    // a save leaves door `door` out
    SaveWrites,       // a save writes line `door` as `text`
};

// One directory to build, the command line to check it with, and what must come out. The tables
// fill it with designated initializers, which C++ accepts only in declaration order, so moving a
// field means reordering the cases. A field that a case leaves out keeps its default.
struct BbsCase {
    std::string name{};
    std::vector<std::pair<std::string, std::string>> files{};
    std::function<void(const ScratchDir&)> prepare{};  // what files alone cannot make
    // Where `then` is GeneratorBlanks or GeneratorShows, the last argument must be the usage
    // directory by itself, since expectWhatFollows hands it to the generator. The form --usage=ppe
    // would hand over the whole option.
    std::vector<std::string> arguments{};
    // Matched from the first character of a line, so it has to begin with the file name; text
    // after it goes unchecked.
    std::string expected{};  // the start of the report line
    // The exit status speaks for the whole report: 0 with notes alone, 1 when the worst is a
    // warning, 2 with an error. A case whose files draw a second, graver finding must give that
    // one's status.
    int status = 0;
    Then then = Then::Nothing;
    // Its meaning goes with `then`: the door whose bulletin line is examined, the number of doors
    // loaded, the door a save must leave out (numbered before the save), or the line of the saved
    // file to compare. The other outcomes ignore it.
    int door = 0;
    // Compared whole, line end included, for SaveWrites; for GeneratorShows it is enough that the
    // bulletin holds it at or after the start of the door's line.
    std::string text{};
};

// A failing case names itself rather than dumping its bytes.
void PrintTo(const BbsCase& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest takes this as the last part of the test's name, so a case name may hold only letters,
// digits and underscores and must not occur twice within one table.
std::string caseName(const ::testing::TestParamInfo<BbsCase>& info) {
    return info.param.name;
}

const std::vector<std::string> kWithUsage = {"--usage", "ppe"};

// Makes `link` a symbolic link to `target` owned by another user, which the
// link rule does not follow for root; skips the test where only root could.
void giveLinkToAnotherUser(const ScratchDir& dir, const std::string& target,
                           const std::string& link) {
    const auto path = dir.path() / link;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it and change the target.
    if (::geteuid() != 0 || ::lchown(path.c_str(), kOtherUser, kOtherUser) != 0) {
        // Returns from this helper alone, so the test body has to ask IsSkipped before it goes on.
        GTEST_SKIP() << "only root can give a link to another user";
    }
}

// Cases for vanta.cfg alone, run without --usage. Several expected numbers follow from how the
// bytes are put together. In CtrlZBeforeTheEnd a line of 80 and its two line-end bytes stand after
// the Ctrl-Z, hence 82; in CtrlZInsideALine it is "rest" and two more, hence 6. In
// CommaColumnHoldsSomethingElse a 15-character name and 26 blanks fill columns 1 to 41, so the
// semicolon falls in column 42 and substr(42) goes on from column 43.
// LineEndBytesMovedIntoTheCategoryByAConversion adds up to 40 + 3 + 5 + 8 = 56 characters, the
// older generation's length.
std::vector<BbsCase> menuCases() {
    return {
        {.name = "MenuMissing",
         .expected = "vanta.cfg: error: not found",
         .status = 2,
         .then = Then::GeneratorFails},
        {.name = "MenuIsADirectory",
         .prepare = [](const ScratchDir& dir) { dir.makeDirectory("vanta.cfg"); },
         .expected = "vanta.cfg: error: not a regular file (a directory, a pipe or a device) "
                     "(\"Path/File access error\"): both programs refuse it",
         .status = 2,
         .then = Then::BothRefuse},
        {.name = "MenuIsAPipe",
         .prepare =
             [](const ScratchDir& dir) {
                 // Nobody writes to this pipe, so a plain blocking open of it for reading would
                 // hang the test instead of failing it.
                 ASSERT_EQ(::mkfifo((dir.path() / "vanta.cfg").c_str(), 0644), 0);
             },
         .expected = "vanta.cfg: error: not a regular file",
         .status = 2,
         .then = Then::BothRefuse},
        {.name = "MenuIsAnotherUsersLink",
         .files = {{"menu.txt", kTwoDoors}},
         .prepare =
             [](const ScratchDir& dir) { giveLinkToAnotherUser(dir, "menu.txt", "vanta.cfg"); },
         .expected = "vanta.cfg: error: a symbolic link that is neither yours nor root's "
                     "(\"Untrusted symbolic link\")",
         .status = 2,
         .then = Then::BothRefuse},
        {.name = "MoreThan500Lines",
         .files = {{"vanta.cfg", linesOf(std::vector<std::string>(501, kDragon))}},
         .expected = "vanta.cfg:501: error: 501 lines, more than the 500 doors",
         .status = 2,
         .then = Then::BothRefuse},
        {.name = "EmptyMenu",
         .files = {{"vanta.cfg", ""}},
         .expected = "vanta.cfg: note: holds no doors",
         .then = Then::EditorReads,
         .door = 0},
        {.name = "CurrentGeneration",
         .files = {{"vanta.cfg", kTwoDoors}},
         .expected = "vanta.cfg:1: note: current generation (line 1 is 80 characters), 2 doors",
         .then = Then::EditorReads,
         .door = 2},
        {.name = "OlderGeneration",
         .files = {{"vanta.cfg", linesOf({olderLine("Dragonmoor Keep", '1', ' ', '*', "DRAGON")})}},
         .expected = "vanta.cfg:1: note: older generation (line 1 is 56 characters), 1 door",
         .then = Then::EditorSeesOlder},
        {.name = "FirstLineTooShortMakesTheFileLookOlder",
         .files = {{"vanta.cfg", linesOf({kDragon.substr(0, 79), kFreight})}},
         .expected = "vanta.cfg:1: warning: 79 characters, neither 80 nor 56: the editor takes "
                     "the whole file for the older generation",
         .status = 1,
         .then = Then::EditorSeesOlder},
        {.name = "LaterLineTooLong",
         .files = {{"vanta.cfg", linesOf({kDragon, kFreight + "X"})}},
         .expected = "vanta.cfg:2: warning: 81 characters where this generation's lines have 80",
         .status = 1},
        {.name = "Utf8InADescription",
         .files = {{"vanta.cfg", linesOf({currentLine("Caf\xC3\xA9 Noir").substr(0, 80)})}},
         .expected = "vanta.cfg:1: warning: column 4: \"\xC3\xA9\" is written in UTF-8 (2 bytes); "
                     "the BBS shows code page 437, where it reads \"\xE2\x94\x9C\xE2\x8C\x90\" "
                     "(code page 437 has it as byte 130)",
         .status = 1},
        {.name = "ControlByte",
         .files = {{"vanta.cfg", linesOf({currentLine("Ring\x07 the bell")})}},
         .expected = "vanta.cfg:1: warning: column 5: control byte 7 is not text",
         .status = 1},
        {.name = "LineFeedInsideADosLine",
         .files = {{"vanta.cfg", kDragon.substr(0, 10) + "\n" + kDragon.substr(11) + "\r\n" +
                                     kFreight + "\r\n"}},
         .expected = "vanta.cfg:1: warning: column 11: a line feed without a carriage return",
         .status = 1,
         .then = Then::EditorReads,
         .door = 2},
        {.name = "CtrlZBeforeTheEnd",
         .files = {{"vanta.cfg", kDragon + "\r\n\x1A" + kFreight + "\r\n"}},
         .expected = "vanta.cfg:2: warning: a Ctrl-Z ends the door menu here: the 82 bytes "
                     "after it",
         .status = 1,
         .then = Then::EditorReads,
         .door = 1},
        {.name = "CtrlZInsideALine",
         .files = {{"vanta.cfg", kDragon + "\r\n" + kFreight.substr(0, 20) + "\x1Arest\r\n"}},
         .expected = "vanta.cfg:2: warning: a Ctrl-Z ends the door menu here: the 6 bytes "
                     "after it",
         .status = 1,
         .then = Then::EditorReads,
         .door = 2},
        {.name = "LineFeedLineEnds",
         .files = {{"vanta.cfg", kDragon + "\n" + kFreight + "\n"}},
         .expected = "vanta.cfg:1: note: lines end with a line feed alone",
         .then = Then::SaveWrites,
         .door = 1,
         .text = kDragon + "\r\n"},
        {.name = "DeletedInADescription",
         .files = {{"vanta.cfg",
                    linesOf({kDragon, currentLine("Undeleted Realms", "", '1', ' ', ' ', "REALMS"),
                             kFreight})}},
         .expected = "vanta.cfg:2: warning: the description \"Undeleted Realms\" contains "
                     "\"deleted\": the editor leaves this door out",
         .status = 1,
         .then = Then::SaveDropsDoor,
         .door = 2},
        {.name = "CategoryOutsideItsSet",
         .files = {{"vanta.cfg",
                    linesOf({currentLine("Dragonmoor Keep", "", 'x', ' ', ' ', "DRAGON")})}},
         .expected = "vanta.cfg:1: warning: column 67: category \"x\" is neither a digit 1-9 nor "
                     "a blank",
         .status = 1},
        {.name = "PpeFlagOutsideItsSet",
         .files = {{"vanta.cfg", linesOf({currentLine("Trivia Tower", "C:\\PCB\\PPE\\TRIVIA.PPE",
                                                      '2', 'Y', ' ', "TRIVIA")})}},
         .expected = "vanta.cfg:1: warning: column 69: PPE flag \"Y\" is neither \"!\" nor a "
                     "blank: the editor writes it back as \"!\"",
         .status = 1,
         .then = Then::SaveWrites,
         .door = 1,
         .text = currentLine("Trivia Tower", "C:\\PCB\\PPE\\TRIVIA.PPE", '2', '!', ' ', "TRIVIA") +
                 "\r\n"},
        {.name = "HighlightCodeOutsideItsSet",
         .files = {{"vanta.cfg",
                    linesOf({currentLine("Dragonmoor Keep", "", '1', ' ', 'x', "DRAGON")})}},
         .expected = "vanta.cfg:1: warning: column 71: highlight code \"x\" is none of",
         .status = 1,
         .then = Then::SaveWrites,
         .door = 1,
         .text = currentLine("Dragonmoor Keep", "", '1', ' ', ' ', "DRAGON") + "\r\n"},
        {.name = "CommaColumnHoldsSomethingElse",
         .files = {{"vanta.cfg",
                    "Dragonmoor Keep" + std::string(26, ' ') + ";" + kDragon.substr(42) + "\r\n"}},
         .expected = "vanta.cfg:1: note: column 42: \";\" where a comma belongs",
         .then = Then::SaveWrites,
         .door = 1,
         .text = kDragon + "\r\n"},
        {.name = "ShortcutInSmallLetters",
         .files = {{"vanta.cfg",
                    linesOf({currentLine("Dragonmoor Keep", "", '1', ' ', '*', "dragon")})}},
         .expected = "vanta.cfg:1: note: column 73: the shortcut \"dragon  \" is upper-cased by "
                     "the editor, to \"DRAGON  \"",
         .then = Then::SaveWrites,
         .door = 1,
         .text = kDragon + "\r\n"},
        // A line feed, and a carriage return right after one, stay in a line;
        // written elsewhere they would end it.
        {.name = "LineEndBytesInADescription",
         .files = {{"vanta.cfg", linesOf({currentLine("Split\n\rKeep", "", '1', ' ', '*', "DRAGON"),
                                          kFreight})}},
         .expected = "vanta.cfg:1: warning: column 6: a line feed in the description: written "
                     "back where it stands, it would end the line there, so the editor's next "
                     "save or conversion writes a blank in its place (1 more in this door)",
         .status = 1,
         .then = Then::SaveWrites,
         .door = 1,
         .text = currentLine("Split  Keep", "", '1', ' ', '*', "DRAGON") + "\r\n"},
        {.name = "LineEndBytesMovedIntoTheCategoryByAConversion",
         .files = {{"vanta.cfg", std::string(40, 'A') + "\n\n\r, ,*,SHORTCUT\r\n"}},
         .expected = "vanta.cfg:1: warning: column 41: a line feed in the description",
         .status = 1,
         .then = Then::EditorSeesOlder},
        {.name = "BoxDrawingIsNoUtf8",
         // A double line and its corner are well-formed UTF-8 as well, of a
         // Greek letter no sysop types.
         .files = {{"vanta.cfg",
                    linesOf({currentLine("Keep \xC9\xCD\xBB", "", '1', ' ', '*', "DRAGON")})}},
         .expected = "vanta.cfg:1: note: current generation",
         .then = Then::EditorReads,
         .door = 1},
        {.name = "OlderPpeDoorLosesNothingButItsPath",
         .files = {{"vanta.cfg", linesOf({olderLine("Trivia Tower", '2', '!', ' ', "TRIVIA")})}},
         .expected = "vanta.cfg:1: note: a PPE door: the older generation holds no PPE path",
         .then = Then::EditorSeesOlder},
        {.name = "SameShortcutTwice",
         .files = {{"vanta.cfg",
                    linesOf({kDragon, currentLine("Dragon Two", "", '1', ' ', ' ', "dragon")})}},
         .expected = "vanta.cfg:2: warning: the shortcut \"DRAGON\" is also door 1's",
         .status = 1},
        {.name = "PpeDoorWithoutItsPath",
         .files = {{"vanta.cfg", linesOf({currentLine("Top Ten", "", '3', '!', ' ', "TOPTEN")})}},
         .expected = "vanta.cfg:1: warning: a PPE door with an empty PPE path",
         .status = 1},
    };
}

using Files = std::vector<std::pair<std::string, std::string>>;

// Adds a current-generation menu of two doors, so 001.lst and 002.lst have a door and 003.lst is
// beyond the menu. A case that compares vanta.bak with another menu lists its own files instead,
// since an entry for vanta.cfg passed in here would be overwritten by this one, which is written
// last.
Files withMenu(Files files) {
    files.emplace_back("vanta.cfg", kTwoDoors);
    return files;
}

std::vector<BbsCase> usageCases() {
    return {
        {.name = "UsageDirectoryMissing",
         .files = withMenu({}),
         .arguments = {"--usage", "ppee"},
         .expected = "ppee: error: the usage directory does not exist",
         .status = 2,
         .then = Then::GeneratorBlanks,
         .door = 1},
        {.name = "UsageDirectoryIsAFile",
         .files = withMenu({{"ppe", "not a directory"}}),
         .arguments = kWithUsage,
         .expected = "ppe: error: not a directory",
         .status = 2,
         .then = Then::GeneratorBlanks,
         .door = 1},
        {.name = "UsageDirectoryWithABlank",
         .files = withMenu({{"my ppe/001.lst", kUsage}}),
         .arguments = {"--usage", "my ppe"},
         .expected = "my ppe/002.lst: note: no usage file for door 2",
         .then = Then::GeneratorBlanks,
         .door = 2},
        {.name = "UsageDirectoryOfBlanks",
         .files = withMenu({{"ppe/001.lst", kUsage}}),
         .arguments = {"--usage", "  "},
         .expected = "  : error: vantablt cannot be given this usage directory",
         .status = 2},
        {.name = "UsageFileMissing",
         .files = withMenu({{"ppe/001.lst", kUsage}}),
         .arguments = kWithUsage,
         .expected = "ppe/002.lst: note: no usage file for door 2 (\"Star Freighter\")",
         .then = Then::GeneratorBlanks,
         .door = 2},
        {.name = "UsageFileEmpty",
         .files = withMenu({{"ppe/001.lst", ""}}),
         .arguments = kWithUsage,
         .expected = "ppe/001.lst:1: error: holds no item",
         .status = 2,
         .then = Then::GeneratorFails},
        {.name = "UsageFileOnlyBlanks",
         .files = withMenu({{"ppe/001.lst", "      "}}),
         .arguments = kWithUsage,
         .expected = "ppe/001.lst:1: error: holds no item",
         .status = 2,
         .then = Then::GeneratorFails},
        {.name = "UsageFileBlanksBeforeACtrlZ",
         .files = withMenu({{"ppe/001.lst",
                             "  \x1A"
                             "03-14-96 5"}}),
         .arguments = kWithUsage,
         .expected = "ppe/001.lst:1: error: holds no item",
         .status = 2,
         .then = Then::GeneratorFails},
        {.name = "UsageFileIsADirectory",
         .files = withMenu({{"ppe/002.lst", kUsage}}),
         .prepare = [](const ScratchDir& dir) { dir.makeDirectory("ppe/001.lst"); },
         .arguments = kWithUsage,
         .expected = "ppe/001.lst: warning: not a plain file",
         .status = 1,
         .then = Then::GeneratorBlanks,
         .door = 1},
        {.name = "UsageFileIsAPipe",
         .files = withMenu({{"ppe/002.lst", kUsage}}),
         .prepare =
             [](const ScratchDir& dir) {
                 ASSERT_EQ(::mkfifo((dir.path() / "ppe/001.lst").c_str(), 0644), 0);
             },
         .arguments = kWithUsage,
         .expected = "ppe/001.lst: warning: not a plain file",
         .status = 1,
         .then = Then::GeneratorBlanks,
         .door = 1},
        {.name = "UsageFileIsAnotherUsersLink",
         .files = withMenu({{"secret.lst", kUsage}, {"ppe/002.lst", kUsage}}),
         .prepare =
             [](const ScratchDir& dir) {
                 // The target is resolved from the link's own directory: ppe/../secret.lst is the
                 // secret.lst beside the menu.
                 giveLinkToAnotherUser(dir, "../secret.lst", "ppe/001.lst");
             },
         .arguments = kWithUsage,
         .expected = "ppe/001.lst: warning: a symbolic link that is neither yours nor root's: "
                     "vantablt does not follow it",
         .status = 1,
         .then = Then::GeneratorBlanks,
         .door = 1},
        {.name = "UsageDirectoryIsAnotherUsersLink",
         .files = withMenu({{"real/001.lst", kUsage}}),
         .prepare = [](const ScratchDir& dir) { giveLinkToAnotherUser(dir, "real", "ppe"); },
         .arguments = kWithUsage,
         .expected = "ppe: error: reached through a symbolic link that is neither yours",
         .status = 2,
         .then = Then::GeneratorBlanks,
         .door = 1},
        {.name = "LastUsedNotADate",
         .files = withMenu({{"ppe/001.lst", "3/14/96  214\r\n"}, {"ppe/002.lst", kUsage}}),
         .arguments = kWithUsage,
         .expected = "ppe/001.lst:1: warning: the last-used text \"3/14/96 \" of door 1",
         .status = 1,
         .then = Then::GeneratorShows,
         .door = 1,
         .text = "@X0C     3/14/96 @X0D"},
        {.name = "NoCountAfterTheDate",
         .files = withMenu({{"ppe/001.lst", "03-14-96,214\r\n"}, {"ppe/002.lst", kUsage}}),
         .arguments = kWithUsage,
         .expected = "ppe/001.lst:1: warning: the usage item of door 1 (\"Dragonmoor Keep\") "
                     "holds no count after its date",
         .status = 1,
         .then = Then::GeneratorShows,
         .door = 1,
         .text = "@X0C     03-14-96@X0D            0\r\n"},
        {.name = "CountTooWide",
         .files = withMenu({{"ppe/001.lst", "03-14-96 123456789\r\n"}, {"ppe/002.lst", kUsage}}),
         .arguments = kWithUsage,
         .expected = "ppe/001.lst:1: warning: the count \"123456789\" of door 1 (\"Dragonmoor "
                     "Keep\") is written \"1.234568E+08\", 12 characters: the bulletin's 8 "
                     "columns keep only \"4568E+08\"",
         .status = 1,
         .then = Then::GeneratorShows,
         .door = 1,
         .text = "@X0D     4568E+08\r\n"},
        // The editor's Insert and Delete renumber the doors after them; their
        // usage files keep the old numbers.
        {.name = "DoorMovedByAnInsert",
         .files = {{"vanta.bak", kTwoDoors},
                   {"vanta.cfg", linesOf({currentLine("Brand New Door"), kDragon, kFreight})},
                   {"ppe/001.lst", kUsage},
                   {"ppe/002.lst", "01-02-96 7\r\n"}},
         .arguments = kWithUsage,
         .expected = "ppe/001.lst: warning: belonged to door 1 'Dragonmoor Keep', now door 2; it "
                     "is now shown for door 1 'Brand New Door'",
         .status = 1,
         .then = Then::GeneratorShows,
         .door = 1,
         .text = "@X0C     03-14-96"},
        {.name = "DoorGoneByADelete",
         .files = {{"vanta.bak", kTwoDoors},
                   {"vanta.cfg", linesOf({kFreight})},
                   {"ppe/001.lst", kUsage},
                   {"ppe/002.lst", "01-02-96 7\r\n"}},
         .arguments = kWithUsage,
         .expected = "ppe/001.lst: warning: belonged to door 1 'Dragonmoor Keep', which is no "
                     "longer in the menu; it is now shown for door 1 'Star Freighter'",
         .status = 1,
         .then = Then::GeneratorShows,
         .door = 1,
         .text = "@X0C     03-14-96"},
        {.name = "UsageFileBeyondTheDoors",
         .files =
             withMenu({{"ppe/001.lst", kUsage}, {"ppe/002.lst", kUsage}, {"ppe/003.LST", kUsage}}),
         .arguments = kWithUsage,
         .expected = "ppe/003.LST: warning: numbered beyond the menu's 2 doors",
         .status = 1},
    };
}

// Checker, generator, menu reader and the streams below all use names relative to the current
// directory, so they work on the case only while the scratch directory is the current one.
// GoogleTest builds a fixture object for each test, so no case sees files another left.
class CheckerFindings : public ::testing::TestWithParam<BbsCase> {
  protected:
    ScratchDir scratch_;
};

// The doors as the editor's start-up reads them, before any conversion.
bool editorLoads(DoorTable& table) {
    DoorMenuSnapshot snapshot;
    if (!readDoorMenuSnapshot(snapshot).ok()) return false;
    loadSnapshotDoors(snapshot, table);
    return true;
}

// Runs the foretold program in the directory the checker has just read and compares the outcome.
// The ASSERT macros leave with a bare return, so this must return void, and a failed one ends just
// this function; as the test calls it last, nothing after it is missed.
void expectWhatFollows(const BbsCase& c) {
    switch (c.then) {
        case Then::Nothing:
            return;
        case Then::GeneratorFails:
            EXPECT_EQ(runGenerator({"ppe", "blt9"}).status, 255);
            return;
        case Then::BothRefuse: {
            DoorMenuSnapshot snapshot;
            EXPECT_FALSE(readDoorMenuSnapshot(snapshot).ok());
            EXPECT_EQ(runGenerator({"ppe", "blt9"}).status, 255);
            return;
        }
        case Then::GeneratorBlanks:
        case Then::GeneratorShows: {
            const std::string usage = c.arguments.empty() ? "ppe" : c.arguments.back();
            const ProgramRun run = runGenerator({usage, "blt9"});
            ASSERT_EQ(run.status, 0) << run.err;
            std::ifstream in("blt9", std::ios::binary);
            // The empty braces are the end-of-stream iterator, so the whole bulletin is read, its
            // carriage returns included.
            const std::string bulletin{std::istreambuf_iterator<char>(in), {}};
            // For a door without usage the two codes stand side by side, with no date between them
            // and no count before the line end.
            const std::string expected =
                c.then == Then::GeneratorShows ? c.text : std::string("@X0C@X0D\r\n");
            // For door 1 this is "@X0F  1". The two blanks go with a one-digit number, and the
            // cases that come here name door 1 or 2.
            const std::string doorStart = "@X0F" + std::string(2, ' ') + std::to_string(c.door);
            const std::size_t at = bulletin.find(doorStart);
            ASSERT_NE(at, std::string::npos) << bulletin;
            // The search begins at the door's own line, so for door 2 a match in door 1's line
            // does not count.
            EXPECT_NE(bulletin.find(expected, at), std::string::npos) << bulletin;
            return;
        }
        case Then::EditorSeesOlder: {
            DoorMenuSnapshot snapshot;
            // The generation is looked at only after a successful read, so a refused file cannot
            // pass for an older one.
            ASSERT_TRUE(readDoorMenuSnapshot(snapshot).ok());
            EXPECT_FALSE(snapshot.currentGeneration);
            return;
        }
        case Then::EditorReads: {
            DoorTable table;
            ASSERT_TRUE(editorLoads(table));
            EXPECT_EQ(table.count(), c.door);
            return;
        }
        case Then::SaveDropsDoor: {
            DoorTable table;
            ASSERT_TRUE(editorLoads(table));
            // A copy, taken before the save, so that it can be compared with the doors read back.
            const DoorRecord dropped = table.door(c.door);
            ASSERT_TRUE(saveDoorMenu(table).ok());
            DoorTable saved;
            ASSERT_TRUE(editorLoads(saved));
            // The save drops the door from the file and not from `table`: DeletedInADescription
            // loads 3 doors and reads back 2, while `table` still counts 3.
            EXPECT_EQ(saved.count(), table.count() - 1);
            // Door numbers start at 1. The count alone would not show that the right door went, so
            // each one left is compared with it.
            for (int n = 1; n <= saved.count(); ++n) EXPECT_NE(saved.door(n), dropped) << n;
            return;
        }
        case Then::SaveWrites: {
            DoorTable table;
            ASSERT_TRUE(editorLoads(table));
            ASSERT_TRUE(saveDoorMenu(table).ok());
            std::ifstream in("vanta.cfg", std::ios::binary);
            std::string line;
            // Leaves the last line read in `line`, so `door` must be at least 1.
            for (int n = 0; n < c.door; ++n) std::getline(in, line);
            // getline takes off the line feed but keeps the carriage return, so adding the line
            // feed restores a DOS line end. A save that kept the bare line feeds of
            // LineFeedLineEnds would give kDragon without its carriage return and fail.
            EXPECT_EQ(line + "\n", c.text);
            return;
        }
    }
}

// The checker goes first, since the programs run after it change the directory: the generator
// writes blt9 and a save rewrites vanta.cfg. The files come before `prepare`, which may need the
// directories they made.
TEST_P(CheckerFindings, ReportsTheFindingThatTheProgramsThenBearOut) {
    const BbsCase& c = GetParam();
    for (const auto& [name, bytes] : c.files) scratch_.write(name, bytes);
    if (c.prepare) c.prepare(scratch_);
    // Going on after a skip would check a link owned by the running user, which is no finding, and
    // the case would fail where it should only be skipped.
    if (IsSkipped()) return;
    // Stands after the last change to the directory and before the first program that looks in it.
    dos::forgetListings();

    const ProgramRun run = runChecker(c.arguments);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(reportLine(run.out, c.expected), "") << run.out;
    EXPECT_EQ(run.status, c.status) << run.out;
    expectWhatFollows(c);
}

// The suite name comes first in the full test name, so one case can be run alone, as
// DoorMenu/CheckerFindings.ReportsTheFindingThatTheProgramsThenBearOut/EmptyMenu. A new case needs
// only an entry in its table, unless it foretells a new kind of outcome.
INSTANTIATE_TEST_SUITE_P(DoorMenu, CheckerFindings, ::testing::ValuesIn(menuCases()), caseName);
INSTANTIATE_TEST_SUITE_P(UsageFiles, CheckerFindings, ::testing::ValuesIn(usageCases()), caseName);

}  // namespace
