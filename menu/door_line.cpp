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

// The description's columns padded with blanks to their width. A door's
// fields are built in place, each in one allocation at most: a menu is
// read in 500 of them.
std::string paddedDescription(std::string_view line) {
    const std::string_view text = columns(line, 1, kDescriptionWidth);
    std::string description(kDescriptionWidth, ' ');
    text.copy(description.data(), text.size());
    return description;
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
    return DoorRecord{
        .description = paddedDescription(line),
        .ppePath = std::string(columns(line, kPpePathColumn, kPpePathWidth)),
        .category = std::string(columns(line, kCategoryColumn, kCategoryWidth)),
        .ppeFlag = flagFromFile(columns(line, kPpeFlagColumn, kCategoryWidth)),
        .highlightCode = std::string(isHighlightCode(code) ? code : std::string_view(" ")),
        .shortcut = upperCase(columns(line, kShortcutColumn, kShortcutWidth)),
    };
}

DoorRecord doorFromOlderLine(std::string_view line) {
    return DoorRecord{
        .description = paddedDescription(line),
        .ppePath = {},
        .category = std::string(columns(line, kOlderCategoryColumn, kCategoryWidth)),
        .ppeFlag = flagFromFile(columns(line, kOlderPpeFlagColumn, kCategoryWidth)),
        .highlightCode = std::string(columns(line, kOlderHighlightColumn, kCategoryWidth)),
        .shortcut = upperCase(columns(line, kOlderShortcutColumn, kShortcutWidth)),
    };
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
