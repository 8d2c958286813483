/*
 * Turns one line of the door menu into a DoorRecord and a record back into a line. The two readers
 * cut fixed columns through doorFromColumns and differ in the column positions, the PPE path and
 * the treatment of an unknown highlight code. Writing knows only the current layout. The PPE flag
 * changes form on the way: "!" in the file is "Y" in the record.
 */
#include "menu/door_line.h"

#include <algorithm>

#include "dos/text_case.h"

namespace {

// The characters of columns first to first + width - 1 (counted from 1) that
// the line holds, possibly none.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    // This test also keeps the subtraction below from wrapping around. For a line of 50
    // characters, first 48 and width 5, the result is the 3 characters from 48 to 50.
    if (first > line.size()) return {};
    return {line.data() + first - 1, std::min(width, line.size() - (first - 1))};
}

// Only "!" is translated. Other values stay in the record as read, and currentLineFromDoor writes
// a blank for those that are not "Y" in either case.
std::string_view flagFromFile(std::string_view column) {
    return column == "!" ? std::string_view("Y") : column;
}

// The fields every generation has. A door is built in place, without a text
// of its own on the way: a menu is read in 500 of them.
DoorRecord doorFromColumns(std::string_view line, std::size_t categoryColumn,
                           std::size_t ppeFlagColumn, std::string_view highlightCode,
                           std::size_t shortcutColumn) {
    DoorRecord door;
    door.description.assignPadded(columns(line, 1, kDescriptionWidth));
    door.category = columns(line, categoryColumn, kCategoryWidth);
    door.ppeFlag = flagFromFile(columns(line, ppeFlagColumn, kCategoryWidth));
    door.highlightCode = highlightCode;
    door.shortcut = columns(line, shortcutColumn, kShortcutWidth);
    upperCaseInPlace(door.shortcut.data(), door.shortcut.size());
    return door;
}

}  // namespace

bool isHighlightCode(std::string_view code) {
    return code == "*" || code == "&" || code == "^" || code == " ";
}

bool isCategory(std::string_view category) {
    return category == " " || (category.size() == 1 && category[0] >= '1' && category[0] <= '9');
}

DoorRecord doorFromCurrentLine(std::string_view line) {
    const std::string_view code = columns(line, kHighlightColumn, kCategoryWidth);
    // An unknown code becomes a blank already on reading; doorFromOlderLine keeps it, and it turns
    // blank when the line is written.
    DoorRecord door =
        doorFromColumns(line, kCategoryColumn, kPpeFlagColumn,
                        isHighlightCode(code) ? code : std::string_view(" "), kShortcutColumn);
    door.ppePath = columns(line, kPpePathColumn, kPpePathWidth);
    return door;
}

DoorRecord doorFromOlderLine(std::string_view line) {
    return doorFromColumns(line, kOlderCategoryColumn, kOlderPpeFlagColumn,
                           columns(line, kOlderHighlightColumn, kCategoryWidth),
                           kOlderShortcutColumn);
}

bool breaksLines(char byte) {
    return byte == '\r' || byte == '\n' || byte == '\x1A' || byte == '\0';
}

std::string currentLineFromDoor(const DoorRecord& door) {
    // The category's one column holds a blank when there is none.
    const std::string_view category = door.category.empty() ? " " : door.category.view();
    std::string line;
    // The 8 covers the five commas, the flag and the highlight code, with one byte to spare.
    line.reserve(door.description.size() + door.ppePath.size() + category.size() +
                 door.shortcut.size() + 8);
    line += door.description;
    line += ',';
    line += door.ppePath;
    line += ',';
    line += category;
    line += ',';
    line += upperCase(door.ppeFlag) == "Y" ? '!' : ' ';
    line += ',';
    line += isHighlightCode(door.highlightCode) ? door.highlightCode.view() : std::string_view(" ");
    line += ',';
    line += door.shortcut;
    // Runs over the finished line so that one pass covers every field; swapping byte for byte
    // leaves the length as it was.
    std::replace_if(line.begin(), line.end(), breaksLines, ' ');
    return line;
}

bool isDeletedDoor(const DoorRecord& door) {
    // The description is raised to capitals before the search, so kDeletedMark must itself be in
    // capitals to be found.
    return upperCase(door.description).find(kDeletedMark) != std::string::npos;
}
