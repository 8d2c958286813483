#pragma once
// What the dialogs and the run share: the dialog window, the highlight
// legend, the door number question on the command row, and the wait for a key.

#include <cstdint>
#include <string_view>

#include "editor/editor_context.h"

// The row of the command prompt, the list region's bottom row: the list
// view's commands ask their door numbers and tell their refusals there.
inline constexpr int kCommandRow = 23;

// Blanks the command row in the current colours, the cursor at its start.
void clearCommandRow(Console& console);

// The window a dialog draws over the list, from row 7 down to the given row.
void drawDialogWindow(EditorContext& editor, std::int16_t bottom, const char* title);

// The highlight question's legend, in its colours; the label takes the given one.
void printHighlightLegend(Console& console, int labelForeground);

// Asks for a door number on the command prompt's row, in the colours the
// prompt left, over a blanked row; "? " follows the prompt.
float askNumberOnCommandRow(EditorContext& editor, std::string_view prompt);

// Waits for any key, function and cursor keys included; the key has no other effect.
void waitForAnyKey(EditorContext& editor);
