#pragma once
// Usage files that the editor's Insert and Delete handed to other doors. The
// editor copies the door menu to vanta.bak when it starts, so vanta.bak holds
// the menu as it was before its last session; a door whose line number
// changed since then still has its usage under the old number, and the
// bulletin shows that usage for whichever door now has the number.

#include <vector>

#include "bulletin_input/bulletin_table.h"
#include "checker/finding.h"
#include "dos/file_directory.h"

// For each door of `before` (index 0 is door 1), its number in `now`, or 0
// when it is no longer there. Doors are matched by name in order, the longest
// such match; between two matched doors, as many doors left as came are
// taken for doors changed in place.
std::vector<int> matchDoors(const BulletinTable& before, const BulletinTable& now);

// A warning for each usage file in the directory whose door has another
// number now than in vanta.bak; nothing when there is no vanta.bak.
Findings checkMovedDoors(const BulletinTable& now, const dos::FileDirectory& usage);
