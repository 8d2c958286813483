// The harness itself, driven by the shell, so that the end-to-end tests of the
// programs can trust what it reports about the screen.

#include "support/pty_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <string>

namespace {

// The script reaches sh as one argument, so escapes meant for the shell's printf carry doubled
// backslashes here. Size, TERM and LANG keep the PtyOptions defaults unless a test sets them.
PtyOptions shell(const std::string& script) {
    PtyOptions options;
    options.argv = {"/bin/sh", "-c", script};
    return options;
}

TEST(PtyTerminal, ShowsTextAtRowAndColumnAndReportsTheExitStatus) {
    // The octal bytes 342 225 224 are the UTF-8 form of ╔, which must come out as a single cell.
    PtyTerminal terminal(shell("printf '\\033[2J\\033[3;5Hhello \\342\\225\\224'; exit 3"));
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitForText("hello ╔")) << terminal.screenText();
    EXPECT_TRUE(terminal.waitForTextAt(3, 5, "hello ╔"));
    // The text starts in column 5, so this wait has to run out; the short timeout keeps that
    // cheap.
    EXPECT_FALSE(terminal.waitForTextAt(3, 4, "hello", PtyTerminal::Timeout{100}));
    EXPECT_EQ(terminal.cellAt(3, 11).glyph, "╔");
    EXPECT_EQ(terminal.textAt(3, 10, 3), " ╔ ");
    // rowText counts bytes, not cells: 79 blanks and letters plus the 3 bytes of ╔ make 82.
    EXPECT_EQ(terminal.rowText(3).size(), 80u - 1 + std::string("╔").size());
    EXPECT_EQ(terminal.waitForExit(), 3);
    EXPECT_GT(terminal.bytesReceived(), 10u);
}

TEST(PtyTerminal, WaitingForTextThatNeverComesTimesOut) {
    PtyTerminal terminal(shell("printf 'something'; sleep 5"));
    ASSERT_TRUE(terminal.waitForText("something"));
    EXPECT_FALSE(terminal.waitForText("other", PtyTerminal::Timeout{200}));
}

struct ColourCase {
    const char* sequence;
    int foreground;
    int background;
    bool blink;
};

TEST(PtyTerminal, MapsTerminalColoursBackToCgaNumbers) {
    // ANSI gives red bit 1 and blue bit 4, CGA the reverse, and bright adds 8 in both. So ANSI 3
    // becomes 6, and 94, bright 4, becomes 1 + 8 = 9.
    const ColourCase cases[] = {
        {"0;31;44", 4, 1, false},            // ANSI red on ANSI blue: CGA red on blue
        {"0;33;46", 6, 3, false},            // ANSI yellow on cyan: brown on cyan
        {"0;94;101", 9, 12, false},          // bright blue on bright red
        {"0;1;32;40", 10, 0, false},         // bold green: light green
        {"0;5;37;45", 7, 5, true},           // blinking light grey on magenta
        {"0;38;5;11;48;5;6", 14, 3, false},  // 256-colour indices 0-15
        {"0", 7, 0, false},                  // the terminal's default colours
    };
    std::string script = "printf '";
    // Each sequence starts with 0, so no attribute carries over from the case before, and case n
    // puts its X in column n.
    for (const auto& c : cases) script += std::string("\\033[") + c.sequence + "mX";
    // The bar comes last: once it shows, every X is on the screen.
    script += "\\033[0m|'; sleep 5";
    PtyTerminal terminal(shell(script));
    ASSERT_TRUE(terminal.waitForText("|"));
    int column = 1;
    for (const auto& c : cases) {
        const TerminalCell cell = terminal.cellAt(1, column++);
        EXPECT_EQ(cell.glyph, "X") << c.sequence;
        EXPECT_EQ(cell.foreground, c.foreground) << c.sequence;
        EXPECT_EQ(cell.background, c.background) << c.sequence;
        EXPECT_EQ(cell.blink, c.blink) << c.sequence;
    }
}

TEST(PtyTerminal, DeliversKeysAndReportsTheCursor) {
    // Raw mode lets dd have the three bytes without an Enter, and with echo off only the printf
    // can show them. "ready" follows stty, so the keys cannot arrive too early.
    PtyTerminal terminal(
        shell("stty raw -echo; printf 'ready'; "
              "k=$(dd bs=1 count=3 2>/dev/null); "
              "printf '\\033[10;20H[%s]' \"$k\"; sleep 5"));
    ASSERT_TRUE(terminal.waitForText("ready"));
    terminal.sendKeys("abc");
    ASSERT_TRUE(terminal.waitForTextAt(10, 20, "[abc]")) << terminal.screenText();
    EXPECT_EQ(terminal.cursor().row, 10);
    // "[abc]" fills columns 20 to 24, which leaves the cursor in 25.
    EXPECT_EQ(terminal.cursor().column, 25);
}

TEST(PtyTerminal, ResizingTellsTheProgram) {
    // The trap is set before "go" is printed, so the resize cannot come too soon. The shell runs a
    // trap only between commands, hence the short sleeps.
    PtyTerminal terminal(
        shell("trap 'stty size' WINCH; printf 'go\\n'; "
              "while :; do sleep 0.05; done"));
    ASSERT_TRUE(terminal.waitForText("go"));
    terminal.resize(100, 30);
    // stty prints rows first, the reverse of resize's arguments.
    EXPECT_TRUE(terminal.waitForText("30 100")) << terminal.screenText();
    EXPECT_EQ(terminal.columns(), 100);
}

TEST(PtyTerminal, SignalsEndTheProgramAndTheTerminalModesStayReadable) {
    PtyTerminal terminal(shell("stty -echo -icanon; printf 'raw'; sleep 5"));
    ASSERT_TRUE(terminal.waitForText("raw"));
    // SIGKILL cannot be caught, so the shell has no chance to restore the modes.
    terminal.sendSignal(SIGKILL);
    EXPECT_EQ(terminal.waitForExit(), 128 + SIGKILL);
    termios modes{};
    ASSERT_EQ(tcgetattr(terminal.terminalFd(), &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u);
}

TEST(PtyTerminal, KeepsLinesThatScrollOffTheTop) {
    PtyTerminal terminal(shell("i=1; while [ $i -le 30 ]; do echo line$i; i=$((i+1)); done"));
    ASSERT_EQ(terminal.waitForExit(), 0);
    ASSERT_GE(terminal.scrollback().size(), 5u);
    EXPECT_EQ(terminal.scrollback().front().substr(0, 5), "line1");
    // The newline after line30 leaves the cursor on an empty row 25, so line30 stands in row 24
    // and the first six lines have scrolled off.
    EXPECT_NE(terminal.rowText(24).find("line30"), std::string::npos);
}

TEST(PtyTerminal, PassesTermLangWorkingDirectoryAndEnvironment) {
    // LANG is not set here: the C.UTF-8 expected below is the default of PtyOptions.
    PtyOptions options = shell("echo \"[$TERM|$LANG|$(pwd)|$EXTRA]\"");
    options.term = "xterm";
    options.workingDirectory = "/tmp";
    options.environment = {{"EXTRA", "yes"}};
    PtyTerminal terminal(options);
    EXPECT_TRUE(terminal.waitForText("[xterm|C.UTF-8|/tmp|yes]")) << terminal.screenText();
    EXPECT_EQ(terminal.waitForExit(), 0);
}

}  // namespace
