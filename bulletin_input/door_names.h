#pragma once
// The doors' names, taken from the door menu file in the current directory:
// line n is door n, and its description (the first kDescriptionWidth
// characters) is the door's name.

#include "bulletin_input/bulletin_table.h"
#include "bulletin_input/file_failure.h"
#include "menu/door_menu_format.h"

// Sets each row's name and the door count; a failure when the file cannot be
// read or holds more doors than the table. Another door menu file of the
// directory (the editor's backup) is read by the same rules.
FileFailure readDoorNames(BulletinTable& table, const char* menuFile = kDoorMenuFile);
