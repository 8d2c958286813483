#pragma once
// The columns of one line of the door menu file, in both generations.

#include <cstddef>
#include <string>
#include <string_view>

#include "menu/door_record.h"

inline constexpr std::size_t kCurrentLineLength = 80;  // with a PPE path
inline constexpr std::size_t kOlderLineLength = 56;    // without one

// The fields stand in the line's columns in the record's order, each followed
// by a comma: a field's first column is two past the previous field's last.
constexpr std::size_t nextField(std::size_t first, std::size_t width) {
    return first + width + 1;
}

// The current generation: description, PPE path, category, PPE flag,
// highlight code, shortcut.
inline constexpr std::size_t kPpePathColumn = nextField(1, kDescriptionWidth);
inline constexpr std::size_t kCategoryColumn = nextField(kPpePathColumn, kPpePathWidth);
inline constexpr std::size_t kPpeFlagColumn = nextField(kCategoryColumn, kCategoryWidth);
inline constexpr std::size_t kHighlightColumn = nextField(kPpeFlagColumn, kCategoryWidth);
inline constexpr std::size_t kShortcutColumn = nextField(kHighlightColumn, kCategoryWidth);
static_assert(kShortcutColumn + kShortcutWidth - 1 == kCurrentLineLength);

// The older generation has no PPE path.
inline constexpr std::size_t kOlderCategoryColumn = nextField(1, kDescriptionWidth);
inline constexpr std::size_t kOlderPpeFlagColumn = nextField(kOlderCategoryColumn, kCategoryWidth);
inline constexpr std::size_t kOlderHighlightColumn = nextField(kOlderPpeFlagColumn, kCategoryWidth);
inline constexpr std::size_t kOlderShortcutColumn =
    nextField(kOlderHighlightColumn, kCategoryWidth);
static_assert(kOlderShortcutColumn + kShortcutWidth - 1 == kOlderLineLength);

// A door from a line of the current generation; a short line gives what its
// columns hold, and only the description is padded.
DoorRecord doorFromCurrentLine(std::string_view line);

// A door from a line of the older generation; its PPE path stays empty.
DoorRecord doorFromOlderLine(std::string_view line);

// True for a byte that the readers of the file take for the end of a line (a
// carriage return, or a line feed before one) or of the file (Ctrl-Z), or
// drop (NUL). A line read from a file can hold a line feed, and a carriage
// return right after one; set in another column such a byte would split the
// door in two or cut the menu short.
bool breaksLines(char byte);

// The line written for a door, without its line end. A byte that breaks lines
// is written as a blank, so that a saved or converted file holds as many
// doors as the table and every line keeps its columns.
std::string currentLineFromDoor(const DoorRecord& door);

// True when the door is left out of a saved file: its description contains
// kDeletedMark in any letter case, so a description such as "Undeleted
// doors" is left out too and no saved line ever holds the mark.
bool isDeletedDoor(const DoorRecord& door);

// "*", "&" and "^" are the three highlight colours, a blank is none.
bool isHighlightCode(std::string_view code);

// A category is a digit 1-9, or a blank for none.
bool isCategory(std::string_view category);
