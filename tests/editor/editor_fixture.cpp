/*
 * Builds menu files, splits them back into lines, and runs the editor or a part of it until it
 * returns or the scripted keys run out.
 */
#include "editor_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "dos/text_case.h"
#include "editor/list_view.h"

namespace editor_test {

std::string menuOf(int count) {
    std::string out;
    for (int n = 1; n <= count; ++n) {
        out +=
            currentLine("Door " + std::to_string(n), "", '1', ' ', ' ', "D" + std::to_string(n)) +
            "\r\n";
    }
    return out;
}

std::vector<std::string> fileLines(const fs::path& path) {
    std::vector<std::string> lines;
    const std::string bytes = readFile(path);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        // A last line without CR LF still counts, while a final CR LF adds no empty line.
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

int EditorRun::run() {
    return runEditor(editor);
}

bool EditorRun::untilScriptEnds(const std::function<void(EditorContext&)>& part) {
    try {
        // Only ScriptEnded is caught, so other exceptions, such as ProgramEnded from the break
        // key, reach the test.
        part(editor);
    } catch (const ScriptEnded&) {
        return true;
    }
    return false;
}

void EditorRun::listUntilScriptEnds() {
    untilScriptEnds(runListView);
}

}  // namespace editor_test
