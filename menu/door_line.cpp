#include "menu/door_line.h"

#include "dos/text_case.h"

namespace {

inline constexpr std::size_t kDescriptionWidth = 41;

// The characters of columns first to first + width - 1 (counted from 1) that
// the line holds, possibly none.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    if (first > line.size()) return {};
    return line.substr(first - 1, width);
}

std::string flagFromFile(std::string_view column) {
    return column == "!" ? std::string("Y") : std::string(column);
}

}  // namespace

bool isHighlightCode(std::string_view code) {
    return code == "*" || code == "&" || code == "^" || code == " ";
}

bool isCategory(std::string_view category) {
    return category == " " || (category.size() == 1 && category[0] >= '1' && category[0] <= '9');
}

DoorRecord doorFromCurrentLine(std::string_view line) {
    DoorRecord door;
    const FieldColumns& at = kCurrentColumns;
    door.description =
        fitToWidth(columns(line, at.description, kDescriptionWidth), kDescriptionWidth);
    door.ppePath = columns(line, at.ppePath, 23);
    door.category = columns(line, at.category, 1);
    door.ppeFlag = flagFromFile(columns(line, at.ppeFlag, 1));
    const std::string_view code = columns(line, at.highlightCode, 1);
    door.highlightCode = isHighlightCode(code) ? std::string(code) : std::string(" ");
    door.shortcut = upperCase(columns(line, at.shortcut, 8));
    return door;
}

DoorRecord doorFromOlderLine(std::string_view line) {
    DoorRecord door;
    const FieldColumns& at = kOlderColumns;
    door.description =
        fitToWidth(columns(line, at.description, kDescriptionWidth), kDescriptionWidth);
    door.category = columns(line, at.category, 1);
    door.ppeFlag = flagFromFile(columns(line, at.ppeFlag, 1));
    door.highlightCode = columns(line, at.highlightCode, 1);
    door.shortcut = upperCase(columns(line, at.shortcut, 8));
    return door;
}

std::string currentLineFromDoor(const DoorRecord& door) {
    std::string category = trimBlanks(door.category);
    if (category.empty()) category = " ";
    std::string line;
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
    line += isHighlightCode(door.highlightCode) ? door.highlightCode : std::string(" ");
    line += ',';
    line += door.shortcut;
    return line;
}

bool isDeletedDoor(const DoorRecord& door) {
    return upperCase(door.description).find("DELETED") != std::string::npos;
}
