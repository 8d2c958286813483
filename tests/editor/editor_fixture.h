#pragma once
// Runs the real editor against the cell screen with a scripted keyboard, in a
// scratch directory that is the current directory while a test runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dos/dos_files.h"
#include "editor/editor_context.h"
#include "editor/editor_run.h"
#include "menu/door_table.h"
#include "screen/console.h"
#include "screen/line_input.h"
#include "support/door_lines.h"
#include "support/door_record_print.h"
#include "support/scratch_dir.h"
#include "support/screen_picture.h"
#include "support/scripted_display.h"

namespace editor_test {

namespace fs = std::filesystem;

// A file of `count` doors named "Door 1" ... with CR LF line ends.
std::string menuOf(int count);

using scratch::readFile;
using scratch::writeFile;
std::vector<std::string> fileLines(const fs::path& path);

struct EditorRun : ::testing::Test {
    ScratchDir scratch;
    const fs::path directory = scratch.path();
    ScriptedDisplay display;
    Screen screen;
    Console console{screen, &display};
    LineInput input{console};
    DoorTable doors;
    ListCounters list;
    EditorContext editor{screen, console, input, doors, list};

    // Runs the editor until it ends; the script must end it.
    int run();
    // Runs a part of the editor until it returns or the script runs out, to
    // look at the screen midway; true when the script ran out.
    bool untilScriptEnds(const std::function<void(EditorContext&)>& part);
    // Runs the list view alone on the doors in the table, until the script runs out.
    void listUntilScriptEnds();

    std::string row(int n) const { return screen.rowText(n); }
    std::string text(int r, int first, int last) const { return screen.text(r, first, last); }
    std::uint8_t attribute(int r, int c) const { return screen.at(r, c).attribute; }
};

}  // namespace editor_test
