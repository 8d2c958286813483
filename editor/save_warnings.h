#pragma once
// The lines above the save question that name the doors the save will
// leave out although the operator did not delete them.

#include <string>
#include <vector>

#include "editor/editor_context.h"

// The row of "Do you wish to save this session".
inline constexpr int kSaveQuestionRow = 10;

// One line for each door whose description holds "deleted" in any letter
// case without being the mark that Delete sets, at most three, then one
// that counts the rest. None when there are no such doors.
std::vector<std::string> leftOutWarnings(const DoorTable& doors);

// Writes the warnings in the rows just above the given row, in yellow.
void showLeftOutDoors(EditorContext& editor, int questionRow);
