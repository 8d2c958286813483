// A hang-up or a shutdown of a running editor: a changed session is kept in
// vanta.sav, an unchanged one leaves nothing, and a save that completed
// before the signal was seen is told as a save.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/door_lines.h"
#include "support/pty_terminal.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using scratch::readFile;

std::string doorLine(const std::string& description) {
    return currentLine(description) + "\r\n";
}

struct EditorSignals : ::testing::Test {
    ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
    const fs::path directory = scratch.path();
    const std::string menu = doorLine("Dragonmoor") + doorLine("Usurper") + doorLine("Trade Wars");
    const std::string withoutDoor1 = doorLine("Usurper") + doorLine("Trade Wars");

    void SetUp() override { std::ofstream(directory / "vanta.cfg", std::ios::binary) << menu; }

    PtyOptions options() const {
        PtyOptions o;
        o.argv = {std::string(VANTA_BUILD_DIR) + "/vantaed3"};
        o.workingDirectory = directory.string();
        o.rows = 24;
        return o;
    }

    // The change every session here makes: door 1 deleted at the command prompt.
    static bool deleteDoor1(PtyTerminal& terminal) {
        if (!terminal.waitForText("for More ?")) return false;
        terminal.sendKeys("D\r1\r");
        return terminal.waitForText("  1- DELETED");
    }
};

TEST_F(EditorSignals, ASessionWithoutChangesLeavesNothing) {
    for (const int signalNumber : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(strsignal(signalNumber));
        PtyTerminal terminal(options());
        ASSERT_TRUE(terminal.waitForText("for More ?")) << terminal.screenText();
        terminal.sendSignal(signalNumber);
        EXPECT_EQ(terminal.waitForExit().value_or(-1), 128 + signalNumber);
        EXPECT_TRUE(terminal.waitForTextAt(1, 1,
                                           std::string("vantaed3: ended by SIG") +
                                               sigabbrev_np(signalNumber) +
                                               "; vanta.cfg not changed"))
            << terminal.screenText();
        EXPECT_FALSE(fs::exists(directory / "vanta.sav"));
        EXPECT_EQ(readFile(directory / "vanta.cfg"), menu);
    }
}

// The terminal closed under the editor (a window closed, an SSH connection
// dropped): a hang-up, with the changed doors kept.
TEST_F(EditorSignals, AClosedTerminalKeepsTheChangedDoors) {
    PtyTerminal terminal(options());
    ASSERT_TRUE(deleteDoor1(terminal)) << terminal.screenText();
    terminal.hangUp();
    EXPECT_EQ(terminal.waitForExit().value_or(-1), 128 + SIGHUP);
    EXPECT_EQ(readFile(directory / "vanta.cfg"), menu);
    EXPECT_EQ(readFile(directory / "vanta.sav"), withoutDoor1);
}

// A vanta.sav that waits to be taken is told at the end of the next session.
TEST_F(EditorSignals, TheNextSessionTellsOfTheKeptDoors) {
    {
        PtyTerminal terminal(options());
        ASSERT_TRUE(deleteDoor1(terminal)) << terminal.screenText();
        terminal.sendSignal(SIGHUP);
        ASSERT_EQ(terminal.waitForExit().value_or(-1), 128 + SIGHUP);
        ASSERT_EQ(readFile(directory / "vanta.sav"), withoutDoor1);
    }
    PtyTerminal terminal(options());
    ASSERT_TRUE(terminal.waitForText("for More ?"));
    terminal.sendKeys("q\rn\r");
    ASSERT_EQ(terminal.waitForExit().value_or(-1), 0);
    // One line, longer than a row.
    const std::string shown = terminal.rowText(1) + terminal.rowText(2);
    EXPECT_EQ(shown.find("vantaed3: vanta.cfg not changed; vanta.sav of 20"), 0u) << shown;
    EXPECT_NE(shown.find("holds the doors of an interrupted session"), std::string::npos) << shown;
    EXPECT_EQ(readFile(directory / "vanta.sav"), withoutDoor1);
}

// The signal comes with the answer to the save question: either the save
// completed before the signal was seen (status 0, vanta.cfg saved, nothing
// in vanta.sav), or the signal came first (its status, vanta.cfg as it was,
// the doors in vanta.sav). Never a saved file with a status that says not.
TEST_F(EditorSignals, ASignalDuringTheSaveTellsTheTruth) {
    int saved = 0;
    int kept = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int signalNumber = round % 2 == 0 ? SIGHUP : SIGTERM;
        std::ofstream(directory / "vanta.cfg", std::ios::binary | std::ios::trunc) << menu;
        fs::remove(directory / "vanta.sav");
        PtyTerminal terminal(options());
        ASSERT_TRUE(deleteDoor1(terminal)) << terminal.screenText();
        terminal.sendKeys("q\r");
        ASSERT_TRUE(terminal.waitForText("Do you wish to save"));
        terminal.sendKeys("\r");
        terminal.sendSignal(signalNumber);
        const auto status = terminal.waitForExit();
        ASSERT_TRUE(status.has_value());
        if (*status == 0) {
            ++saved;
            EXPECT_EQ(readFile(directory / "vanta.cfg"), withoutDoor1);
            EXPECT_FALSE(fs::exists(directory / "vanta.sav"));
        } else {
            ++kept;
            EXPECT_EQ(*status, 128 + signalNumber);
            EXPECT_EQ(readFile(directory / "vanta.cfg"), menu);
            EXPECT_EQ(readFile(directory / "vanta.sav"), withoutDoor1);
        }
    }
    std::printf("saved before the signal: %d, kept in vanta.sav: %d\n", saved, kept);
}

}  // namespace
