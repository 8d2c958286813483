#pragma once
// The check of the door menu file in the current directory, as the editor and
// the bulletin generator will read it.

#include "checker/finding.h"

struct DoorMenuCheck {
    Findings findings;
    bool readable = false;  // the file could be opened and read to its end
};

DoorMenuCheck checkDoorMenu();
