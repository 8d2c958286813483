// vantaview from the shell: its outputs on standard output and in files, the
// exit statuses, and what it does with input that is no bulletin: a clear
// message, no crash, bounded memory, and no output file touched on failure.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/sample_bulletin.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/windows_programs.h"

namespace {

// Runs the built vantaview as a child process in a scratch directory of the test's own, and checks
// its exit status, both output streams and the files it leaves. view() puts the program's path
// before the arguments and sets the working directory, so tests name files relatively, while
// path() gives the full name for the test's own system calls. Status 0 means success, 1 bad use or
// a file that cannot be read or written, and 2 bad input under --strict. Several failure tests
// first put an old output file in place and then check that it is unchanged.
const std::string kViewer = std::string(VANTA_BUILD_DIR) + "/vantaview";

class ViewerCliTest : public ::testing::Test {
  protected:
    // The run is taken by value, so a caller can use one ProgramRun for several calls. Its argv is
    // replaced here; a working directory that is already set is kept.
    ProgramResult view(std::vector<std::string> arguments, ProgramRun run = {}) {
        run.argv = {kViewer};
        run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
        if (run.workingDirectory.empty()) run.workingDirectory = scratch_.path().string();
        return runInPipeline(run);
    }
    std::string path(const std::string& name) const { return (scratch_.path() / name).string(); }

    // New for each test, which lets a test compare the complete list of names in it.
    ScratchDir scratch_;
};

TEST_F(ViewerCliTest, TextOfTheSampleBulletinHasTheCodesTakenOut) {
    ASSERT_FALSE(sampleBulletinPath().empty());
    const ProgramResult result = view({sampleBulletinPath()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::vector<std::string> lines;
    std::string line;
    for (const char c : result.out) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Anything left over here would be text after the last newline, so this checks that the output
    // ends with a line end. The count that follows must be an ASSERT because the lines are indexed
    // next.
    ASSERT_EQ(line, "");
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(
        lines[1], "┌" + [] {
            std::string s;
            for (int i = 0; i < 77; ++i) s += "─";
            return s;
        }() + "┐");
    EXPECT_EQ(lines[2],
              "│" + std::string(26, ' ') + "  VANTA Door Bulletin  " + std::string(28, ' ') + "│");
    EXPECT_EQ(lines[4], std::string(10, ' ') + "Door Name" + std::string(31, ' ') + "Last Used" +
                            std::string(6, ' ') + "Times Opened");
    // The first 40 columns hold the door's number and name; what follows them on the line is not
    // compared.
    EXPECT_EQ(lines[5].substr(0, 40), "  1 Dragonmoor Keep - fantasy adventure ");
    EXPECT_EQ(result.out.find('@'), std::string::npos);
}

TEST_F(ViewerCliTest, ReadsStandardInputAndWritesFilesWhole) {
    scratch_.write("in.blt", "@X0Bhello\r\n");
    ProgramRun fromFile;
    fromFile.inputFile = path("in.blt");
    // No file name and "-" must both mean standard input.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-"}}) {
        const ProgramResult result = view(arguments, fromFile);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "hello\n");
    }
    // An older, longer file is replaced whole, its permission bits kept.
    scratch_.write("out.ans", std::string(10000, 'x'));
    ::chmod(path("out.ans").c_str(), 0640);
    // --no-sauce leaves out the SAUCE record that can follow the text in an ANSI file, so the
    // whole file can be compared byte for byte.
    const ProgramResult result = view({"--ansi", "--no-sauce", "-o", "out.ans", "in.blt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // Attribute 0B is background 0 and foreground 11, which is cyan (3) made bright (8). In ANSI
    // codes that is 40 for the background, 36 for cyan and 1 for bright. The carriage return stays
    // in this format, while the text output above ends its line with a bare newline.
    EXPECT_EQ(scratch_.read("out.ans"), "\x1b[0;1;36;40mhello\x1b[0m\r\n");
    // Windows keeps no permission bits; its access lists are the file layer's tests'.
    if (!windows_programs::inUse()) {
        struct stat info {};
        ASSERT_EQ(::stat(path("out.ans").c_str(), &info), 0);
        // The mask drops the file type bits and leaves the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0640u);
    }
    // No temporary file is left beside it.
    EXPECT_EQ(scratch_.names(), (std::set<std::string>{"in.blt", "out.ans"}));
}

TEST_F(ViewerCliTest, HelpAndVersionGoToStandardOutputAndBadUseEndsWith1) {
    const ProgramResult help = view({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 looks at the start of the text only, so a result of 0 means "begins
    // with".
    EXPECT_EQ(help.out.rfind("Usage: vantaview [OPTION]... [FILE]\n", 0), 0u) << help.out;
    const ProgramResult version = view({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vantaview ", 0), 0u);
    const ProgramResult bad = view({"--colour"});
    EXPECT_EQ(bad.status, 1);
    // Messages about bad use go to standard error alone; standard output stays empty, so a
    // pipeline gets no stray text.
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "vantaview: unknown option --colour\nTry 'vantaview --help' for more information.\n");
}

// The README's publish line, in a BBS directory that came from DOS in capitals.
TEST_F(ViewerCliTest, FindsTheBulletinAsADosNameAndTakesOptionsAfterIt) {
    // Stored in capitals and asked for in small letters below, then once more with mixed case and
    // a backslash as the separator.
    scratch_.write("GEN/BLT9", "@X0Bhello\r\n");
    const ProgramResult result =
        view({"gen/blt9", "--html", "--title", "Doors", "-o", "doors.html"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(scratch_.read("doors.html").find("hello"), std::string::npos);
    EXPECT_EQ(view({"gen\\Blt9"}).out, "hello\n");
}

TEST_F(ViewerCliTest, TwoOutputFilesAreBadUseAndNeitherIsWritten) {
    scratch_.write("blt9", "@X0Bhello\r\n");
    const ProgramResult result = view({"--ansi", "-o", "x", "-o", "y", "blt9"});
    EXPECT_EQ(result.status, 1);
    // The message names the second file, the one that was too many. Neither may exist afterwards,
    // so the arguments are judged before any output is made.
    EXPECT_EQ(result.err,
              "vantaview: only one output file may be given (y)\nTry 'vantaview --help' for more "
              "information.\n");
    EXPECT_FALSE(scratch_.exists("x"));
    EXPECT_FALSE(scratch_.exists("y"));
}

TEST_F(ViewerCliTest, RefusesWhatIsNoReadableBulletinWithAClearMessage) {
    scratch_.makeDirectory("adir");
    // Opening a pipe for reading normally blocks until a writer comes, and none comes here: a
    // viewer that simply opened it would hang.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string message;
    };
    const bool windows = windows_programs::inUse();
    // A missing file and a missing directory on the way to it have different messages.
    const Case cases[] = {
        {"adir", "vantaview: adir: is a directory, not a bulletin\n"},
        {"missing", "vantaview: missing: File not found\n"},
        {"nodir/missing", "vantaview: nodir/missing: Path not found\n"},
        // A named pipe (a device on Windows) is refused at once, never waited on.
        {windows ? "NUL" : "fifo",
         std::string("vantaview: ") + (windows ? "NUL" : "fifo") +
             ": is not a plain file (a pipe, a device or a socket); give it on standard input\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = view({c.name});
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(ViewerCliTest, AFileTheUserMayNotReadIsRefused) {
    SKIP_FOR_WINDOWS_PROGRAMS("running as another user and file modes are Linux's");
    scratch_.write("secret.blt", "@X0Fsecret\r\n");
    ::chmod(path("secret.blt").c_str(), 0);
    ::chmod(scratch_.path().c_str(), 0755);
    ProgramRun run;
    // Mode 0 does not keep root out, so the viewer has to run as an ordinary user. That user must
    // still get into the scratch directory, hence its mode of 0755.
    run.dropRoot = true;
    const ProgramResult result = view({"secret.blt"}, run);
    // Tells a run that could not be prepared apart from a refusal by the viewer itself.
    ASSERT_EQ(result.setupFailure, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vantaview: secret.blt: Permission denied\n");
    EXPECT_EQ(result.out, "");
}

// Root makes the page of a bulletin in a directory the BBS's user may write:
// that user's link in the bulletin's place must not put root's file on it.
TEST_F(ViewerCliTest, TheBulletinIsOpenedUnderTheLinkRule) {
    SKIP_FOR_WINDOWS_PROGRAMS("wine shows a Linux link as what it leads to, owned by its own user");
    if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root to make";
    // Any number other than root's would serve: lchown does not need an account to exist for it.
    constexpr uid_t kBbsUser = 65533;
    scratch_.makeDirectory("gen");
    scratch_.write("secret", "@X0Froot's secret\r\n");
    ::chmod(path("secret").c_str(), 0600);
    ASSERT_EQ(::symlink(path("secret").c_str(), path("gen/blt9").c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it and give away the secret
    // file instead.
    ASSERT_EQ(::lchown(path("gen/blt9").c_str(), kBbsUser, kBbsUser), 0);
    ProgramResult result = view({"--html", "-o", "doors.html", "gen/blt9"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vantaview: gen/blt9: Untrusted symbolic link\n");
    EXPECT_FALSE(std::filesystem::exists(path("doors.html")));

    // Root's own link is followed; a device behind one is refused, never read.
    ASSERT_EQ(::lchown(path("gen/blt9").c_str(), 0, 0), 0);
    result = view({"gen/blt9"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("root's secret"), std::string::npos);
    // Reading /dev/zero has no end, so a viewer that read it would never finish.
    ASSERT_EQ(::symlink("/dev/zero", path("zero").c_str()), 0);
    result = view({"zero"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "vantaview: zero: is not a plain file (a pipe, a device or a socket); give it on "
              "standard input\n");
}

TEST_F(ViewerCliTest, StrictRefusesBadInputWith2AndLeavesTheOutputFileAlone) {
    struct Case {
        const char* name;
        std::string bulletin;
        std::string message;
    };
    std::string garbage;
    // Garbage that is the same in each run: the bytes start 13, 252, and because 7919 is odd, each
    // stretch of 256 bytes holds every value once, control characters and the end mark included.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    const Case cases[] = {
        {"bad hex digit", "fine\r\n  @X0G\r\n",
         "line 2, column 3: \"@X\" not followed by two hexadecimal digits"},
        {"after the end mark",
         "fine\r\n\x1a"
         "more",
         "line 2, column 2: data after the end-of-file mark (Ctrl-Z)"},
        {"binary garbage", garbage, ""},
    };
    scratch_.write("page.html", "the old page");
    for (const Case& c : cases) {
        scratch_.write("in.blt", c.bulletin);
        const ProgramResult strict = view({"--strict", "--html", "-o", "page.html", "in.blt"});
        EXPECT_EQ(strict.status, 2) << c.name;
        EXPECT_EQ(strict.err.rfind("vantaview: in.blt: " + c.message, 0), 0u)
            << c.name << strict.err;
        // Under --strict a fault anywhere in the bulletin must be found before the output file is
        // replaced.
        EXPECT_EQ(scratch_.read("page.html"), "the old page") << c.name;
        // Without --strict the bulletin is shown as the host would show it.
        const ProgramResult lenient = view({"--text", "in.blt"});
        EXPECT_EQ(lenient.status, 0) << c.name;
        EXPECT_EQ(lenient.err, "");
        EXPECT_FALSE(lenient.out.empty());
    }
}

TEST_F(ViewerCliTest, NothingIsWrittenWhenTheOutputFileCannotBe) {
    scratch_.write("in.blt", "@X0Fhello\r\n");
    scratch_.makeDirectory("adir");
    struct Case {
        std::string output;
        std::string message;
    };
    // Three kinds of place that cannot take the file: a directory that does not exist, a name that
    // is itself a directory, and a device.
    const Case cases[] = {
        {"nodir/out.html", "vantaview: nodir/out.html: Path not found\n"},
        {"adir", "vantaview: adir: Path/File access error\n"},
        {windows_programs::inUse() ? "NUL" : "/dev/null",
         windows_programs::inUse() ? "vantaview: NUL: Path/File access error\n"
                                   : "vantaview: /dev/null: Path/File access error\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = view({"--html", "-o", c.output, "in.blt"});
        EXPECT_EQ(result.status, 1) << c.output;
        EXPECT_EQ(result.err, c.message);
        // The page must not go to standard output in place of the file.
        EXPECT_EQ(result.out, "");
    }
    // A bulletin that cannot be read leaves an existing output as it was.
    scratch_.write("out.txt", "old");
    const ProgramResult result = view({"-o", "out.txt", "missing.blt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(scratch_.read("out.txt"), "old");
    // The viewer does not create a missing directory for its output.
    EXPECT_FALSE(std::filesystem::exists(path("nodir")));
}

TEST_F(ViewerCliTest, AFullDiskWhileWritingLeavesTheOldFileWhole) {
    SKIP_FOR_WINDOWS_PROGRAMS(
        "Windows has no file size limit (and wine's server would inherit it)");
    std::string bulletin;
    // The text alone is already too long for the limit below: 6,893 digits and 2,000 times the 7
    // characters of " A door" make 20,893 bytes before any markup.
    for (int door = 1; door <= 2000; ++door)
        bulletin += "@X0F" + std::to_string(door) + " @X0BA door\r\n";
    scratch_.write("in.blt", bulletin);
    scratch_.write("page.html", "the old page");
    ProgramRun run;
    run.fileSizeLimit = 20000;  // far less than the page of 2,000 doors
    const ProgramResult result = view({"--html", "-o", "page.html", "in.blt"}, run);
    ASSERT_EQ(result.setupFailure, "");
    // Linux sends SIGXFSZ to a process that writes past its file size limit, which ends it by
    // default. An ordinary status of 1 with a message shows that the viewer handled the failed
    // write itself.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vantaview: page.html: Disk full\n");
    EXPECT_EQ(scratch_.read("page.html"), "the old page");
    // The partly written new file must be gone as well.
    EXPECT_EQ(scratch_.names(), (std::set<std::string>{"in.blt", "page.html"}));
}

TEST_F(ViewerCliTest, AGigabyteBulletinPassesThroughInBoundedMemory) {
    // Streamed through a pipe, never kept: door lines with codes, one very
    // long line without a line end, and a clearing now and then.
    std::string block;
    for (int door = 0; door < 100; ++door) {
        block += "@X0F" + std::to_string(door) +
                 " @X0BA door of the sample board @X0C 03-14-96@X0D    214\r\n";
    }
    // The block ends without a line end, so the first door line of the next block continues this
    // line. C4 is the horizontal line character of code page 437.
    block += "@CLS@" + std::string(4000, '\xC4');
    // A run's peak includes the test process that forked it (large under the
    // sanitizers), so the gigabyte is measured against one block of itself.
    const auto peakOf = [&](const char* format, std::uint64_t total) {
        ProgramRun run;
        // The output grows with the input and must not be collected by the test process.
        run.discardOutput = true;
        run.inputWriter = [&](int fd) {
            std::uint64_t written = 0;
            while (written < total) {
                const ssize_t put = ::write(fd, block.data(), block.size());
                // A failed write means that the viewer has stopped reading; the status check below
                // then reports it.
                if (put <= 0) return;
                written += static_cast<std::uint64_t>(put);
            }
        };
        const ProgramResult result = view({format}, run);
        EXPECT_EQ(result.status, 0) << format << result.err;
        EXPECT_EQ(result.err, "");
        return result.peakKilobytes;
    };
    for (const char* format : {"--ansi", "--html"}) {
        // One block is the base line: program, libraries and what the fork brought along.
        const long small = peakOf(format, block.size());
        // The ull suffix makes the shift 64 bits wide, like the counter it is compared with.
        const long giant = peakOf(format, 1ull << 30);
        // 8 MB is the allowance for buffers. A viewer that kept its input would need about 1,024
        // MB more than the base line.
        EXPECT_LT(giant, small + 8 * 1024) << format;
    }
}

}  // namespace
