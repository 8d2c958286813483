#pragma once
// The columns of one line of the door menu file, in both generations.

#include <cstddef>
#include <string>
#include <string_view>

#include "menu/door_record.h"

inline constexpr std::size_t kCurrentLineLength = 80;  // with a PPE path
inline constexpr std::size_t kOlderLineLength = 56;    // without one

// Where each field begins in a line, counted from 1; a comma stands in the
// column before each field but the description. The older generation has no
// PPE path (0).
struct FieldColumns {
    std::size_t description, ppePath, category, ppeFlag, highlightCode, shortcut;
};
inline constexpr FieldColumns kCurrentColumns{1, 43, 67, 69, 71, 73};
inline constexpr FieldColumns kOlderColumns{1, 0, 43, 45, 47, 49};

// A door from a line of the current generation; a short line gives what its
// columns hold, and only the description is padded.
DoorRecord doorFromCurrentLine(std::string_view line);

// A door from a line of the older generation; its PPE path stays empty.
DoorRecord doorFromOlderLine(std::string_view line);

// The line written for a door, without its line end.
std::string currentLineFromDoor(const DoorRecord& door);

// True when the door is left out of a saved file: its description contains
// "DELETED" in any letter case.
bool isDeletedDoor(const DoorRecord& door);

// "*", "&" and "^" are the three highlight colours, a blank is none.
bool isHighlightCode(std::string_view code);

// A category is a digit 1-9, or a blank for none.
bool isCategory(std::string_view category);
