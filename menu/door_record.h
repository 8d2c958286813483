#pragma once
// One door of the menu: six text fields of code page 437 bytes. In the door
// menu file they stand in fixed columns; in memory each holds what was read or
// typed, at most its columns' width, and a slot that never held a door has all
// six empty.

#include <cstddef>

#include "menu/door_menu_format.h"
#include "menu/fixed_text.h"

// The widths of the fields in the file; the description's is kDescriptionWidth.
inline constexpr std::size_t kPpePathWidth = 23;
inline constexpr std::size_t kCategoryWidth = 1;  // also the PPE flag and the highlight code
inline constexpr std::size_t kShortcutWidth = 8;

// The description a door is given when the operator deletes it; the door
// keeps its place in the table until the table is saved.
inline constexpr char kDeletedMark[] = "DELETED";

struct DoorRecord {
    // Full width, or kDeletedMark for a door deleted in this run.
    FixedText<kDescriptionWidth> description;
    FixedText<kPpePathWidth> ppePath;         // full width; blanks when the door is not a PPE
    FixedText<kCategoryWidth> category;       // a digit 1-9, or a blank
    FixedText<kCategoryWidth> ppeFlag;        // "Y" for a PPE, a blank otherwise ("!" in the file)
    FixedText<kCategoryWidth> highlightCode;  // "*", "&", "^" or a blank
    FixedText<kShortcutWidth> shortcut;       // full width, upper case

    friend bool operator==(const DoorRecord&, const DoorRecord&) = default;
};
