#pragma once
// One door of the menu: six text fields of code page 437 bytes. In the door
// menu file they stand in fixed columns; in memory each holds what was read or
// typed, and a slot that never held a door has all six empty.

#include <string>

struct DoorRecord {
    std::string description;    // 41 wide; "DELETED" marks a door deleted in this run
    std::string ppePath;        // 23 wide; blanks when the door is not a PPE
    std::string category;       // a digit 1-9, or a blank
    std::string ppeFlag;        // "Y" for a PPE, a blank otherwise ("!" in the file)
    std::string highlightCode;  // "*", "&", "^" or a blank
    std::string shortcut;       // 8 wide, upper case

    friend bool operator==(const DoorRecord&, const DoorRecord&) = default;
};
