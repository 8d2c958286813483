// Input that no sysop meant: a usage file the running user may not read, a
// binary door menu file, a line of a gigabyte. The check ends with a report
// in bounded memory, and agrees with what the programs do.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "checker/checker_cases.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"

namespace {

// Far above what reading a door menu needs, far below what keeping a
// gigabyte line would take.
constexpr long kMemoryBoundKilobytes = 64 * 1024;

const std::string kDoor = currentLine("Dragonmoor Keep", "", '1', ' ', '*', "DRAGON");

// "vanta.cfg:12: warning: ..." or "vanta.cfg: error: ...".
bool isFindingLine(std::string_view line) {
    if (!line.starts_with("vanta.cfg")) return false;
    line.remove_prefix(9);
    if (line.starts_with(":")) {
        line.remove_prefix(1);
        const std::size_t digits = line.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string_view::npos) return false;
        line.remove_prefix(digits);
    }
    for (const std::string_view severity : {": note: ", ": warning: ", ": error: "}) {
        if (line.starts_with(severity)) return line.size() > severity.size();
    }
    return false;
}

// Every line of a report has the finding form, and the last one is the summary.
void expectReportForm(const std::string& report) {
    std::istringstream lines(report);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        if (!last.empty()) {
            EXPECT_TRUE(isFindingLine(last)) << last;
        }
        last = line;
    }
    EXPECT_TRUE(last.starts_with("vantacheck: ") && last.find(" error") != std::string::npos &&
                last.find(" warning") != std::string::npos &&
                last.find(" note") != std::string::npos)
        << last;
}

TEST(CheckerBadInput, AUsageFileTheUserMayNotReadIsAnErrorAndTheRunFails) {
    ScratchDir scratch(ScratchDir::Access::EveryUser);
    scratch.write("vanta.cfg", linesOf({kDoor}));
    scratch.write("ppe/001.lst", "03-14-96 5\r\n");
    ::chmod((scratch.path() / "ppe/001.lst").c_str(), 0);
    const ChildOutcome outcome = runInChild({.dropRoot = true}, [] {
        const ProgramRun check = runChecker({"--usage", "ppe"});
        const ProgramRun run = runGenerator({"ppe", "blt9"});
        return std::to_string(check.status) + "\n" + reportLine(check.out, "ppe/001.lst: error: ") +
               "\n" + std::to_string(run.status) + "\n" + run.err;
    });
    EXPECT_CHILD_FINISHED(outcome);
    EXPECT_EQ(outcome.output,
              "2\nppe/001.lst: error: cannot be read: vantablt stops with \"Permission denied\" "
              "and the bulletin is not refreshed\n255\nvantablt: Permission denied: ppe/001.lst");
}

TEST(CheckerBadInput, ABinaryMenuGetsAReportLineByLineAndNothingElse) {
    ScratchDir scratch;
    std::minstd_rand bytes(20261223);
    std::string binary(256 * 1024, '\0');
    for (char& c : binary) {
        c = static_cast<char>(bytes() & 0xFF);
        // Without a Ctrl-Z, which would end the data early, every byte is read.
        if (c == 26) c = 27;
    }
    scratch.write("vanta.cfg", binary);

    const ProgramExit exit = runProgram("vantacheck", scratch.path().string(), {});
    EXPECT_EQ(exit.status, 2) << exit.err;
    EXPECT_EQ(exit.err, "");
    expectReportForm(exit.out);
    // About one byte in 256 is a carriage return: some thousand lines.
    EXPECT_NE(exit.out.find("\nvanta.cfg:501: error: "), std::string::npos);
    EXPECT_NE(exit.out.find(": warning: column "), std::string::npos);
    EXPECT_LT(exit.peakKilobytes, kMemoryBoundKilobytes);
}

TEST(CheckerBadInput, ALineOfAGigabyteIsReadWithoutBeingKept) {
    ScratchDir scratch;
    // A sparse gigabyte: the file system keeps no blocks for it, every
    // program still reads all of it.
    constexpr off_t kGigabyte = off_t{1} << 30;
    const std::string path = (scratch.path() / "vanta.cfg").string();
    scratch.write("vanta.cfg", kDoor + "\r\nA");
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kGigabyte), 0);
    ASSERT_EQ(::pwrite(fd, "Z\r\n", 3, kGigabyte), 3);
    ::close(fd);

    const ProgramExit exit = runProgram("vantacheck", scratch.path().string(), {});
    EXPECT_EQ(exit.status, 1) << exit.out << exit.err;
    // NUL bytes are dropped by both programs, so the line is "A" and "Z".
    EXPECT_NE(exit.out.find("vanta.cfg:2: warning: 2 characters where this generation's lines "
                            "have 80"),
              std::string::npos)
        << exit.out;
    EXPECT_LT(exit.peakKilobytes, kMemoryBoundKilobytes);
}

TEST(CheckerBadInput, ALineOfManyMegabytesIsMeasuredWhole) {
    ScratchDir scratch;
    constexpr std::size_t kLength = 64u << 20;
    {
        // Written a megabyte at a time, so that this process stays small.
        std::ofstream menu(scratch.path() / "vanta.cfg", std::ios::binary);
        menu << kDoor << "\r\n";
        const std::string megabyte(1u << 20, 'x');
        for (std::size_t written = 0; written < kLength; written += megabyte.size())
            menu << megabyte;
        menu << "\r\n";
    }
    const ProgramExit exit = runProgram("vantacheck", scratch.path().string(), {});
    EXPECT_EQ(exit.status, 1) << exit.err;
    EXPECT_NE(exit.out.find("vanta.cfg:2: warning: 67108864 characters where"), std::string::npos)
        << exit.out;
    EXPECT_LT(exit.peakKilobytes, kMemoryBoundKilobytes);
}

}  // namespace
