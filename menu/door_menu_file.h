#pragma once
// The door menu file in the current directory: one line per door, line n is
// door n. The current generation has 80-character lines with a PPE path, the
// older one 56-character lines without. The name is matched without regard to
// case, so VANTA.CFG or Vanta.cfg is the same file; a new one is vanta.cfg.

#include <cstdint>
#include <string>

#include "dos/dos_error.h"
#include "menu/door_menu_format.h"
#include "menu/door_table.h"

inline constexpr char kBackupFile[] = "vanta.bak";

struct MenuFileStatus {
    std::int16_t error = 0;  // 0, a DOS error number, or dos::kTooManyDoors
    std::string reason;      // for the sysop, e.g. "Cannot write vanta.cfg: Disk full"
    bool ok() const { return error == 0; }
};

// True when the first line is exactly 80 characters long. A file that holds
// no line at all is an empty menu of the current generation; a file that
// cannot be read is left for loadDoorMenu to report.
bool isCurrentGeneration();

// Reads every line by the current columns; the count becomes the number of
// lines. On failure the table is unchanged.
MenuFileStatus loadDoorMenu(DoorTable& table);

// Reads every line by the older columns and rewrites the file in the current
// generation, every PPE path blank. On failure the table and the file are
// unchanged.
MenuFileStatus convertOlderDoorMenu(DoorTable& table);

// Replaces the file with doors 1 to count, leaving out deleted ones. On
// failure the old file is unchanged.
MenuFileStatus saveDoorMenu(const DoorTable& table);
