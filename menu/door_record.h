#pragma once
// One door of the menu: six text fields of code page 437 bytes. In the door
// menu file they stand in fixed columns; in memory each holds what was read or
// typed, and a slot that never held a door has all six empty.

#include <cstddef>
#include <string>

#include "menu/door_menu_format.h"

// The widths of the fields in the file; the description's is kDescriptionWidth.
inline constexpr std::size_t kPpePathWidth = 23;
inline constexpr std::size_t kCategoryWidth = 1;  // also the PPE flag and the highlight code
inline constexpr std::size_t kShortcutWidth = 8;

// The description a door is given when the operator deletes it; the door
// keeps its place in the table until the table is saved.
inline constexpr char kDeletedMark[] = "DELETED";

struct DoorRecord {
    std::string description;  // kDescriptionWidth wide; kDeletedMark for a door deleted in this run
    std::string ppePath;      // kPpePathWidth wide; blanks when the door is not a PPE
    std::string category;     // a digit 1-9, or a blank
    std::string ppeFlag;      // "Y" for a PPE, a blank otherwise ("!" in the file)
    std::string highlightCode;  // "*", "&", "^" or a blank
    std::string shortcut;       // kShortcutWidth wide, upper case

    friend bool operator==(const DoorRecord&, const DoorRecord&) = default;
};
