// VANTABLT on a real pseudo-terminal under a terminal emulator: its screens
// with their rows and colours, what stays in the scrollback, and row 25.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pty_terminal.h"
#include "support/scratch_dir.h"

namespace {

const std::string kProgram = std::string(VANTA_BUILD_DIR) + "/vantablt";

// The text must not exceed 80 bytes, or the unsigned subtraction wraps to a huge length and the
// string constructor throws. Bytes are counted, not columns, so this suits ASCII text only.
std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// A test prepares files, calls run() or runWith(), and then examines the terminal, which stays
// alive in terminal_ after the program has ended. A later run replaces it, so references to its
// screen or scrollback must not be kept across runs.
class BulletinTerminalTest : public ::testing::Test {
  protected:
    // Runs the program in the scratch directory and waits for its end.
    int run(const std::vector<std::string>& arguments, const std::string& lang = "C.UTF-8") {
        PtyOptions options;
        options.argv = {kProgram};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        return runWith(options, lang);
    }

    int runWith(PtyOptions options, const std::string& lang) {
        options.workingDirectory = scratch_.path().string();
        options.lang = lang;
        terminal_ = std::make_unique<PtyTerminal>(options);
        EXPECT_TRUE(terminal_->started());
        const std::optional<int> status = terminal_->waitForExit();
        EXPECT_TRUE(status.has_value()) << terminal_->screenText();
        // A run that never ended gives -1, which no exit status can equal, so the caller's
        // comparison fails too.
        return status.value_or(-1);
    }

    // The screen is the same in both uses except for the colour: 7 is grey and 15 is white.
    void expectUsageScreen(int colour) {
        const PtyTerminal& t = *terminal_;
        for (int row = 1; row <= 9; ++row) EXPECT_EQ(t.rowText(row), padded("")) << t.screenText();
        EXPECT_EQ(t.rowText(10), padded("Missing command line options"));
        EXPECT_EQ(t.rowText(11), padded(""));
        EXPECT_EQ(t.rowText(12), padded("Example: VANTABLT C:\\PCB\\PPE  C:\\PCB\\GEN\\BLT9"));
        EXPECT_EQ(t.rowText(13),
                  padded("                  ^^^^^^^^^^ - Only the Path to VANTA.CFG"));
        EXPECT_EQ(t.rowText(15), padded("Example: VANTABLT C:\\PCB\\PPE  C:\\PCB\\GEN\\BLT9"));
        EXPECT_EQ(t.rowText(16),
                  padded("                              ^^^^^^^^^^^^^^^ - Bulletin to be created"));
        // Column 1 is blank on rows 13 and 16, yet its cell must carry the colour as well, since
        // the indent is written with the text.
        for (int row : {10, 12, 13, 15, 16}) {
            EXPECT_EQ(t.cellAt(row, 1).foreground, colour) << row;
            EXPECT_EQ(t.cellAt(row, 1).background, 0) << row;
        }
        EXPECT_EQ(t.cursor().row, 17);
        EXPECT_EQ(t.cursor().column, 1);
    }

    void writeDoors(int count, const std::string& prefix = "Door number ") {
        std::string menu;
        for (int door = 1; door <= count; ++door) menu += prefix + std::to_string(door) + "\r\n";
        scratch_.write("vanta.cfg", menu);
    }

    ScratchDir scratch_;
    std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(BulletinTerminalTest, WithoutArgumentsShowsTheUsageScreenInGrey) {
    EXPECT_EQ(run({}), 1);
    expectUsageScreen(7);
}

TEST_F(BulletinTerminalTest, WithOnlyAPathShowsTheUsageScreenInWhite) {
    EXPECT_EQ(run({"C:\\PCB\\PPE"}), 1);
    expectUsageScreen(15);
    // The banner went to the scrollback with the clearing.
    const auto& lines = terminal_->scrollback();
    // This guards the subtraction below, which would wrap on a shorter scrollback. Clearing moves
    // 24 rows out, so the banner's first row is the 24th from the end.
    ASSERT_GE(lines.size(), 24u);
    EXPECT_EQ(lines[lines.size() - 24], padded(std::string(28, ' ') + "VANTA Bulletin Generator"));
}

TEST_F(BulletinTerminalTest, TheBannerStandsCentredInItsColoursAndTheErrorBelowIt) {
    EXPECT_EQ(run({"ppe", "blt9"}), 255);
    const PtyTerminal& t = *terminal_;
    EXPECT_EQ(t.rowText(1), padded(std::string(28, ' ') + "VANTA Bulletin Generator"));
    EXPECT_EQ(t.rowText(2), padded(std::string(26, ' ') + "VANTA Written By Dravenport"));
    EXPECT_EQ(t.rowText(3),
              padded(std::string(18, ' ') + "VANTA Bulletin Generator Written by Quillon"));
    // The indent is 28 and the text has 24 characters, so columns 29 and 52 are its first and last
    // letters.
    EXPECT_EQ(t.cellAt(1, 29).foreground, 11);
    EXPECT_EQ(t.cellAt(1, 52).foreground, 11);
    EXPECT_EQ(t.cellAt(2, 27).foreground, 10);
    EXPECT_EQ(t.cellAt(3, 19).foreground, 15);
    EXPECT_EQ(t.cellAt(3, 19).background, 0);
    // The report comes after the terminal's own colours are back.
    EXPECT_EQ(t.rowText(4), padded("vantablt: File not found: vanta.cfg"));
    EXPECT_EQ(t.cellAt(4, 1).foreground, 7);
    EXPECT_FALSE(t.cellAt(4, 1).bold);
}

TEST_F(BulletinTerminalTest, NamesScrollBelowTheBannerAndByeEndsTheRunInGrey) {
    // Byte C4 is the horizontal line of code page 437. Three banner rows and 20 names fill 23
    // rows, so nothing has scrolled before the final clearing.
    writeDoors(20, "Door \xC4\xC4 ");
    // Writing this file also provides the directory ppe. Were it missing, the report would appear
    // below "Bye!", where the rows must be blank.
    scratch_.write("ppe/001.lst", "12-31-95 7");
    EXPECT_EQ(run({"ppe", "blt9"}), 0);
    const PtyTerminal& t = *terminal_;
    EXPECT_EQ(t.rowText(1), padded("Bye!"));
    EXPECT_EQ(t.cellAt(1, 1).foreground, 7);
    EXPECT_EQ(t.cellAt(1, 1).background, 0);
    EXPECT_EQ(t.cursor().row, 2);
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(t.rowText(row), padded("")) << row;

    // The screen of names was cleared into the scrollback: banner, 20 names, a blank row.
    const auto& lines = t.scrollback();
    ASSERT_GE(lines.size(), 24u);
    const std::size_t top = lines.size() - 24;
    EXPECT_EQ(lines[top + 2],
              padded(std::string(18, ' ') + "VANTA Bulletin Generator Written by Quillon"));
    for (int door = 1; door <= 20; ++door) {
        const std::string name = "Door ── " + std::to_string(door);
        // Door n stands on screen row 3 + n, which is top + 2 + n counted from zero. The width is
        // worked out by hand because each line glyph takes three bytes but one column: 8 columns
        // plus the digits of the number.
        EXPECT_EQ(lines[top + 2 + static_cast<std::size_t>(door)],
                  name + std::string(80 - 8 - std::to_string(door).size(), ' '));
    }
    EXPECT_EQ(scratch_.read("blt9").substr(0, 5), "@CLS@");
    // No alternate screen, and the colours are reset at the end.
    EXPECT_EQ(t.output().find("\x1b[?1049h"), std::string::npos);
    EXPECT_EQ(t.output().substr(t.output().size() - 4), "\x1b[0m");
}

TEST_F(BulletinTerminalTest, ScrollingMovesRows1To24AndLeavesRow25) {
    writeDoors(60);
    PtyOptions options;
    // The shell marks row 25 before the program starts. With exec the program takes the shell's
    // place, so the status that the test sees is the program's own.
    const std::string command =
        "printf '\\033[25;1Hkept on row 25'; exec " + kProgram + " ppe blt9";
    options.argv = {"/bin/sh", "-c", command};
    EXPECT_EQ(runWith(options, "C.UTF-8"), 0);
    EXPECT_EQ(terminal_->rowText(25), padded("kept on row 25"));
    EXPECT_EQ(terminal_->rowText(1), padded("Bye!"));
    // The last screen of names before the clearing: doors 38 to 60 and a blank row 24.
    const auto& lines = terminal_->scrollback();
    ASSERT_GE(lines.size(), 24u);
    const std::size_t top = lines.size() - 24;
    EXPECT_EQ(lines[top], padded("Door number 38"));
    EXPECT_EQ(lines[top + 22], padded("Door number 60"));
    EXPECT_EQ(lines[top + 23], padded(""));
}

TEST_F(BulletinTerminalTest, WithoutUtf8TheGlyphsAreAscii) {
    // An empty usage file for the second door stops the run with the first name on the screen.
    scratch_.write("vanta.cfg", "Door \xC4\xC4 1\r\nSecond\r\n");
    // Stopping with an error skips the final clearing, so the first name can be read on the screen
    // itself, on row 4 below the banner.
    scratch_.write("ppe/002.lst", "");
    EXPECT_EQ(run({"ppe", "blt9"}, "C"), 255);
    EXPECT_EQ(terminal_->rowText(4), padded("Door -- 1"));
}

}  // namespace
