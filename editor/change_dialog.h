#pragma once
// The dialog that changes a door, opened from the list view's command prompt:
// it shows each field's old value and asks for the new one, changes the door
// after a confirmation, redraws the frame and leaves the list view's counters
// set for the list to go on.

#include "editor/editor_context.h"

void changeDoorDialog(EditorContext& editor);
