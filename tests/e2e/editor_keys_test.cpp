// The editor on the terminals sysops have: 80x24, its own screen, the help,
// paging, Esc, Ctrl+L and resizing, on each kind of terminal the keyboard
// tests use.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/door_lines.h"
#include "support/pty_terminal.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kEditor = std::string(VANTA_BUILD_DIR) + "/vantaed3";

struct TerminalKind {
    const char* term;
    const char* f1;        // as this kind sends F1
    bool alternateScreen;  // the description has smcup and rmcup
};

void PrintTo(const TerminalKind& kind, std::ostream* out) {
    *out << kind.term;
}

const TerminalKind kKinds[] = {
    {"xterm-256color", "\033OP", true}, {"screen-256color", "\033OP", true},
    {"tmux-256color", "\033OP", true},  {"linux", "\033[[A", false},
    {"rxvt-unicode", "\033[11~", true},
};

constexpr char kPageUp[] = "\033[5~";
constexpr char kPageDown[] = "\033[6~";
constexpr char kPrompt[] = "for More ? ";

// What a person sees in each cell, for comparing two screens whole.
bool sameCell(const TerminalCell& a, const TerminalCell& b) {
    return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background &&
           a.bold == b.bold && a.blink == b.blink && a.reverse == b.reverse;
}

using Cells = std::vector<std::vector<TerminalCell>>;

Cells cellsOf(const PtyTerminal& terminal, int rows, int columns) {
    Cells cells(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            cells[row - 1].push_back(terminal.cellAt(row, column));
    return cells;
}

// The first cell where two screens differ, as "row,column", or empty.
std::string firstDifference(const Cells& a, const Cells& b) {
    for (std::size_t row = 0; row < a.size() && row < b.size(); ++row)
        for (std::size_t column = 0; column < a[row].size() && column < b[row].size(); ++column)
            if (!sameCell(a[row][column], b[row][column]))
                return std::to_string(row + 1) + "," + std::to_string(column + 1) + ": '" +
                       a[row][column].glyph + "' against '" + b[row][column].glyph + "'";
    if (a.size() != b.size()) return "the row counts";
    return {};
}

// Waits until rows 1-24 show the cells kept before; if they never do, says
// which cell differs.
::testing::AssertionResult screenComesBack(PtyTerminal& terminal, const Cells& before) {
    if (terminal.waitUntil(
            [&] { return firstDifference(cellsOf(terminal, 24, 80), before).empty(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << firstDifference(cellsOf(terminal, 24, 80), before) << "\n"
           << terminal.screenText();
}

// Ends the session at the command prompt without a save; `keys` end the
// answer typed so far with Q.
void quitWithoutSaving(PtyTerminal& terminal, const std::string& keys = "q\r") {
    terminal.sendKeys(keys);
    ASSERT_TRUE(terminal.waitForText("Do you wish to save"));
    terminal.sendKeys("n\r");
    EXPECT_EQ(terminal.waitForExit().value_or(-1), 0);
}

std::string menuOf(int count) {
    std::string menu;
    for (int door = 1; door <= count; ++door)
        menu += currentLine("Door " + std::to_string(door), "", '1', ' ', ' ',
                            "D" + std::to_string(door)) +
                "\r\n";
    return menu;
}

struct EditorKeys : ::testing::TestWithParam<TerminalKind> {
    ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    const fs::path directory = scratch.path();

    void writeMenu(int count) const {
        std::ofstream(directory / "vanta.cfg", std::ios::binary) << menuOf(count);
    }

    PtyOptions options(int columns = 80, int rows = 24) const {
        PtyOptions o;
        o.argv = {kEditor};
        o.workingDirectory = directory.string();
        o.term = GetParam().term;
        o.columns = columns;
        o.rows = rows;
        return o;
    }
};

// At 80x24 every screen of a session is the 80x25 screen less row 25: the
// same cells, step by step, on rows 1-24.
TEST_P(EditorKeys, ASessionAt80x24ShowsRows1To24AsAt80x25) {
    writeMenu(20);
    // Each in a directory of its own: two sessions of one menu would meet at its backup.
    ScratchDir other{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    std::ofstream(other.path() / "vanta.cfg", std::ios::binary) << menuOf(20);
    PtyOptions fullOptions = options(80, 25);
    fullOptions.workingDirectory = other.path().string();
    PtyTerminal short24(options(80, 24));
    PtyTerminal full25(fullOptions);
    struct Step {
        const char* keys;
        const char* shown;
    };
    const Step steps[] = {
        {"", kPrompt},
        {"\r", " 20- Door 20"},
        {"\r", "  1- Door 1"},
        {"D\r", "delete -> ? "},
        {"3\r", "  3- DELETED"},
        {"A\r", "Adding Door  21"},
        {"New door\r1\rn\r \rnew\r", "Is this all correct"},
        {"\r", kPrompt},
        {"q\r", "Do you wish to save this session (Y/n) ? "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        for (PtyTerminal* terminal : {&short24, &full25}) {
            terminal->sendKeys(step.keys);
            ASSERT_TRUE(terminal->waitForText(step.shown)) << terminal->screenText();
            terminal->settle();
        }
        EXPECT_EQ(firstDifference(cellsOf(short24, 24, 80), cellsOf(full25, 24, 80)), "")
            << short24.screenText() << full25.screenText();
        EXPECT_EQ(short24.cursor().row, full25.cursor().row);
        EXPECT_EQ(short24.cursor().column, full25.cursor().column);
    }
    EXPECT_EQ(full25.cellAt(25, 79).glyph, "╝");
    for (PtyTerminal* terminal : {&short24, &full25}) {
        terminal->sendKeys("n\r");
        EXPECT_EQ(terminal->waitForExit().value_or(-1), 0);
    }
}

// The editor works on the terminal's own screen where it has one; quitting
// gives the shell its screen back with one line that says what happened.
TEST_P(EditorKeys, QuittingGivesTheShellItsScreenBackWithTheSummary) {
    writeMenu(3);
    PtyOptions o = options();
    o.argv = {"sh", "-c", "echo the shell was here; exec " + kEditor};
    PtyTerminal terminal(o);
    ASSERT_TRUE(terminal.waitForText(kPrompt)) << terminal.screenText();
    terminal.sendKeys("q\r");
    ASSERT_TRUE(terminal.waitForText("Do you wish to save"));
    terminal.sendKeys("n\r");
    ASSERT_EQ(terminal.waitForExit().value_or(-1), 0);
    if (GetParam().alternateScreen) {
        EXPECT_NE(terminal.output().find("\033[?1049h"), std::string::npos);
        EXPECT_NE(terminal.output().find("\033[?1049l"), std::string::npos);
        EXPECT_EQ(terminal.rowText(1), pad("the shell was here", 80));
        EXPECT_EQ(terminal.rowText(2), pad("vantaed3: vanta.cfg not changed", 80));
        EXPECT_EQ(terminal.rowText(3), std::string(80, ' '));
        EXPECT_EQ(terminal.cursor().row, 3);
    } else {
        // No screen of its own: the last screen stays, the summary below the question.
        EXPECT_TRUE(terminal.waitForTextAt(10, 5, "Do you wish to save this session (Y/n) ? n"));
        EXPECT_TRUE(terminal.waitForTextAt(12, 1, "vantaed3: vanta.cfg not changed"))
            << terminal.screenText();
    }
}

// Ctrl+L draws the screen again from the cells the editor holds, after
// another program wrote over it; nothing else changes.
TEST_P(EditorKeys, CtrlLRestoresEveryCellAfterGarbage) {
    writeMenu(20);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText(kPrompt));
    terminal.sendKeys("ab");
    ASSERT_TRUE(terminal.waitForText(std::string(kPrompt) + "ab"));
    terminal.settle();
    const Cells before = cellsOf(terminal, 24, 80);
    const std::string garbage = "\033[0m\033[2J\033[5;10H\033[41mwrote over the editor\033[12;1H";
    ASSERT_EQ(::write(terminal.terminalFd(), garbage.data(), garbage.size()),
              static_cast<ssize_t>(garbage.size()));
    ASSERT_TRUE(terminal.waitForText("wrote over the editor"));
    terminal.sendKeys("\x0c");
    EXPECT_TRUE(screenComesBack(terminal, before));
    EXPECT_EQ(terminal.cursor().row, 23);
    EXPECT_EQ(terminal.cursor().column, 71);
    // The answer is as it was typed.
    quitWithoutSaving(terminal, "\b\bq\r");
}

// A resize to a larger terminal and back draws the whole screen again at
// once: at the top left, nothing beyond it, and every cell as before.
TEST_P(EditorKeys, AResizeAndBackLeavesNoStrayCell) {
    writeMenu(20);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText(kPrompt));
    terminal.settle();
    const Cells before = cellsOf(terminal, 24, 80);
    terminal.resize(120, 40);
    ASSERT_TRUE(terminal.waitForTextAt(25, 79, "╝")) << terminal.screenText();
    terminal.settle();
    EXPECT_EQ(firstDifference(cellsOf(terminal, 24, 80), before), "");
    for (int row = 1; row <= 40; ++row) {
        const int first = row <= 25 ? 81 : 1;
        EXPECT_EQ(terminal.textAt(row, first, 121 - first), std::string(121 - first, ' '))
            << "row " << row;
    }
    terminal.resize(80, 24);
    terminal.settle(PtyTerminal::Timeout{200});
    EXPECT_TRUE(screenComesBack(terminal, before));
    quitWithoutSaving(terminal);
}

// F1 opens the help over the screen, framed like the editor's windows, with
// the door menu's state; any key puts back every cell and the typed answer.
TEST_P(EditorKeys, TheHelpWindowGoesAwayWithEveryCellAsItWas) {
    writeMenu(3);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText(kPrompt));
    terminal.sendKeys("D\r2\rab");
    ASSERT_TRUE(terminal.waitForText(std::string(kPrompt) + "ab"));
    terminal.settle();
    const Cells before = cellsOf(terminal, 24, 80);
    terminal.sendKeys(GetParam().f1);
    ASSERT_TRUE(terminal.waitForText("Press any key to go back")) << terminal.screenText();
    EXPECT_NE(terminal.rowText(2).find("[Help]"), std::string::npos) << terminal.screenText();
    EXPECT_EQ(terminal.cellAt(23, 80).glyph, "╝");
    EXPECT_TRUE(terminal.waitForText("3 doors, changed in this session")) << terminal.screenText();
    EXPECT_TRUE(terminal.waitForText("PgUp   the page before"));
    EXPECT_TRUE(terminal.waitForText("Esc    clear the answer"));
    terminal.sendKeys(kPageDown);  // any key: not the key's own meaning
    EXPECT_TRUE(screenComesBack(terminal, before));
    EXPECT_EQ(terminal.cursor().column, 71);
    terminal.sendKeys("c");
    EXPECT_TRUE(terminal.waitForText(std::string(kPrompt) + "abc"));
    terminal.sendKeys("\b\b\bq\rn\r");
    EXPECT_EQ(terminal.waitForExit().value_or(-1), 0);
}

// Esc clears the answer typed so far and stays in the question.
TEST_P(EditorKeys, EscClearsTheAnswer) {
    writeMenu(3);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText(kPrompt));
    terminal.sendKeys("abc");
    ASSERT_TRUE(terminal.waitForText(std::string(kPrompt) + "abc"));
    terminal.sendKeys("\033");
    EXPECT_TRUE(terminal.waitForTextAt(23, 69, "    ")) << terminal.screenText();
    EXPECT_EQ(terminal.cursor().column, 69);
    quitWithoutSaving(terminal);
}

// PgDn, PgUp and a door number at the command prompt.
TEST_P(EditorKeys, PagesBothWaysAndByDoorNumber) {
    writeMenu(40);
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForTextAt(22, 2, " 15- Door 15")) << terminal.screenText();
    struct Step {
        std::string keys;
        int topRow;  // the row of the page's first door
        const char* top;
        const char* bottom;  // row 22
    };
    const Step steps[] = {
        // From the first page to the last, which holds ten doors.
        {kPageUp, 13, " 31- Door 31", " 40- Door 40"},
        {kPageDown, 8, "  1- Door 1 ", " 15- Door 15"},
        {kPageDown, 8, " 16- Door 16", " 30- Door 30"},
        {kPageUp, 8, "  1- Door 1 ", " 15- Door 15"},
        {"25\r", 8, " 25- Door 25", " 39- Door 39"},
        // Past the count: as Enter, door 40 and the end of the list.
        {"99\r", 22, " 40- Door 40", " 40- Door 40"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.top);
        terminal.sendKeys(step.keys);
        EXPECT_TRUE(terminal.waitUntil([&] {
            return terminal.textAt(step.topRow, 2, 12) == step.top &&
                   terminal.textAt(22, 2, 12) == step.bottom &&
                   terminal.textAt(23, 58, 11) == kPrompt;
        })) << terminal.screenText();
        if (step.topRow > 8 && step.topRow < 22) {  // a page of its own: blank above
            EXPECT_EQ(terminal.textAt(step.topRow - 1, 2, 12), std::string(12, ' '));
        }
    }
    EXPECT_EQ(terminal.bells(), 0);
    terminal.sendKeys("q\rn\r");
    EXPECT_EQ(terminal.waitForExit().value_or(-1), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorKeys, ::testing::ValuesIn(kKinds), [](const auto& test) {
    std::string name = test.param.term;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

// --help and --version answer before any file is looked at.
TEST(EditorOptions, HelpAndVersionTouchNoFile) {
    for (const char* option : {"--version", "--help"}) {
        SCOPED_TRACE(option);
        ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
        std::ofstream(scratch.path() / "vanta.cfg", std::ios::binary) << menuOf(2);
        PtyOptions o;
        o.argv = {kEditor, "ignored", option};
        o.workingDirectory = scratch.path().string();
        PtyTerminal terminal(o);
        EXPECT_EQ(terminal.waitForExit().value_or(-1), 0);
        if (std::string(option) == "--version") {
            EXPECT_EQ(terminal.rowText(1), pad("vantaed3 1.0", 80));
        } else {
            EXPECT_EQ(terminal.rowText(1), pad("Usage: vantaed3 [--help | --version]", 80));
        }
        EXPECT_EQ(terminal.output().find('\033'), std::string::npos) << "the terminal was taken";
        EXPECT_FALSE(fs::exists(scratch.path() / "vanta.bak"));
        EXPECT_EQ(scratch::readFile(scratch.path() / "vanta.cfg"), menuOf(2));
    }
}

}  // namespace
