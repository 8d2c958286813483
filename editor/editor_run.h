#pragma once
// One run of the door menu editor, from the check for vanta.cfg to the save
// question; the list view runs in between.

#include "editor/editor_context.h"

// Returns the program's exit status: 0 after a normal end, nonzero when the
// door menu file could not be used.
int runEditor(EditorContext& editor);

// Only a lone n or N (blanks around it removed by the line input) answers no
// to a "(Y/n)" question.
bool answeredNo(const std::string& answer);
