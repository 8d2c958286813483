#pragma once
// The bulletin generator's table: one row per door of the door menu, numbered
// from 1 like the menu's lines, holding what the bulletin shows of the door.

#include <array>
#include <cstddef>
#include <string>

#include "menu/door_menu_format.h"

struct BulletinRow {
    std::string name;         // the first kDescriptionWidth characters of its menu line
    std::string lastUsed;     // empty, or 5 blanks and up to 8 date characters
    std::string timesOpened;  // empty, or 5 blanks and the count right-aligned in 8
};

struct BulletinTable {
    std::array<BulletinRow, kMaxDoors> rows{};
    int doorCount = 0;

    // Door n, 1 to kMaxDoors.
    BulletinRow& row(int door) { return rows[static_cast<std::size_t>(door - 1)]; }
    const BulletinRow& row(int door) const { return rows[static_cast<std::size_t>(door - 1)]; }
};
