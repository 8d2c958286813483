#pragma once
// The help that F1 shows over the screen at every line input: the commands,
// the line-editing keys, the editor's own keys, and the door menu's state.

#include <string>
#include <vector>

#include "editor/editor_context.h"

// The state lines: the directory, the doors and whether this session changed
// them, and a vanta.sav that waits to be taken.
std::vector<std::string> doorMenuStateLines(const EditorContext& editor);

// Draws the help window into the screen; the line input takes it away.
void drawHelpWindow(EditorContext& editor);
