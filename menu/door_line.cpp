#include "menu/door_line.h"

#include "dos/text_case.h"

namespace {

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
    door.description = fitToWidth(columns(line, 1, kDescriptionWidth), kDescriptionWidth);
    door.ppePath = columns(line, kPpePathColumn, kPpePathWidth);
    door.category = columns(line, kCategoryColumn, kCategoryWidth);
    door.ppeFlag = flagFromFile(columns(line, kPpeFlagColumn, kCategoryWidth));
    const std::string_view code = columns(line, kHighlightColumn, kCategoryWidth);
    door.highlightCode = isHighlightCode(code) ? std::string(code) : std::string(" ");
    door.shortcut = upperCase(columns(line, kShortcutColumn, kShortcutWidth));
    return door;
}

DoorRecord doorFromOlderLine(std::string_view line) {
    DoorRecord door;
    door.description = fitToWidth(columns(line, 1, kDescriptionWidth), kDescriptionWidth);
    door.category = columns(line, kOlderCategoryColumn, kCategoryWidth);
    door.ppeFlag = flagFromFile(columns(line, kOlderPpeFlagColumn, kCategoryWidth));
    door.highlightCode = columns(line, kOlderHighlightColumn, kCategoryWidth);
    door.shortcut = upperCase(columns(line, kOlderShortcutColumn, kShortcutWidth));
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
    return upperCase(door.description).find(kDeletedMark) != std::string::npos;
}
