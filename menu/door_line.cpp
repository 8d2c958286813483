#include "menu/door_line.h"

#include "dos/text_case.h"

namespace {

// The fields stand in the line's columns in the record's order, each followed
// by a comma: a field's first column is two past the previous field's last.
constexpr std::size_t nextField(std::size_t first, std::size_t width) {
    return first + width + 1;
}

// The current generation: description, PPE path, category, PPE flag,
// highlight code, shortcut.
constexpr std::size_t kPpePathColumn = nextField(1, kDescriptionWidth);
constexpr std::size_t kCategoryColumn = nextField(kPpePathColumn, kPpePathWidth);
constexpr std::size_t kPpeFlagColumn = nextField(kCategoryColumn, kCategoryWidth);
constexpr std::size_t kHighlightColumn = nextField(kPpeFlagColumn, kCategoryWidth);
constexpr std::size_t kShortcutColumn = nextField(kHighlightColumn, kCategoryWidth);
static_assert(kShortcutColumn + kShortcutWidth - 1 == kCurrentLineLength);

// The older generation has no PPE path.
constexpr std::size_t kOlderCategoryColumn = nextField(1, kDescriptionWidth);
constexpr std::size_t kOlderPpeFlagColumn = nextField(kOlderCategoryColumn, kCategoryWidth);
constexpr std::size_t kOlderHighlightColumn = nextField(kOlderPpeFlagColumn, kCategoryWidth);
constexpr std::size_t kOlderShortcutColumn = nextField(kOlderHighlightColumn, kCategoryWidth);
static_assert(kOlderShortcutColumn + kShortcutWidth - 1 == kOlderLineLength);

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
