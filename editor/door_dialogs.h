#pragma once
// The dialogs that create and change doors, opened from the list view's
// command prompt. Each draws its window over the list, asks its questions,
// changes the door table after a confirmation, redraws the frame and leaves
// the list view's counters set for the list to go on.

#include <string>
#include <string_view>

#include "editor/editor_context.h"

void addDoorDialog(EditorContext& editor);
void insertDoorDialog(EditorContext& editor);
void changeDoorDialog(EditorContext& editor);

// The answers of a dialog turned into door record fields.
std::string normalCategory(std::string_view answer);
std::string normalPpeFlag(std::string_view answer);
std::string normalHighlightCode(std::string_view answer);
std::string normalShortcut(std::string_view answer);

// The highlight question's legend, in its colours; the label takes the given one.
void printHighlightLegend(Console& console, int labelForeground);

// Asks for a door number on the command prompt's row, in the colours the
// prompt left, over a blanked row; "? " follows the prompt.
float askNumberOnCommandRow(EditorContext& editor, std::string_view prompt);

// Waits for any key, function and cursor keys included; the key has no other effect.
void waitForAnyKey(EditorContext& editor);
