#pragma once
// Shows a door's six fields when a test fails, instead of its bytes in memory.

#include <ostream>

#include "menu/door_record.h"

inline void PrintTo(const DoorRecord& door, std::ostream* out) {
    *out << "{\"" << door.description << "\", \"" << door.ppePath << "\", \"" << door.category
         << "\", \"" << door.ppeFlag << "\", \"" << door.highlightCode << "\", \"" << door.shortcut
         << "\"}";
}
