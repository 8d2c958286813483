#include "editor/save_warnings.h"

#include <string_view>

#include "menu/door_line.h"

namespace {

constexpr std::size_t kDoorsNamed = 3;
constexpr int kWarningColumn = 5;  // under the save question's first letter

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<std::string> leftOutWarnings(const DoorTable& doors) {
    std::vector<std::string> lines;
    int more = 0;
    for (int n = 1; n <= doors.count(); ++n) {
        const DoorRecord& door = doors.door(n);
        // The mark stands alone in the description: the operator deleted the door.
        if (!isDeletedDoor(door) || std::string_view(door.description) == kDeletedMark) continue;
        if (lines.size() == kDoorsNamed) {
            ++more;
            continue;
        }
        lines.push_back("Door " + std::to_string(n) + " " +
                        std::string(withoutTrailingBlanks(door.description)) +
                        " will be left out: its name contains \"deleted\"");
    }
    if (more > 0) lines.push_back("and " + std::to_string(more) + " more");
    return lines;
}

void showLeftOutDoors(EditorContext& editor, int questionRow) {
    const std::vector<std::string> lines = leftOutWarnings(editor.doors);
    if (lines.empty()) return;
    // A long description runs on into the next row; the last line ends just
    // above the question.
    const auto rowsOf = [](const std::string& line) {
        return static_cast<int>((kWarningColumn - 1 + line.size() + kScreenColumns - 1) /
                                kScreenColumns);
    };
    int rows = 0;
    for (const std::string& line : lines) rows += rowsOf(line);
    Console& console = editor.console;
    console.setColors(cga::kYellow, cga::kBlack);
    int row = questionRow - rows;
    for (const std::string& line : lines) {
        console.setCursor(row, kWarningColumn);
        // Every byte as a character: a description's control bytes do not act.
        for (const char c : line) console.writeCharacter(static_cast<std::uint8_t>(c));
        row += rowsOf(line);
    }
}
