#pragma once
// The dialogs that create doors, opened from the list view's command prompt:
// Add appends a door, Insert puts one at a number and moves the doors from
// there on up. Each draws its window over the list, asks its questions,
// changes the door table after a confirmation, redraws the frame and leaves
// the list view's counters set for the list to go on.

#include "editor/editor_context.h"

void addDoorDialog(EditorContext& editor);
void insertDoorDialog(EditorContext& editor);
