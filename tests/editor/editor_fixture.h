#pragma once
// Runs the real editor against the cell screen with a scripted keyboard, in a
// scratch directory that is the current directory while a test runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/dos_files.h"
#include "editor/editor_context.h"
#include "editor/editor_run.h"
#include "menu/door_table.h"
#include "screen/console.h"
#include "screen/line_input.h"
#include "support/screen_picture.h"
#include "support/scripted_display.h"

namespace editor_test {

namespace fs = std::filesystem;

// A current-generation line of the door menu file: 80 characters.
std::string menuLine(const std::string& description, const std::string& path = "",
                     char category = ' ', char flag = ' ', char highlight = ' ',
                     const std::string& shortcut = "");

// A file of `count` doors named "Door 1" ... with CR LF line ends.
std::string menuOf(int count);

std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, const std::string& bytes);
std::vector<std::string> fileLines(const fs::path& path);

struct EditorRun : ::testing::Test {
    fs::path previous = fs::current_path();
    fs::path directory;
    ScriptedDisplay display;
    Screen screen;
    Console console{screen, &display};
    LineInput input{console};
    DoorTable doors;
    ListCounters list;
    EditorContext editor{screen, console, input, doors, list};

    void SetUp() override;
    void TearDown() override;

    // Runs the editor until it ends; the script must end it.
    int run();
    // Runs the list view alone on the doors in the table, until the script runs out.
    void listUntilScriptEnds();

    std::string row(int n) const { return screen.rowText(n); }
    std::string text(int r, int first, int last) const { return screen.text(r, first, last); }
    std::uint8_t attribute(int r, int c) const { return screen.at(r, c).attribute; }
};

}  // namespace editor_test
