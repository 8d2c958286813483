#pragma once
// The doors of an editor session that a hang-up or SIGTERM ended before they
// were saved: the editor leaves them in vanta.sav beside vanta.cfg, and only
// the sysop can decide whether they should become the door menu.

#include "checker/finding.h"

// A note with the file's date and time when vanta.sav exists; nothing otherwise.
Findings checkSavedSession();
