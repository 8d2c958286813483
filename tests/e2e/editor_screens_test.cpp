// Every screen of a session that presses none of the editor's own keys
// (F1, PgUp, PgDn, a door number at the prompt, Esc, Ctrl+L) is the screen
// the editor always showed, cell for cell, at 80x25 and on rows 1-24 at
// 80x24. editor_screens.txt holds a fingerprint of each screen (glyph,
// colours, blink, bold, reverse of every cell, and the cursor), taken from
// the editor as it was before those keys were added. To take it again from
// a given editor: VANTA_RECORD_EDITOR=path/to/vantaed3
// VANTA_RECORD_SCREENS=tests/e2e/editor_screens.txt test_e2e --gtest_filter='EditorScreens.*'

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/door_lines.h"
#include "support/pty_terminal.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kGolden = std::string(VANTA_SOURCE_DIR) + "/tests/e2e/editor_screens.txt";

std::string menuOf(int count) {
    std::string menu;
    for (int door = 1; door <= count; ++door)
        menu += currentLine("Door " + std::to_string(door), door % 3 == 0 ? "C:\\PPE\\D\\" : "",
                            static_cast<char>('0' + door % 10), door % 3 == 0 ? '!' : ' ',
                            door % 4 == 0 ? '*' : ' ', "      D" + std::to_string(door % 10)) +
                "\r\n";
    return menu;
}

// The 64-bit FNV-1a of every cell of the given rows and of the cursor.
std::string fingerprint(const PtyTerminal& terminal, int rows) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&](const std::string& bytes) {
        for (const unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TerminalCell cell = terminal.cellAt(row, column);
            add(cell.glyph);
            add({static_cast<char>(cell.foreground), static_cast<char>(cell.background),
                 static_cast<char>(cell.blink), static_cast<char>(cell.bold),
                 static_cast<char>(cell.reverse)});
        }
    }
    const TerminalCursor cursor = terminal.cursor();
    add({static_cast<char>(cursor.row), static_cast<char>(cursor.column)});
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

struct Session {
    const char* name;
    enum class Start { Menu, NoFile, OlderFile } start;
    std::vector<std::string> inputs;  // each changes the screen
};

const Session kSessions[] = {
    {"Menu", Session::Start::Menu, {"\r",    "xyz\r",    "D\r",
                                    "2.5\r", "A\r",      "Operation Overkill\r",
                                    "4\r",   "y\r",      "C:\\PPE\\OVK\r",
                                    "*\r",   "ovkill\r", "\r",
                                    "I\r",   "3\r",      "Inserted\r",
                                    "2\r",   "n\r",      "&\r",
                                    "ins\r", "\r",       "C\r",
                                    "5\r",   "\r",       "7\r",
                                    "n\r",   "^\r",      "chg\r",
                                    "\r",    "a,b\r",    "\r",
                                    "Q\r"}},
    {"NoFile", Session::Start::NoFile, {" ", "\r", "q\r"}},
    {"OlderFile", Session::Start::OlderFile, {}},
};

struct Screens {
    std::vector<std::string> keys;  // "session step"
    std::map<std::string, std::string> prints;
};

// The fingerprints of each session's screens, run at the given size.
Screens screensOf(const std::string& editor, int rows) {
    Screens screens;
    for (const Session& session : kSessions) {
        ScratchDir scratch{ScratchDir::Access::Owner, ScratchDir::Place::Elsewhere};
        if (session.start == Session::Start::Menu) {
            scratch::writeFile(scratch.path() / "vanta.cfg", menuOf(20));
        } else if (session.start == Session::Start::OlderFile) {
            scratch::writeFile(scratch.path() / "vanta.cfg",
                               pad("An older door", 41) + ",5, ,*,  OLDER\r\n");
        }
        PtyOptions options;
        options.argv = {editor};
        options.workingDirectory = scratch.path().string();
        options.rows = rows;
        PtyTerminal terminal(options);
        EXPECT_TRUE(terminal.waitUntil([&] { return terminal.cursor().row > 1; }));
        terminal.settle(PtyTerminal::Timeout{150});
        for (std::size_t step = 0; step <= session.inputs.size(); ++step) {
            const std::string key = std::string(session.name) + " " + std::to_string(step);
            screens.keys.push_back(key);
            // At 80x25 both: the screen, and rows 1-24 as 80x24 must show them.
            screens.prints[key] = fingerprint(terminal, rows);
            if (rows == 25) screens.prints[key] += " " + fingerprint(terminal, 24);
            if (step == session.inputs.size()) break;
            const std::string before = terminal.screenText();
            terminal.sendKeys(session.inputs[step]);
            EXPECT_TRUE(terminal.waitUntil([&] { return terminal.screenText() != before; }))
                << key << "\n"
                << terminal.screenText();
            terminal.settle(PtyTerminal::Timeout{150});
        }
    }
    return screens;
}

TEST(EditorScreens, AreTheScreensTheEditorAlwaysShowedAt80x25And80x24) {
    if (const char* recorded = std::getenv("VANTA_RECORD_SCREENS")) {
        const char* editor = std::getenv("VANTA_RECORD_EDITOR");
        ASSERT_NE(editor, nullptr) << "VANTA_RECORD_EDITOR names the editor to record";
        std::ofstream out(recorded);
        const Screens screens = screensOf(editor, 25);
        for (const std::string& key : screens.keys)
            out << key << " " << screens.prints.at(key) << "\n";
        GTEST_SKIP() << "recorded " << recorded;
    }
    std::ifstream golden(kGolden);
    ASSERT_TRUE(golden) << kGolden;
    std::map<std::string, std::string> expected;
    std::string session, step, print25, print24;
    while (golden >> session >> step >> print25 >> print24) {
        expected["25 " + session + " " + step] = print25;
        expected["24 " + session + " " + step] = print24;
    }
    ASSERT_FALSE(expected.empty());
    std::size_t compared = 0;
    for (const int size : {25, 24}) {
        const Screens screens = screensOf(std::string(VANTA_BUILD_DIR) + "/vantaed3", size);
        for (const std::string& key : screens.keys) {
            const std::string full = std::to_string(size) + " " + key;
            ASSERT_TRUE(expected.count(full)) << full;
            EXPECT_EQ(screens.prints.at(key).substr(0, expected[full].size()), expected[full])
                << "80x" << full;
            ++compared;
        }
    }
    EXPECT_EQ(compared, expected.size());
}

}  // namespace
