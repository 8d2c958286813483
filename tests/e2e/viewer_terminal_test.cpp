// vantaview on a real pseudo-terminal under a terminal emulator: the sample
// bulletin cell for cell in its colours and glyphs on each kind of terminal,
// the ANSI file it writes played into the same emulator, tall bulletins in
// the scrollback, and the pages of --page.

#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <string>
#include <vector>

#include "e2e/sample_bulletin.h"
#include "e2e/screen_oracle.h"
#include "support/program_run.h"
#include "support/pty_terminal.h"
#include "support/scratch_dir.h"

namespace {

const std::string kViewer = std::string(VANTA_BUILD_DIR) + "/vantaview";

class ViewerTerminalTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(sampleBulletinPath().empty()); }

    // Runs a program on an 80x25 terminal and waits for its end.
    PtyTerminal& run(std::vector<std::string> argv, const std::string& term = "xterm-256color",
                     const std::string& lang = "C.UTF-8") {
        PtyOptions options;
        options.argv = std::move(argv);
        options.term = term;
        options.lang = lang;
        options.workingDirectory = scratch_.path().string();
        terminal_ = std::make_unique<PtyTerminal>(options);
        EXPECT_TRUE(terminal_->started());
        const std::optional<int> status = terminal_->waitForExit();
        EXPECT_EQ(status, std::optional<int>(0)) << terminal_->screenText();
        return *terminal_;
    }

    // Every cell of the screen against what the codes say.
    void expectScreen(const PtyTerminal& t, const OracleScreen& expected, const std::string& what) {
        int differences = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                const TerminalCell cell = t.cellAt(row, column);
                const OracleCell& want = expected.at(row, column);
                const bool same = cell.glyph == want.glyph && cell.foreground == want.foreground &&
                                  cell.background == want.background && cell.blink == want.blink;
                if (!same && ++differences <= 5) {
                    ADD_FAILURE() << what << ": row " << row << ", column " << column << ": \""
                                  << cell.glyph << "\" " << cell.foreground << "/"
                                  << cell.background << (cell.blink ? " blink" : "")
                                  << ", wanted \"" << want.glyph << "\" " << want.foreground << "/"
                                  << want.background << (want.blink ? " blink" : "") << "\n"
                                  << t.screenText();
                }
            }
        }
        EXPECT_EQ(differences, 0) << what;
    }

    ScratchDir scratch_;
    std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(ViewerTerminalTest, TheSampleBulletinStandsCellForCellInItsColours) {
    const OracleScreen expected = screenOf(sampleBulletin());
    const PtyTerminal& t = run({kViewer, sampleBulletinPath()});
    expectScreen(t, expected, "vantaview");
    // The oracle and the viewer could share a fault: the layout the codes
    // give, by the bulletin's own description.
    EXPECT_EQ(t.cellAt(2, 1).glyph, "┌");
    EXPECT_EQ(t.cellAt(2, 1).foreground, 8);
    EXPECT_EQ(t.cellAt(2, 1).background, 7);
    EXPECT_EQ(t.textAt(3, 30, 19), "VANTA Door Bulletin");
    EXPECT_EQ(t.cellAt(3, 30).foreground, 4);
    EXPECT_EQ(t.cellAt(3, 30).background, 7);
    EXPECT_EQ(t.cellAt(3, 79).glyph, "│");
    EXPECT_EQ(t.cellAt(3, 79).foreground, 15);
    EXPECT_EQ(t.cellAt(4, 1).foreground, 8);
    EXPECT_EQ(t.cellAt(4, 2).foreground, 15);
    EXPECT_EQ(t.textAt(5, 11, 9), "Door Name");
    EXPECT_EQ(t.textAt(6, 5, 10), "Dragonmoor");
    EXPECT_EQ(t.cellAt(6, 5).foreground, 11);
    EXPECT_EQ(t.cellAt(6, 5).background, 0);
    EXPECT_EQ(t.cellAt(6, 51).foreground, 12);
    EXPECT_EQ(t.textAt(6, 69, 3), "214");
    EXPECT_EQ(t.cellAt(6, 69).foreground, 13);
    EXPECT_EQ(t.cursor().row, 18);
    // The terminal's own colours are back at the end.
    EXPECT_NE(t.output().rfind("\x1b[0m"), std::string::npos);
}

TEST_F(ViewerTerminalTest, WithoutABulletinOnATerminalItSaysSoInsteadOfWaiting) {
    PtyOptions options;
    options.argv = {kViewer};
    PtyTerminal t(options);
    ASSERT_TRUE(t.started());
    EXPECT_EQ(t.waitForExit(), std::optional<int>(1));
    EXPECT_EQ(t.rowText(1).substr(0, 30), "vantaview: no bulletin given  ");
}

TEST_F(ViewerTerminalTest, EachKindOfTerminalShowsTheColoursInItsOwnTerms) {
    struct Case {
        const char* term;
        const char* lang;
        bool boldForBright;   // a bright foreground as bold (8 colours and none)
        bool reverseForBack;  // a background only as reverse video (no colours)
    };
    const Case cases[] = {
        {"xterm-256color", "C.UTF-8", false, false},
        {"xterm-88color", "C.UTF-8", false, false},
        {"xterm-16color", "C.UTF-8", false, false},
        {"xterm", "C.UTF-8", true, false},
        {"vt100", "C.UTF-8", true, true},
        {"xterm", "C", true, false},
    };
    for (const Case& c : cases) {
        const PtyTerminal& t = run({kViewer, sampleBulletinPath()}, c.term, c.lang);
        const std::string what = std::string(c.term) + " " + c.lang;
        // Frames in UTF-8, or through the line-drawing set where the locale is not UTF-8.
        EXPECT_EQ(t.cellAt(2, 1).glyph, "┌") << what;
        EXPECT_EQ(t.cellAt(2, 40).glyph, "─") << what;
        EXPECT_EQ(t.cellAt(3, 1).glyph, "│") << what;
        EXPECT_EQ(t.textAt(6, 5, 10), "Dragonmoor") << what;
        EXPECT_EQ(t.cellAt(6, 5).bold, c.boldForBright) << what;
        EXPECT_EQ(t.cellAt(2, 1).reverse, c.reverseForBack) << what;
        EXPECT_FALSE(t.cellAt(6, 1).reverse) << what;
        if (!c.reverseForBack) {
            EXPECT_EQ(t.cellAt(6, 5).foreground, 11) << what;
            EXPECT_EQ(t.cellAt(2, 1).foreground, 8) << what;
            EXPECT_EQ(t.cellAt(2, 1).background, 7) << what;
            EXPECT_EQ(t.cellAt(3, 30).foreground, 4) << what;
        }
    }
}

TEST_F(ViewerTerminalTest, TheAnsiFilePlayedIntoATerminalGivesTheSameCells) {
    const OracleScreen expected = screenOf(sampleBulletin());
    ProgramRun convert;
    convert.argv = {kViewer, "--ansi", "--no-sauce", "-o", "blt9.ans", sampleBulletinPath()};
    convert.workingDirectory = scratch_.path().string();
    ASSERT_EQ(runInPipeline(convert).status, 0);
    // What art viewers show is the file's data: the same bytes with the record after them.
    convert.argv = {kViewer, "--ansi", "-o", "sauce.ans", sampleBulletinPath()};
    ASSERT_EQ(runInPipeline(convert).status, 0);
    const std::string plain = scratch_.read("blt9.ans");
    EXPECT_EQ(scratch_.read("sauce.ans").substr(0, plain.size() + 1), plain + "\x1a");

    // The emulator reads UTF-8; iconv stands in for a screen of code page 437.
    const PtyTerminal& t = run({"/bin/sh", "-c", "iconv -f CP437 -t UTF-8 blt9.ans"});
    expectScreen(t, expected, "the ANSI file");

    // Full rows, wraps and an empty row after a full one come out where the
    // caller's screen has them, on a terminal that wraps at the next character.
    const std::string rows = "@CLS@@X1E" + std::string(80, 'a') + "\r\n\r\n" +
                             std::string(81, 'b') + "\r\n" + std::string(80, 'c') +
                             "@X9Cblink\r\nend";
    scratch_.write("rows.blt", rows);
    convert.argv = {kViewer, "--ansi", "--no-sauce", "-o", "rows.ans", "rows.blt"};
    ASSERT_EQ(runInPipeline(convert).status, 0);
    const PtyTerminal& wrapped = run({"/bin/sh", "-c", "iconv -f CP437 -t UTF-8 rows.ans"});
    expectScreen(wrapped, screenOf(rows), "full rows in the ANSI file");
    EXPECT_EQ(wrapped.textAt(7, 1, 3), "end");
}

// A terminal that scrolls at a line end paints the new row in the colours
// still set: the ANSI file resets them first, so that every row of a tall
// bulletin has the black background past its text, as on the caller's screen.
TEST_F(ViewerTerminalTest, TheAnsiFileOfATallBulletinScrollsWithoutColouringNewRows) {
    std::string bulletin;
    for (int row = 0; row < 40; ++row) {
        char code[8];
        std::snprintf(code, sizeof code, "@X%02X", (row * 37 + 0x10) & 0x7F);
        bulletin += std::string(code) + "row " + std::to_string(row + 1) + "\r\n";
    }
    scratch_.write("tall.blt", bulletin);
    ProgramRun convert;
    convert.argv = {kViewer, "--ansi", "--no-sauce", "-o", "tall.ans", "tall.blt"};
    convert.workingDirectory = scratch_.path().string();
    ASSERT_EQ(runInPipeline(convert).status, 0);
    const PtyTerminal& t = run({"/bin/sh", "-c", "iconv -f CP437 -t UTF-8 tall.ans"});
    int coloured = 0;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 10; column <= 80; ++column) {
            if (t.cellAt(row, column).background != 0 && ++coloured <= 3)
                ADD_FAILURE() << "row " << row << ", column " << column << "\n" << t.screenText();
        }
    }
    EXPECT_EQ(coloured, 0);
    EXPECT_EQ(t.textAt(24, 1, 6), "row 40");
}

TEST_F(ViewerTerminalTest, CodeCasesLandInTheirCells) {
    // Wraps, exact 80-column rows, blink, lower-case hex, a broken code, control glyphs.
    const std::string bulletin = "@CLS@@x1e" + std::string(80, 'a') + "\r\n" + "@X1e" +
                                 std::string(81, 'b') + "\r\n" + "@X9Cblink@X0A @X\r\n" +
                                 "\x01\x03\x7f\x0b\nlast";
    scratch_.write("cases.blt", bulletin);
    const OracleScreen expected = screenOf(bulletin);
    ASSERT_EQ(expected.rowsUsed, 7);
    const PtyTerminal& t = run({kViewer, "cases.blt"});
    expectScreen(t, expected, "code cases");
    // "@x1e" is text: 84 characters wrap after column 80.
    EXPECT_EQ(t.textAt(1, 1, 5), "@x1ea");
    EXPECT_EQ(t.textAt(2, 1, 5), "aaaa ");
    // 81 characters: a full row with no blank row after it, and one more.
    EXPECT_EQ(t.cellAt(3, 1).glyph, "b");
    EXPECT_EQ(t.cellAt(3, 1).foreground, 14);
    EXPECT_EQ(t.cellAt(3, 1).background, 1);
    EXPECT_EQ(t.textAt(4, 1, 2), "b ");
    EXPECT_TRUE(t.cellAt(5, 1).blink);
    EXPECT_EQ(t.cellAt(5, 1).background, 1);
    EXPECT_EQ(t.textAt(5, 6, 3), " @X");
    EXPECT_EQ(t.textAt(6, 1, 4), "☺♥⌂♂");
    EXPECT_EQ(t.textAt(7, 1, 4), "last");

    // With bright backgrounds nothing blinks and the background is light blue.
    const PtyTerminal& ice = run({kViewer, "--ice", "cases.blt"});
    EXPECT_FALSE(ice.cellAt(5, 1).blink);
    EXPECT_EQ(ice.cellAt(5, 1).background, 9);
}

TEST_F(ViewerTerminalTest, ATallBulletinIsShownWholeAndLeftInTheScrollback) {
    std::string bulletin = "@CLS@\r\n";
    for (int row = 1; row <= 60; ++row) bulletin += "@X0Brow " + std::to_string(row) + "\r\n";
    scratch_.write("tall.blt", bulletin);
    const PtyTerminal& t = run({kViewer, "tall.blt"});
    // 61 rows and the cursor's row: the last 24 on the screen, the rest scrolled off.
    EXPECT_EQ(t.rowText(24).substr(0, 6), "row 60");
    EXPECT_EQ(t.cellAt(24, 1).foreground, 11);
    std::vector<std::string> seen = t.scrollback();
    for (int row = 1; row <= 25; ++row) seen.push_back(t.rowText(row));
    int next = 1;
    for (const std::string& line : seen) {
        if (line.starts_with("row " + std::to_string(next) + " ")) ++next;
    }
    EXPECT_EQ(next, 61) << "rows 1-60 in order in the scrollback and on the screen";
}

TEST_F(ViewerTerminalTest, PageShowsAScreenAtATimeAndQStops) {
    std::string bulletin = "@CLS@";
    for (int row = 1; row <= 60; ++row) bulletin += "@X0Brow " + std::to_string(row) + "\r\n";
    scratch_.write("tall.blt", bulletin);
    PtyOptions options;
    options.argv = {kViewer, "--page", "tall.blt"};
    options.workingDirectory = scratch_.path().string();
    PtyTerminal t(options);
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitForTextAt(25, 1, "-- More --")) << t.screenText();
    t.settle();
    EXPECT_EQ(t.rowText(1).substr(0, 6), "row 1 ");
    EXPECT_EQ(t.rowText(24).substr(0, 7), "row 24 ");
    EXPECT_FALSE(t.exited());
    t.sendKeys(" ");
    ASSERT_TRUE(t.waitForTextAt(24, 1, "row 48")) << t.screenText();
    ASSERT_TRUE(t.waitForTextAt(25, 1, "-- More --")) << t.screenText();
    EXPECT_EQ(t.rowText(1).substr(0, 7), "row 25 ");
    t.sendKeys("q");
    EXPECT_EQ(t.waitForExit(), std::optional<int>(0));
    EXPECT_EQ(t.output().find("row 49"), std::string::npos);
    // The terminal's modes are given back.
    termios modes{};
    ASSERT_EQ(tcgetattr(t.terminalFd(), &modes), 0);
    EXPECT_NE(modes.c_lflag & ICANON, 0u);
    EXPECT_NE(modes.c_lflag & ECHO, 0u);
}

TEST_F(ViewerTerminalTest, PageWaitsBeforeAClearingAndCtrlCGivesTheTerminalBack) {
    scratch_.write("two.blt", "@X0Bfirst screen\r\n@CLS@@X0Esecond screen\r\n");
    PtyOptions options;
    options.argv = {kViewer, "--page", "two.blt"};
    options.workingDirectory = scratch_.path().string();
    PtyTerminal t(options);
    ASSERT_TRUE(t.started());
    // What the clearing would take away is read first: the question stands below it.
    ASSERT_TRUE(t.waitForTextAt(2, 1, "-- More --")) << t.screenText();
    EXPECT_EQ(t.rowText(1).substr(0, 12), "first screen");
    t.sendKeys("\r");
    ASSERT_TRUE(t.waitForTextAt(1, 1, "second screen")) << t.screenText();
    EXPECT_EQ(t.waitForExit(), std::optional<int>(0));

    std::string tall;
    for (int row = 1; row <= 40; ++row) tall += "row " + std::to_string(row) + "\r\n";
    scratch_.write("tall.blt", tall);
    options.argv = {kViewer, "--page", "tall.blt"};
    PtyTerminal interrupted(options);
    ASSERT_TRUE(interrupted.started());
    ASSERT_TRUE(interrupted.waitForTextAt(25, 1, "-- More --")) << interrupted.screenText();
    interrupted.sendKeys("\x03");
    EXPECT_EQ(interrupted.waitForExit(), std::optional<int>(128 + SIGINT));
    termios modes{};
    ASSERT_EQ(tcgetattr(interrupted.terminalFd(), &modes), 0);
    EXPECT_NE(modes.c_lflag & ICANON, 0u);
    EXPECT_NE(modes.c_lflag & ECHO, 0u);
}

}  // namespace
