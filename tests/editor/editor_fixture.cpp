#include "editor_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "editor/list_view.h"
#include "dos/text_case.h"

namespace editor_test {

std::string menuLine(const std::string& description, const std::string& path, char category,
                     char flag, char highlight, const std::string& shortcut) {
    return fitToWidth(description, 41) + "," + fitToWidth(path, 23) + "," + category + "," + flag +
           "," + highlight + "," + fitToWidth(shortcut, 8);
}

std::string menuOf(int count) {
    std::string out;
    for (int n = 1; n <= count; ++n) {
        out += menuLine("Door " + std::to_string(n), "", '1', ' ', ' ', "D" + std::to_string(n)) +
               "\r\n";
    }
    return out;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> fileLines(const fs::path& path) {
    std::vector<std::string> lines;
    const std::string bytes = readFile(path);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void EditorRun::SetUp() {
    char pattern[] = "/tmp/vanta-editor-XXXXXX";
    directory = ::mkdtemp(pattern);
    fs::current_path(directory);
    dos::forgetListings();
}

void EditorRun::TearDown() {
    fs::current_path(previous);
    fs::remove_all(directory);
    dos::forgetListings();
}

int EditorRun::run() {
    return runEditor(editor);
}

void EditorRun::listUntilScriptEnds() {
    try {
        runListView(editor);
    } catch (const ScriptEnded&) {
    }
}

}  // namespace editor_test
