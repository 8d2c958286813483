// The door menu editor's Windows build, run under wine on a pseudo-terminal,
// against this build's editor: one whole session, from a directory without
// vanta.cfg through Add, the list, Change and Delete to the save, typed
// into both. The file written must be the same byte for byte, and each
// screen the same as the terminal emulator shows it, cell for cell, where
// the console in between interprets the escape sequences as Windows' own
// does. Wine 8's console does not: it keeps them as characters in its cells
// and draws those on the terminal, so there the screens are not compared and
// the test says so.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/door_lines.h"
#include "support/pty_terminal.h"
#include "support/scratch_dir.h"
#include "support/windows_programs.h"

namespace fs = std::filesystem;

namespace {

// Each input changes the screen.
const std::vector<std::string> kSession = {
    " ",  // the missing file's message
    "\r",
    // Add a door.
    "A\r",
    "Operation Overkill\r",
    "4\r",
    "y\r",
    "C:\\PPE\\OVK\r",
    "*\r",
    "ovkill\r",
    "\r",
    // And a second one.
    "A\r",
    "Usurper\r",
    "3\r",
    "n\r",
    "&\r",
    "usurp\r",
    "\r",
    // Change the first.
    "C\r",
    "1\r",
    "Operation Overkill II\r",
    "5\r",
    "n\r",
    "^\r",
    "ovk2\r",
    "\r",
    // Delete the second, then the list again.
    "D\r",
    "2\r",
    // Quit with a save.
    "Q\r",
    "y\r",
};

struct SessionRun {
    std::vector<std::string> texts;  // each screen's rows
    std::vector<std::vector<TerminalCell>> cells;
    std::vector<TerminalCursor> cursors;
    std::string savedFile;
    std::optional<int> status;
};

std::string describe(const TerminalCell& cell) {
    std::ostringstream out;
    out << "'" << cell.glyph << "' " << cell.foreground << "/" << cell.background
        << (cell.bold ? " bold" : "") << (cell.blink ? " blink" : "")
        << (cell.reverse ? " reverse" : "");
    return out.str();
}

// Types the session into the program and keeps each screen it shows.
SessionRun runSession(const std::vector<std::string>& argv, PtyTerminal::Timeout quiet,
                      PtyTerminal::Timeout startUp) {
    SessionRun run;
    ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    PtyOptions options;
    options.argv = argv;
    options.workingDirectory = scratch.path().string();
    PtyTerminal terminal(options);
    EXPECT_TRUE(terminal.started());
    EXPECT_TRUE(terminal.waitUntil([&] { return terminal.cursor().row > 1; }, startUp))
        << terminal.screenText();
    const auto keep = [&] {
        terminal.settle(quiet);
        run.texts.push_back(terminal.screenText());
        std::vector<TerminalCell> cells;
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column)
                cells.push_back(terminal.cellAt(row, column));
        run.cells.push_back(std::move(cells));
        run.cursors.push_back(terminal.cursor());
    };
    keep();
    for (const std::string& keys : kSession) {
        if (terminal.exited()) break;
        const std::string before = terminal.screenText();
        terminal.sendKeys(keys);
        EXPECT_TRUE(terminal.waitUntil([&] { return terminal.screenText() != before; }))
            << "after " << keys << ":\n"
            << terminal.screenText();
        keep();
    }
    run.status = terminal.waitForExit(startUp);
    run.savedFile = scratch::readFile(scratch.path() / "vanta.cfg");
    return run;
}

// Whether the console that wine gives a program on a pseudo-terminal
// interprets escape sequences; asked of a small Windows program there.
bool wineConsoleInterpretsEscapes() {
    const char* wine = std::getenv("VANTA_WINE");
    PtyOptions options;
    options.argv = {
        wine != nullptr && *wine != '\0' ? wine : "wine",
        std::string(std::getenv("VANTA_WINDOWS_PROGRAMS")) + "/tests/windows/console_escapes.exe"};
    PtyTerminal terminal(options);
    const std::optional<int> status = terminal.waitForExit(PtyTerminal::Timeout{30000});
    EXPECT_TRUE(status == 0 || status == 1) << "console_escapes: " << status.value_or(-1);
    return status == 0;
}

TEST(EditorOnWindows, ASessionUnderWineShowsTheScreensAndWritesTheFileOfTheLinuxBuild) {
    if (!windows_programs::inUse())
        GTEST_SKIP() << "VANTA_WINDOWS_PROGRAMS names no Windows build (scripts/windows-test does)";
    // This build's editor under a name that the switch to the Windows
    // programs leaves alone.
    ScratchDir links{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    const fs::path linux = links.path() / "linux-vantaed3";
    fs::create_symlink(fs::path(VANTA_BUILD_DIR) / "vantaed3", linux);

    const SessionRun expected =
        runSession({linux.string()}, PtyTerminal::Timeout{150}, PtyTerminal::Timeout{5000});
    ASSERT_EQ(expected.status, 0);
    ASSERT_EQ(expected.texts.size(), kSession.size() + 1);
    // The session did what it says: the first door changed, the second deleted.
    ASSERT_EQ(expected.savedFile,
              currentLine("Operation Overkill II", "", '5', ' ', '^', "    OVK2") + "\r\n")
        << expected.texts.back();
    // Wine starts slowly and its console redraws after the program.
    const SessionRun windows =
        runSession({"vantaed3"}, PtyTerminal::Timeout{400}, PtyTerminal::Timeout{30000});
    EXPECT_EQ(windows.status, 0);
    EXPECT_EQ(windows.savedFile, expected.savedFile);
    ASSERT_EQ(windows.texts.size(), expected.texts.size());
    if (!wineConsoleInterpretsEscapes())
        GTEST_SKIP()
            << "the Windows programs: wine's console keeps the escape sequences it is sent as "
               "characters in its "
               "cells instead of interpreting them (Windows' console with virtual-terminal "
               "processing interprets them), and draws those characters on the terminal: "
               "the screens cannot be compared cell for cell here. Compared: vanta.cfg "
               "byte for byte, the exit status, and an answer on the screen to each of "
               "the session's "
            << kSession.size() << " inputs.";
    for (std::size_t step = 0; step < expected.texts.size(); ++step) {
        SCOPED_TRACE("screen " + std::to_string(step));
        EXPECT_EQ(windows.texts[step], expected.texts[step]);
        int differing = 0;
        for (std::size_t at = 0; at < expected.cells[step].size(); ++at) {
            const std::string want = describe(expected.cells[step][at]);
            const std::string got = describe(windows.cells[step][at]);
            if (want != got && differing++ < 5)
                ADD_FAILURE() << "row " << at / 80 + 1 << " column " << at % 80 + 1 << ": " << got
                              << ", not " << want;
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(windows.cursors[step].row, expected.cursors[step].row);
        EXPECT_EQ(windows.cursors[step].column, expected.cursors[step].column);
    }
}

// Wine hands an interrupt of its process to the program as the console's
// CTRL_C_EVENT, through the control handler the display installs: the
// editor must end there as Ctrl+C ends it (status 130, vanta.cfg as it was,
// no vanta.sav), not be killed, and not wait on for a key.
TEST(EditorOnWindows, TheConsolesCtrlCEventEndsTheSessionAsCtrlCDoes) {
    if (!windows_programs::inUse())
        GTEST_SKIP() << "VANTA_WINDOWS_PROGRAMS names no Windows build (scripts/windows-test does)";
    ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    const std::string menu = currentLine("Legend of the Red Dragon", "", '1', ' ', ' ', "LORD") +
                             "\r\n" + currentLine("Usurper", "", '3', ' ', ' ', "USURP") + "\r\n";
    scratch::writeFile(scratch.path() / "vanta.cfg", menu);
    PtyOptions options;
    options.argv = {"vantaed3"};
    options.workingDirectory = scratch.path().string();
    PtyTerminal terminal(options);
    ASSERT_TRUE(
        terminal.waitUntil([&] { return terminal.cursor().row > 1; }, PtyTerminal::Timeout{30000}));
    terminal.settle(PtyTerminal::Timeout{400});
    const std::string before = terminal.screenText();
    terminal.sendKeys("D\r1\r");
    ASSERT_TRUE(terminal.waitUntil([&] { return terminal.screenText() != before; }));
    terminal.settle(PtyTerminal::Timeout{400});
    terminal.sendSignal(SIGINT);
    EXPECT_EQ(terminal.waitForExit(PtyTerminal::Timeout{30000}), 130);
    EXPECT_EQ(scratch::readFile(scratch.path() / "vanta.cfg"), menu);
    EXPECT_FALSE(fs::exists(scratch.path() / "vanta.sav"));
}

// The console's window is the Windows editor's screen: one below 80 x 24 is
// refused before any file is touched, its size named.
TEST(EditorOnWindows, AWindowBelow80x24IsRefusedBeforeAnythingIsTouched) {
    if (!windows_programs::inUse())
        GTEST_SKIP() << "VANTA_WINDOWS_PROGRAMS names no Windows build (scripts/windows-test does)";
    for (const auto& [columns, rows] : {std::pair{79, 25}, std::pair{80, 23}}) {
        const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
        SCOPED_TRACE(size);
        ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
        PtyOptions options;
        options.argv = {"vantaed3"};
        options.workingDirectory = scratch.path().string();
        options.columns = columns;
        options.rows = rows;
        PtyTerminal terminal(options);
        EXPECT_EQ(terminal.waitForExit(PtyTerminal::Timeout{30000}), 1);
        // The message as the rows show it, its wrapped lines joined again.
        std::string shown;
        for (int row = 1; row <= rows; ++row) shown += terminal.rowText(row);
        EXPECT_NE(shown.find("vantaed3: The door menu editor needs a terminal of at least 80 "
                             "columns and 24 rows; this one has " +
                             size + ". Make the window larger"),
                  std::string::npos)
            << terminal.screenText();
        EXPECT_TRUE(scratch.names(".").empty());
    }
}

}  // namespace
