// The door menu editor as a sysop meets it: the built program on a real
// pseudo-terminal under a terminal emulator.

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/door_lines.h"
#include "support/pty_terminal.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// A door of the menu with its category and shortcut, every other column blank.
std::string menuLine(const std::string& description, char category, const std::string& shortcut) {
    return currentLine(description, "", category, ' ', ' ', shortcut);
}

using scratch::readFile;

// The glyphs of a row from one column to another, inclusive.
std::string cells(const PtyTerminal& terminal, int row, int first, int last) {
    std::string out;
    for (int column = first; column <= last; ++column) out += terminal.cellAt(row, column).glyph;
    return out;
}

struct EditorProgram : ::testing::Test {
    // The editor runs in the directory; the test stays where it is.
    ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    const fs::path directory = scratch.path();
    std::string menu;

    void SetUp() override {
        menu = menuLine("Legend of the Red Dragon", '1', "LORD") + "\r\n" +
               menuLine("Trade Wars 2002", '2', "TW") + "\r\n" + menuLine("Usurper", '3', "USURP") +
               "\r\n";
        std::ofstream(directory / "vanta.cfg", std::ios::binary) << menu;
    }

    PtyOptions options(int columns = 80, int rows = 25) const {
        PtyOptions o;
        o.argv = {std::string(VANTA_BUILD_DIR) + "/vantaed3"};
        o.workingDirectory = directory.string();
        o.columns = columns;
        o.rows = rows;
        return o;
    }
};

TEST_F(EditorProgram, ListsTheDoorsInItsFramesAndSavesOnQuit) {
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();

    EXPECT_EQ(terminal.cellAt(1, 1).glyph, "╔");
    EXPECT_EQ(terminal.cellAt(1, 1).foreground, 15);
    EXPECT_EQ(terminal.cellAt(1, 80).glyph, "╗");
    EXPECT_EQ(terminal.cellAt(6, 1).glyph, "╔");
    EXPECT_EQ(terminal.cellAt(6, 1).foreground, 10);
    EXPECT_EQ(terminal.cellAt(25, 79).glyph, "╝");
    EXPECT_EQ(terminal.cellAt(15, 79).glyph, "║");
    EXPECT_NE(terminal.rowText(1).find("[VANTA Editor by Quillon - Harrowgate - Version 1.0]"),
              std::string::npos);
    EXPECT_EQ(terminal.cellAt(1, 3).foreground, 14);
    EXPECT_EQ(cells(terminal, 3, 29, 55), "VANTA written by Dravenport");
    EXPECT_EQ(cells(terminal, 7, 5, 22), "Door / Description");
    EXPECT_EQ(terminal.cellAt(7, 5).foreground, 14);

    EXPECT_EQ(cells(terminal, 20, 2, 30), "  1- Legend of the Red Dragon");
    EXPECT_EQ(cells(terminal, 22, 2, 13), "  3- Usurper");
    EXPECT_EQ(terminal.cellAt(20, 7).foreground, 11);
    EXPECT_EQ(terminal.cellAt(20, 50).glyph, "1");
    EXPECT_EQ(terminal.cellAt(20, 50).foreground, 15);
    EXPECT_EQ(terminal.cellAt(20, 70).foreground, 13);
    EXPECT_EQ(cells(terminal, 23, 2, 7), "Enter ");
    EXPECT_EQ(terminal.cellAt(23, 2).foreground, 12);
    EXPECT_EQ(terminal.cellAt(23, 8).foreground, 15);
    EXPECT_EQ(terminal.cursor().row, 23);
    EXPECT_EQ(terminal.cursor().column, 69);

    terminal.sendKeys("D\r2\r");
    ASSERT_TRUE(terminal.waitForText("  2- DELETED")) << terminal.screenText();
    EXPECT_EQ(terminal.cellAt(21, 7).foreground, 12);

    terminal.sendKeys("q\r");
    ASSERT_TRUE(terminal.waitForTextAt(10, 5, "Do you wish to save this session (Y/n) ? "))
        << terminal.screenText();
    terminal.sendKeys("\r");
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    // The shell's screen is back, with the summary on it: the deleted door's
    // place went to door 3.
    const std::string summary =
        "vantaed3: saved 2 doors to vanta.cfg; door 3 now has a number one lower; its usage "
        "file keeps the old number";
    EXPECT_EQ(terminal.screenText().substr(0, 81 * 3), summary.substr(0, 80) + "\n" +
                                                           pad(summary.substr(80), 80) + "\n" +
                                                           std::string(80, ' ') + "\n");
    EXPECT_EQ(terminal.cursor().row, 3);
    EXPECT_EQ(terminal.cursor().column, 1);

    EXPECT_EQ(readFile(directory / "vanta.bak"), menu);
    EXPECT_EQ(readFile(directory / "vanta.cfg"), menuLine("Legend of the Red Dragon", '1', "LORD") +
                                                     "\r\n" + menuLine("Usurper", '3', "USURP") +
                                                     "\r\n");
}

// Without UTF-8 the frames come from the line-drawing set, the corners in
// the last column too, and nothing of a corner wraps onto the next row.
TEST_F(EditorProgram, ShowsTheLastColumnsFrameCornersFromTheLineDrawingSet) {
    for (const char* term : {"xterm-256color", "xterm", "vt100"}) {
        SCOPED_TRACE(term);
        PtyOptions narrow = options();
        narrow.term = term;
        narrow.lang = "C";
        PtyTerminal terminal(narrow);
        ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
        EXPECT_EQ(cells(terminal, 1, 79, 80), "─┐") << terminal.screenText();
        EXPECT_EQ(cells(terminal, 5, 79, 80), "─┘") << terminal.screenText();
        EXPECT_EQ(terminal.cellAt(2, 1).glyph, "│");
        EXPECT_EQ(terminal.cellAt(6, 1).glyph, "┌");
        terminal.sendKeys("q\r");
        ASSERT_TRUE(terminal.waitForText("Do you wish to save"));
        terminal.sendKeys("n\r");
        EXPECT_EQ(terminal.waitForExit().value_or(-1), 0);
    }
}

TEST_F(EditorProgram, AddsADoorThroughItsDialog) {
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
    terminal.sendKeys("A\r");
    ASSERT_TRUE(terminal.waitForText("Adding Door  4")) << terminal.screenText();
    EXPECT_NE(terminal.rowText(6).find("[Add a Door]"), std::string::npos);
    terminal.sendKeys("Operation Overkill\r4\rn\r*\rovkill\r");
    ASSERT_TRUE(terminal.waitForText("Is this all correct (Y/n)? ")) << terminal.screenText();
    terminal.sendKeys("\r");
    ASSERT_TRUE(terminal.waitForText("  4- Operation Overkill")) << terminal.screenText();
    terminal.sendKeys("Q\r");
    ASSERT_TRUE(terminal.waitForText("Do you wish to save"));
    terminal.sendKeys("y\r");
    ASSERT_EQ(terminal.waitForExit().value_or(-1), 0);
    const std::string saved = readFile(directory / "vanta.cfg");
    EXPECT_EQ(saved, menu + pad("Operation Overkill", 41) + "," + std::string(23, ' ') +
                         ",4, ,*,  OVKILL\r\n");
}

TEST_F(EditorProgram, ChangesADoorShowingItsOldValues) {
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
    terminal.sendKeys("C\r");
    ASSERT_TRUE(terminal.waitForText("Enter Door Number to Change ?"));
    terminal.sendKeys("2\r");
    ASSERT_TRUE(terminal.waitForText("Changing Door Number  2")) << terminal.screenText();
    EXPECT_TRUE(terminal.waitForText("Old -> Trade Wars 2002"));
    terminal.sendKeys("\r5\ry\rC:\\PCB\\PPE\\TW\r&\rtw2002\r\r");
    ASSERT_TRUE(terminal.waitForText("for More ?"));
    terminal.sendKeys("Q\r");
    ASSERT_TRUE(terminal.waitForText("Do you wish to save"));
    terminal.sendKeys("\r");
    ASSERT_EQ(terminal.waitForExit().value_or(-1), 0);
    const std::string expected =
        pad("Trade Wars 2002", 41) + "," + pad("C:\\PCB\\PPE\\TW\\", 23) + ",5,!,&,  TW2002";
    EXPECT_NE(readFile(directory / "vanta.cfg").find(expected + "\r\n"), std::string::npos);
}

// Ctrl+C and the signals that end a session all end the editor without
// saving vanta.cfg, the terminal's modes given back and the ending told. A
// signal keeps the changed doors in vanta.sav, as a save would write them;
// Ctrl+C is the operator's own choice and keeps nothing.
TEST_F(EditorProgram, EndingsLeaveTheFileAndTheTerminalAsTheyWere) {
    const std::string withoutDoor1 = menuLine("Trade Wars 2002", '2', "TW") + "\r\n" +
                                     menuLine("Usurper", '3', "USURP") + "\r\n";
    for (const int ending : {0, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPWR}) {
        SCOPED_TRACE(ending == 0 ? "Ctrl+C" : strsignal(ending));
        fs::remove(directory / "vanta.sav");
        PtyTerminal terminal(options());
        ASSERT_TRUE(terminal.waitForText("for More ?"));
        terminal.sendKeys("D\r1\r");
        ASSERT_TRUE(terminal.waitForText("  1- DELETED"));
        if (ending == 0) {
            terminal.sendKeys("\x03");
        } else {
            terminal.sendSignal(ending);
        }
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, ending == 0 ? 130 : 128 + ending);
        const std::string summary =
            ending == 0 ? "vantaed3: ended by Ctrl+C; vanta.cfg not changed"
                        : std::string("vantaed3: ended by SIG") + sigabbrev_np(ending) +
                              "; doors kept in vanta.sav, vanta.cfg not changed";
        EXPECT_TRUE(terminal.waitForTextAt(1, 1, summary)) << terminal.screenText();
        termios modes{};
        ASSERT_EQ(::tcgetattr(terminal.terminalFd(), &modes), 0);
        EXPECT_TRUE(modes.c_lflag & ICANON);
        EXPECT_TRUE(modes.c_lflag & ECHO);
        EXPECT_TRUE(modes.c_oflag & OPOST);
        EXPECT_EQ(readFile(directory / "vanta.cfg"), menu);
        if (ending == 0) {
            EXPECT_FALSE(fs::exists(directory / "vanta.sav"));
        } else {
            EXPECT_EQ(readFile(directory / "vanta.sav"), withoutDoor1);
        }
        for (const auto& entry : fs::directory_iterator(directory)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "vanta.cfg" || name == "vanta.bak" || name == "vanta.sav")
                << "left behind: " << name;
        }
    }
}

// What reaches the terminal per update: one write each, the next page only
// where its cells differ from the last (the door numbers and what follows
// from them), a typed character as itself and its colour.
TEST_F(EditorProgram, SendsEachUpdateInOneWriteAndOnlyWhatChanged) {
    std::string longMenu;
    for (int door = 1; door <= 40; ++door)
        longMenu +=
            menuLine("Door number " + std::to_string(door), '1', "D" + std::to_string(door)) +
            "\r\n";
    std::ofstream(directory / "vanta.cfg", std::ios::binary) << longMenu;
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText(" 15- Door number 15")) << terminal.screenText();
    terminal.settle();

    struct Step {
        const char* name;
        std::string keys;
        std::string shown;  // text on the screen once the update has arrived
        std::size_t bytes;
    };
    const Step steps[] = {
        // Rows 8-22 keep their text but the numbers: 15 rows of a move, the
        // changed digits in three colours; then the prompt's answer blanked.
        {"NextPage", "\r", " 30- Door number 30", 517},
        // The echo in the answer's colour, which the prompt does not use.
        {"TypedCharacter", "x", "for More ? x", 6},
        {"SecondCharacter", "y", "for More ? xy", 1},
    };
    for (const Step& step : steps) {
        const std::optional<long> before = terminal.writeCalls();
        ASSERT_TRUE(before.has_value()) << "the write count of the editor cannot be read";
        const std::size_t bytesBefore = terminal.bytesReceived();
        terminal.sendKeys(step.keys);
        ASSERT_TRUE(terminal.waitForText(step.shown)) << step.name << "\n" << terminal.screenText();
        terminal.settle();
        EXPECT_EQ(terminal.writeCalls().value_or(-1) - *before, 1) << step.name;
        EXPECT_EQ(terminal.bytesReceived() - bytesBefore, step.bytes) << step.name;
    }
    terminal.sendKeys("\b\bq\r");
    ASSERT_TRUE(terminal.waitForText("Do you wish to save"));
    terminal.sendKeys("n\r");
    EXPECT_EQ(terminal.waitForExit().value_or(-1), 0);
}

TEST_F(EditorProgram, ATerminalBelow80x24IsRefusedBeforeAnythingIsTouched) {
    PtyTerminal terminal(options(80, 23));
    const auto status = terminal.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_NE(terminal.output().find("80"), std::string::npos) << terminal.output();
    EXPECT_FALSE(fs::exists(directory / "vanta.bak"));
}

}  // namespace
