#pragma once
// The bulletin the BBS host shows to callers: its "@X" colour codes and code
// page 437 box characters, one line per door.

#include <string>
#include <string_view>

#include "bulletin_input/bulletin_table.h"
#include "bulletin_input/file_failure.h"

// The five lines above the doors: clear, the title box, the column header.
std::string bulletinHeading();

// Door n's line, without its line end.
std::string bulletinDoorLine(int door, const BulletinRow& row);

// Writes the bulletin of rows 1 to the door count, replacing an existing one
// whole. A bulletin that fails to be written is left as it was.
FileFailure writeBulletin(std::string_view bulletinName, const BulletinTable& table);
