// The real terminal end to end: the window demo runs on a pseudo-terminal
// under a terminal emulator, and the tests check what a person would see and
// in what state the terminal is left.

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <chrono>
#include <string>

#include "support/pty_terminal.h"
#include "terminal/terminal_display.h"

namespace {

// Runs the window demo on a pseudo-terminal, types keys or sends signals, and compares the
// emulated screen, the cursor, the bytes received and the line discipline with what is expected.
// The fixture owns one PtyTerminal; a test calls start or startAtQuestion first, since terminal()
// dereferences a pointer that is empty until then. answer() ends the question with Enter and waits
// for the demo's reply, so that its rows can be read afterwards. The parameterised suites share
// the fixture and run one body over a table of keys, endings, refused terminals or terminal kinds.
// Because the demo is a separate process, tests wait for a text or a state before they read single
// cells.
const std::string kDemo = std::string(VANTA_BUILD_DIR) + "/tests/window_demo";
// The trailing blank counts: the question is 13 columns wide and starts in column 22, so the first
// typed character lands in column 35.
const std::string kQuestion = "Your answer? ";

// Cursor keys as a terminal in keypad mode sends them.
const std::string kLeft = "\033OD";
const std::string kInsert = "\033[2~";

// TERM and LANG stay at the defaults of PtyOptions; the tests of refusals and terminal kinds set
// them on the returned value before the start.
PtyOptions demoOptions(int columns = 80, int rows = 25) {
    PtyOptions options;
    options.argv = {kDemo};
    options.columns = columns;
    options.rows = rows;
    return options;
}

termios modesOf(const PtyTerminal& terminal) {
    // Zeroed first, so that a failed tcgetattr reads as "not cooked" instead of as whatever was in
    // memory.
    termios modes{};
    tcgetattr(terminal.terminalFd(), &modes);
    return modes;
}

// The line discipline as a shell expects it: lines, echo, Ctrl+C as interrupt.
bool cooked(const termios& modes) {
    // All five conditions must hold. VINTR is compared with 3, the code of Ctrl+C, because the
    // running demo disables that character; ICRNL turns the carriage return of the Enter key into
    // the newline that ends a line.
    return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0 &&
           (modes.c_lflag & ISIG) != 0 && modes.c_cc[VINTR] == 3 && (modes.c_iflag & ICRNL) != 0;
}

class TerminalTest : public ::testing::Test {
  protected:
    // This helper and the two below return void because the ASSERT macros leave a function with a
    // plain return.
    void start(const PtyOptions& options) {
        terminal_ = std::make_unique<PtyTerminal>(options);
        ASSERT_TRUE(terminal_->started());
    }
    // Starts the demo and waits for its question.
    void startAtQuestion(const PtyOptions& options = demoOptions()) {
        start(options);
        ASSERT_TRUE(terminal_->waitForTextAt(7, 22, kQuestion)) << terminal_->screenText();
    }
    void answer(const std::string& keys) {
        // Enter is sent as a carriage return, as a keyboard sends it. The wait is for "Bytes:",
        // which stands on row 10, below "You typed:" on row 9; TerminalKeyTest relies on this when
        // it reads row 9 without a wait of its own.
        terminal_->sendKeys(keys + "\r");
        ASSERT_TRUE(terminal_->waitForText("Bytes:")) << terminal_->screenText();
    }
    PtyTerminal& terminal() { return *terminal_; }

    // Made by start(). Each test has its own fixture object, so no terminal is carried over from
    // one test to the next.
    std::unique_ptr<PtyTerminal> terminal_;
};

TEST_F(TerminalTest, ShowsTheDoubleFrameAndTitleInTheirColours) {
    startAtQuestion();
    struct Expected {
        int row;
        int column;
        const char* glyph;
        int foreground;
    };
    // Colours are in the PC's numbering: 14 is yellow, 15 bright white, and background 1 blue. The
    // frame spans rows 4 to 13 and columns 19 to 61. The title with its brackets is 15 characters
    // long and fills columns 20 to 34, so "T" is at 21, the last "o" at 33 and the closing bracket
    // at 34, where the double line takes over again.
    const Expected cells[] = {
        {4, 19, "╔", 14},  {4, 20, "[", 14},  {4, 21, "T", 15},  {4, 33, "o", 15},
        {4, 34, "]", 14},  {4, 35, "═", 14},  {4, 61, "╗", 14},  {5, 19, "║", 14},
        {12, 61, "║", 14}, {13, 19, "╚", 14}, {13, 40, "═", 14}, {13, 61, "╝", 14},
    };
    for (const auto& expected : cells) {
        const TerminalCell cell = terminal().cellAt(expected.row, expected.column);
        EXPECT_EQ(cell.glyph, expected.glyph) << expected.row << "," << expected.column;
        EXPECT_EQ(cell.foreground, expected.foreground) << expected.row << "," << expected.column;
        EXPECT_EQ(cell.background, 1) << expected.row << "," << expected.column;
        EXPECT_FALSE(cell.blink);
    }
    EXPECT_TRUE(terminal().waitForTextAt(4, 20, "[Terminal demo]"));
    EXPECT_EQ(terminal().cellAt(6, 40).background, 1);   // the interior is blanked in blue
    EXPECT_EQ(terminal().cellAt(7, 22).foreground, 15);  // the question in white on blue
    // Row 2, column 2 lies outside the window and must keep the plain grey on black.
    EXPECT_EQ(terminal().cellAt(2, 2).background, 0);
    EXPECT_EQ(terminal().cellAt(2, 2).foreground, 7);
    EXPECT_EQ(terminal().cursor().row, 7);
    EXPECT_EQ(terminal().cursor().column, 22 + static_cast<int>(kQuestion.size()));
}

TEST_F(TerminalTest, EditsTheAnswerWithCursorAndInsertKeys) {
    startAtQuestion();
    // Typing overwrites by default: without Insert the "c" would replace the "d" under the cursor
    // and leave "abc". With it the "d" moves right and the answer becomes "abcd".
    terminal().sendKeys("abd" + kLeft + kInsert + "c");
    ASSERT_TRUE(terminal().waitForText(kQuestion + "abcd")) << terminal().screenText();
    // Only Enter is sent here, as the text is already complete. The byte list then checks the
    // stored answer and not just its picture: 97 to 100 are the codes of a to d.
    answer("");
    EXPECT_TRUE(terminal().waitForTextAt(9, 22, "You typed: abcd"));
    EXPECT_TRUE(terminal().waitForTextAt(10, 22, "Bytes: 97 98 99 100"));
}

// One row of the key table: the keys typed before Enter and the complete answer they must leave.
// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct KeyCase {
    const char* name;
    std::string keys;
    const char* answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in ::testing::Test a
// second time, next to the one from TerminalTest.
class TerminalKeyTest : public TerminalTest, public ::testing::WithParamInterface<KeyCase> {};

// The editing keys in the forms terminals send them reach the line editor as
// the PC's keys.
TEST_P(TerminalKeyTest, ReachesTheLineEditor) {
    startAtQuestion();
    answer(GetParam().keys);
    // One blank more: nothing of the answer may follow.
    const std::string shown = std::string("You typed: ") + GetParam().answer + " ";
    // The answers in the table are plain ASCII, so the size in bytes is also the number of columns
    // to read.
    EXPECT_EQ(terminal().textAt(9, 22, static_cast<int>(shown.size())), shown)
        << terminal().screenText();
}

// Home as sent in keypad mode. Many rows below use it to bring the cursor to the start before the
// key under test.
const std::string kHome = "\033OH";

// Each row proves where the cursor stood by what is typed or deleted next. In CtrlLeftXterm,
// Ctrl+Left goes from the end of "abc def" to the "d", Ctrl+End deletes from there to the end, and
// "x" completes "abc x". The CtrlRight rows reach the same "d" from the start of the line. In the
// Home rows the "X" overwrites the "a", giving "Xbc"; in RightKeypad it overwrites the "b", giving
// "aX".
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalKeyTest,
    ::testing::Values(
        KeyCase{"CtrlLeftXterm", "abc def\033[1;5D\033[1;5Fx", "abc x"},
        KeyCase{"CtrlLeftOldXterm", "abc def\033[5D\033[1;5Fx", "abc x"},
        KeyCase{"CtrlLeftRxvt", "abc def\033Od\033[1;5Fx", "abc x"},
        KeyCase{"CtrlRightXterm", "abc def" + kHome + "\033[1;5C\033[1;5Fx", "abc x"},
        KeyCase{"CtrlRightOldXterm", "abc def" + kHome + "\033[5C\033[1;5Fx", "abc x"},
        KeyCase{"CtrlRightRxvt", "abc def" + kHome + "\033Oc\033[1;5Fx", "abc x"},
        KeyCase{"CtrlEndRxvt", "abc def" + kHome + "\033[8^", ""},
        KeyCase{"HomeKeypad", "abc" + kHome + "X", "Xbc"},
        KeyCase{"HomeNormal", "abc\033[HX", "Xbc"}, KeyCase{"HomeVt", "abc\033[1~X", "Xbc"},
        KeyCase{"HomeRxvt", "abc\033[7~X", "Xbc"},
        KeyCase{"EndKeypad", "abc" + kHome + "\033OFd", "abcd"},
        KeyCase{"EndNormal", "abc" + kHome + "\033[Fd", "abcd"},
        KeyCase{"EndVt", "abc" + kHome + "\033[4~d", "abcd"},
        KeyCase{"EndRxvt", "abc" + kHome + "\033[8~d", "abcd"},
        KeyCase{"Delete", "abc" + kHome + "\033[3~", "bc"},
        KeyCase{"BackspaceDel", "abc\x7f", "ab"}, KeyCase{"BackspaceCtrlH", "abc\b", "ab"},
        KeyCase{"LeftNormalMode", "abd\033[D\033[2~c", "abcd"},
        KeyCase{"RightKeypad", "ab" + kHome + "\033OCX", "aX"}),
    [](const auto& test) { return std::string(test.param.name); });

// The PC's block cursor of insert mode is the terminal's very visible cursor.
TEST_F(TerminalTest, ShowsInsertModeWithTheVeryVisibleCursor) {
    startAtQuestion();
    EXPECT_TRUE(terminal().cursor().visible);
    EXPECT_FALSE(terminal().cursor().blinking);
    terminal().sendKeys("ab" + kInsert);
    // The blinking state stands for the very visible cursor here. It arrives with the demo's
    // output, so it is waited for, not read once.
    ASSERT_TRUE(terminal().waitUntil([&] { return terminal().cursor().blinking; }));
    // Moving the cursor ends insert mode by itself: no second Insert is sent before the cursor
    // must be steady again.
    terminal().sendKeys(kLeft);
    ASSERT_TRUE(terminal().waitUntil([&] { return !terminal().cursor().blinking; }));
    EXPECT_TRUE(terminal().cursor().visible);
}

TEST_F(TerminalTest, StoresTypedUnicodeAsCodePage437AndRefusesWhatItCannotHold) {
    startAtQuestion();
    // The two UTF-8 bytes must be joined to one character, which is stored as the single byte 130.
    terminal().sendKeys("\xC3\xA9");  // é
    ASSERT_TRUE(terminal().waitForText(kQuestion + "é")) << terminal().screenText();
    terminal().sendKeys("\xE2\x82\xAC");  // the euro sign: not in code page 437
    // A refused character leaves no text to wait for, so the bell is the sign that it was handled.
    // The final answer "éß" then shows that nothing of it was stored.
    ASSERT_TRUE(terminal().waitUntil([&] { return terminal().bells() == 1; }));
    answer("\xC3\x9F");  // ß, byte 225
    EXPECT_TRUE(terminal().waitForTextAt(9, 22, "You typed: éß"));
    EXPECT_TRUE(terminal().waitForTextAt(10, 22, "Bytes: 130 225"));
}

TEST_F(TerminalTest, EndsNormallyWithTheScreenLeftAndTheTerminalRestored) {
    startAtQuestion();
    // Read while the demo waits for input, since its own modes are gone once it ends.
    const termios running = modesOf(terminal());
    EXPECT_EQ(running.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(running.c_cc[VINTR], _POSIX_VDISABLE);  // Ctrl+C comes as a key
    answer("done");
    // The modes are checked only after the exit, because giving them back is part of the program's
    // ending.
    ASSERT_EQ(terminal().waitForExit(), 0);
    EXPECT_TRUE(cooked(modesOf(terminal())));
    // No alternate screen: the last screen stays, the cursor where the program left it.
    EXPECT_EQ(terminal().cellAt(4, 19).glyph, "╔");
    EXPECT_TRUE(terminal().waitForTextAt(9, 22, "You typed: done"));
    // The window's bottom edge is on row 13, so the cursor must stand at the start of the line
    // below it, where a shell's prompt does not overwrite the frame.
    EXPECT_EQ(terminal().cursor().row, 14);
    EXPECT_EQ(terminal().cursor().column, 1);
    EXPECT_TRUE(terminal().cursor().visible);
}

// A typed character reaches the terminal as its echo, not as a redrawn
// screen: the screen of framed windows is only sent again where it changed.
TEST_F(TerminalTest, EchoesATypedCharacterInAFewBytes) {
    PtyOptions options = demoOptions();
    options.argv.push_back("--crowded");
    startAtQuestion(options);
    // Shows that the extra windows are really on the screen, so that the byte counts below are
    // taken with them present.
    EXPECT_TRUE(terminal().waitForTextAt(1, 2, "[Window 1]")) << terminal().screenText();
    const int answerColumn = 22 + static_cast<int>(kQuestion.size());
    for (int i = 0; i < 10; ++i) {
        // The keys run from "k" to "t", a different one each time, and character i must appear in
        // column 35 + i.
        const std::string key(1, static_cast<char>('k' + i));
        // Counted before the key is sent, so the difference holds just what came for this key. A
        // limit of 32 bytes has room for the character with a few control sequences, but not for
        // redrawing even one row of 80 cells.
        const std::size_t before = terminal().bytesReceived();
        terminal().sendKeys(key);
        ASSERT_TRUE(terminal().waitForTextAt(7, answerColumn + i, key));
        EXPECT_LE(terminal().bytesReceived() - before, 32u) << "character " << i + 1;
    }
}

// A growing window is shown frame by frame, with the pauses between them,
// and ends as the window drawn at once.
TEST_F(TerminalTest, ShowsAGrowingWindowFrameByFrame) {
    // The reference: a second demo, drawn at once, that stays alive to the end of the test so that
    // its screen and byte count can be compared.
    PtyTerminal atOnce(demoOptions());
    ASSERT_TRUE(atOnce.waitForTextAt(7, 22, kQuestion));
    PtyOptions options = demoOptions();
    options.argv.push_back("--grow");
    // Taken before the program starts, so the measured time includes its start-up. That is why
    // there is a lower bound and no upper one.
    const auto started = std::chrono::steady_clock::now();
    startAtQuestion(options);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    // Four frames at least (eight rows grow by two a frame), each followed by
    // 31 passes of 25 scan lines at 15.7 kHz: about 49 ms.
    EXPECT_GE(elapsed, std::chrono::milliseconds(4 * 49));
    // More bytes than the reference show that the frames in between were sent, and that the time
    // was not just a pause before the finished window.
    EXPECT_GT(terminal().bytesReceived(), atOnce.bytesReceived());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(terminal().rowText(row), atOnce.rowText(row));
}

// One way to end the demo in the middle of an answer, with the status it must exit with.
// breakShown tells whether "*Break*" must then be found on the screen.
struct EndingCase {
    const char* name;
    int signalNumber;  // 0: Ctrl+C typed
    int exitStatus;
    bool breakShown;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalEndingTest : public TerminalTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TerminalEndingTest, RestoresTheTerminal) {
    const EndingCase& ending = GetParam();
    startAtQuestion();
    terminal().sendKeys("ab");
    ASSERT_TRUE(terminal().waitForText(kQuestion + "ab"));
    if (ending.signalNumber == 0) {
        // The interrupt character is disabled while the demo runs, so this byte raises no signal
        // in the terminal driver: the program reads it as a key and must end itself with the same
        // status as after SIGINT.
        terminal().sendKeys("\x03");
    } else {
        terminal().sendSignal(ending.signalNumber);
    }
    EXPECT_EQ(terminal().waitForExit(), ending.exitStatus);
    EXPECT_TRUE(cooked(modesOf(terminal())));
    EXPECT_TRUE(terminal().cursor().visible);
    if (ending.breakShown) {
        EXPECT_TRUE(terminal().waitForText("*Break*"));
    }
    // The frame must still be there after the end: the last screen is left in place for signals
    // too.
    EXPECT_EQ(terminal().cellAt(4, 19).glyph, "╔") << terminal().screenText();
}

// The statuses follow the shell's rule of 128 plus the signal number: SIGINT is 2 and gives 130,
// SIGTERM is 15 and gives 143. The last three rows are the signals of a fault or an abort; for
// these the terminal must be restored as well, but no "*Break*" is looked for.
INSTANTIATE_TEST_SUITE_P(
    Endings, TerminalEndingTest,
    ::testing::Values(EndingCase{"CtrlC", 0, 130, true}, EndingCase{"Interrupt", SIGINT, 130, true},
                      EndingCase{"Terminate", SIGTERM, 128 + SIGTERM, true},
                      EndingCase{"HangUp", SIGHUP, 128 + SIGHUP, true},
                      EndingCase{"Quit", SIGQUIT, 128 + SIGQUIT, true},
                      // Every other signal that would end the program.
                      EndingCase{"User1", SIGUSR1, 128 + SIGUSR1, true},
                      EndingCase{"User2", SIGUSR2, 128 + SIGUSR2, true},
                      EndingCase{"Alarm", SIGALRM, 128 + SIGALRM, true},
                      EndingCase{"VirtualAlarm", SIGVTALRM, 128 + SIGVTALRM, true},
                      EndingCase{"Profiling", SIGPROF, 128 + SIGPROF, true},
                      EndingCase{"CpuLimit", SIGXCPU, 128 + SIGXCPU, true},
                      EndingCase{"FileSizeLimit", SIGXFSZ, 128 + SIGXFSZ, true},
                      EndingCase{"Power", SIGPWR, 128 + SIGPWR, true},
                      EndingCase{"Pipe", SIGPIPE, 128 + SIGPIPE, true},
                      EndingCase{"RealTime", SIGRTMIN + 3, 128 + SIGRTMIN + 3, true},
                      EndingCase{"Trap", SIGTRAP, 128 + SIGTRAP, false},
                      EndingCase{"Crash", SIGSEGV, 128 + SIGSEGV, false},
                      EndingCase{"Abort", SIGABRT, 128 + SIGABRT, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A terminal the demo must turn down, with the text it must give as the reason.
struct RefusalCase {
    const char* name;
    int columns;
    int rows;
    const char* term;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalRefusalTest : public TerminalTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TerminalRefusalTest, RefusesWithAClearMessage) {
    const RefusalCase& refusal = GetParam();
    PtyOptions options = demoOptions(refusal.columns, refusal.rows);
    options.term = refusal.term;
    // Not startAtQuestion: the question does not come up on a refused terminal, so the test goes
    // straight to waiting for the exit.
    start(options);
    const auto status = terminal().waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    // Sought in the output and not on the screen, where a terminal of 70 columns would break the
    // long message across rows.
    EXPECT_NE(terminal().output().find(refusal.message), std::string::npos) << terminal().output();
    EXPECT_TRUE(cooked(modesOf(terminal())));
}

// The first row spells its message out, which pins the wording; the other size rows build theirs
// with terminalTooSmallMessage. Together they test both edges of the limit: 23 rows are too few
// even at 132 columns, and 79 columns too few at 24 or 25 rows. The last two rows have a
// sufficient size, so only TERM can be the cause of the refusal.
INSTANTIATE_TEST_SUITE_P(
    Refusals, TerminalRefusalTest,
    ::testing::Values(
        RefusalCase{"Small", 70, 20, "xterm-256color",
                    "The door menu editor needs a terminal of at least 80 columns and 24 rows; "
                    "this one has 70 x 20. Make the window larger (in tmux, zoom the pane with "
                    "Ctrl+B z; on the Linux console, choose a smaller font with setfont) and "
                    "start the editor again."},
        RefusalCase{"OneRowShort", 80, 23, "xterm-256color", terminalTooSmallMessage(80, 23)},
        RefusalCase{"OneRowShortButWide", 132, 23, "tmux-256color",
                    terminalTooSmallMessage(132, 23)},
        RefusalCase{"Linux", 79, 24, "linux", terminalTooSmallMessage(79, 24)},
        RefusalCase{"OneColumnShort", 79, 25, "xterm-256color", terminalTooSmallMessage(79, 25)},
        RefusalCase{"UnknownTerminal", 80, 25, "no-such-terminal",
                    "The door menu editor cannot use this terminal (TERM=no-such-terminal)."},
        RefusalCase{
            "NoCursorAddressing", 80, 25, "dumb",
            "The door menu editor needs a terminal that can place the cursor (TERM=dumb)."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TerminalTest, KeepsWhatWasTypedThroughAResize) {
    startAtQuestion();
    terminal().sendKeys("ab");
    ASSERT_TRUE(terminal().waitForText(kQuestion + "ab"));
    // Below the minimum of 80 x 24 the running program shows the message and keeps going, where a
    // start at this size would be refused.
    terminal().resize(70, 20);
    ASSERT_TRUE(terminal().waitForText("needs a terminal of at least 80 columns"))
        << terminal().screenText();
    // Typed while the window is hidden behind the message; it must turn up after the "ab" once
    // there is room again.
    terminal().sendKeys("c");
    terminal().resize(100, 30);
    ASSERT_TRUE(terminal().waitForTextAt(7, 22, kQuestion + "abc")) << terminal().screenText();
    EXPECT_EQ(terminal().cellAt(4, 19).glyph, "╔");
    // The larger terminal does not move the window, and the rows beyond the 25 of the PC's screen
    // stay blank.
    EXPECT_EQ(terminal().rowText(27).find_first_not_of(' '), std::string::npos);
    answer("d");
    EXPECT_TRUE(terminal().waitForTextAt(9, 22, "You typed: abcd"));
}

// Under a shell with job control, as a person runs it: Ctrl+Z stops the
// program with the terminal given back, and fg brings it back redrawn.
TEST_F(TerminalTest, SuspendsAndResumesUnderAShell) {
    PtyOptions options;
    // Interactive mode gives job control. --noediting keeps bash's line editor off, which would
    // put the terminal into modes of its own at the prompt and so fail the check for cooked modes
    // below. The other options keep start-up files from changing the prompt set here.
    options.argv = {"bash", "--norc", "--noprofile", "--noediting", "-i"};
    options.environment = {{"PS1", "$ "}};
    start(options);
    ASSERT_TRUE(terminal().waitForText("$"));
    terminal().sendKeys(kDemo + "\r");
    ASSERT_TRUE(terminal().waitForTextAt(7, 22, kQuestion)) << terminal().screenText();
    terminal().sendKeys("xy");
    ASSERT_TRUE(terminal().waitForText(kQuestion + "xy"));
    terminal().sendKeys("\x1a");
    // "Stopped" is the shell's own notice, so by then the shell has the terminal again and its
    // modes can be read.
    ASSERT_TRUE(terminal().waitForText("Stopped")) << terminal().screenText();
    EXPECT_TRUE(cooked(modesOf(terminal())));
    terminal().sendKeys("fg\r");
    // The modes are waited for before the picture, because the question from before the stop may
    // still be on the screen and would not prove that the program runs again.
    ASSERT_TRUE(terminal().waitUntil([&] { return !cooked(modesOf(terminal())); }));
    ASSERT_TRUE(terminal().waitForTextAt(7, 22, kQuestion + "xy")) << terminal().screenText();
    EXPECT_EQ(terminal().cellAt(4, 19).glyph, "╔");
    answer("z");
    EXPECT_TRUE(terminal().waitForTextAt(9, 22, "You typed: xyz"));
    // A plain exit passes on the status of the last command, so the test asks only that the shell
    // ended.
    terminal().sendKeys("exit\r");
    EXPECT_TRUE(terminal().waitForExit().has_value());
}

// Stopped by someone else (SIGSTOP cannot be caught) while the shell changed
// the modes: on continuing the program takes its modes back and goes on.
TEST_F(TerminalTest, TakesItsModesBackWhenContinuedAfterAStop) {
    startAtQuestion();
    terminal().sendKeys("ab");
    ASSERT_TRUE(terminal().waitForText(kQuestion + "ab"));
    terminal().sendSignal(SIGSTOP);
    termios shellModes = modesOf(terminal());
    // Changes a copy of the demo's modes the way a shell would: line input, echo and Ctrl+C as the
    // interrupt character.
    shellModes.c_lflag |= ICANON | ECHO;
    shellModes.c_cc[VINTR] = 3;
    // TCSANOW makes the change at once and does not wait for output to drain; the demo is stopped
    // and cannot interfere.
    ASSERT_EQ(tcsetattr(terminal().terminalFd(), TCSANOW, &shellModes), 0);
    terminal().sendSignal(SIGCONT);
    ASSERT_TRUE(terminal().waitUntil([&] { return !cooked(modesOf(terminal())); }));
    EXPECT_EQ(modesOf(terminal()).c_cc[VINTR], _POSIX_VDISABLE);
    // The "ab" typed before the stop must still be in the line editor, so that "c" completes
    // "abc".
    answer("c");
    EXPECT_TRUE(terminal().waitForTextAt(9, 22, "You typed: abc"));
}

// A pair of TERM and LANG with the look of the frame's corner. LANG decides between double and
// single lines, TERM how the colours are made.
struct TerminalKindCase {
    const char* term;
    const char* lang;
    const char* corner;      // the frame's top left corner as shown
    const char* horizontal;  // its top edge
    int frameForeground;     // yellow: bright brown, or bold brown on eight colours
    int frameBackground;     // blue, or the default shown reversed without colours
    bool bold;
    bool reverse;
};

void PrintTo(const TerminalKindCase& c, std::ostream* out) {
    *out << "TERM=" << c.term << " LANG=" << c.lang;
}

class TerminalKindTest : public TerminalTest,
                         public ::testing::WithParamInterface<TerminalKindCase> {};

TEST_P(TerminalKindTest, ShowsTheFrameInTheTerminalsMeans) {
    const TerminalKindCase& kind = GetParam();
    PtyOptions options = demoOptions();
    options.term = kind.term;
    options.lang = kind.lang;
    startAtQuestion(options);
    const TerminalCell corner = terminal().cellAt(4, 19);
    EXPECT_EQ(corner.glyph, kind.corner);
    EXPECT_EQ(terminal().cellAt(4, 35).glyph, kind.horizontal);
    EXPECT_EQ(corner.foreground, kind.frameForeground);
    EXPECT_EQ(corner.background, kind.frameBackground);
    EXPECT_EQ(corner.bold, kind.bold);
    EXPECT_EQ(corner.reverse, kind.reverse);
    answer("ok");
    EXPECT_EQ(terminal().waitForExit(), 0);
    EXPECT_TRUE(cooked(modesOf(terminal())));
}

// On eight colours yellow is brown with bold, 6 + 8 = 14, so bold is expected together with 14.
// The vt100 has no colours: its default 7 with bold is 15 on background 0, and reverse stands in
// for the blue.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TerminalKindTest,
    ::testing::Values(TerminalKindCase{"xterm-256color", "C.UTF-8", "╔", "═", 14, 1, false, false},
                      TerminalKindCase{"rxvt-unicode", "C.UTF-8", "╔", "═", 14, 1, false, false},
                      TerminalKindCase{"xterm", "C.UTF-8", "╔", "═", 14, 1, true, false},
                      TerminalKindCase{"vt100", "C.UTF-8", "╔", "═", 15, 0, true, true},
                      // Not UTF-8: the line-drawing set, with single lines only.
                      TerminalKindCase{"xterm-256color", "C", "┌", "─", 14, 1, false, false},
                      TerminalKindCase{"vt100", "C", "┌", "─", 15, 0, true, true}),
    [](const auto& test) {
        // GoogleTest takes only letters, digits and underscores in names, so "xterm-256color" with
        // "C.UTF-8" becomes "xterm_256color_C_UTF_8".
        std::string name = std::string(test.param.term) + "_" + test.param.lang;
        for (char& c : name)
            if (c == '-' || c == '.') c = '_';
        return name;
    });

}  // namespace
