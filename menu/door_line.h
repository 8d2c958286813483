#pragma once
// The columns of one line of the door menu file, in both generations.

#include <cstddef>
#include <string>
#include <string_view>

#include "menu/door_record.h"

inline constexpr std::size_t kCurrentLineLength = 80;  // with a PPE path
inline constexpr std::size_t kOlderLineLength = 56;    // without one

// A door from a line of the current generation; a short line gives what its
// columns hold, and only the description is padded.
DoorRecord doorFromCurrentLine(std::string_view line);

// A door from a line of the older generation; its PPE path stays empty.
DoorRecord doorFromOlderLine(std::string_view line);

// The line written for a door, without its line end.
std::string currentLineFromDoor(const DoorRecord& door);

// True when the door is left out of a saved file: its description contains
// kDeletedMark in any letter case, so a description such as "Undeleted
// doors" is left out too and no saved line ever holds the mark.
bool isDeletedDoor(const DoorRecord& door);

// "*", "&" and "^" are the three highlight colours, a blank is none.
bool isHighlightCode(std::string_view code);
