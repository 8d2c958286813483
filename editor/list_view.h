#pragma once
// The door list view: the editor's main screen, fifteen doors to a page in a
// scrolling region, and the command prompt after each page.

#include <string>
#include <string_view>

#include "editor/editor_context.h"

// The doors listed between two command prompts.
inline constexpr int kPageLength = 15;

// Draws the title box, the credit line, the door list box and its column header.
void redrawFrame(EditorContext& editor);

// Lists the doors and runs the commands until the operator answers Q.
void runListView(EditorContext& editor);

// After a command the page that was on the screen is listed again: the list
// position goes back by one page, to 0 when that leaves no door.
void moveListBack(ListCounters& list);

// The list line of door n, as pieces of text and their colours; used by the
// list view and by its tests. A line is made for every door listed, so its
// texts stand side by side in the line's own buffer: the pieces point into
// it, and a line is neither copied nor moved.
struct ListLinePiece {
    std::string_view text;
    int foreground;
};
struct ListLine {
    ListLine(const DoorRecord& door, int number);
    ListLine(const ListLine&) = delete;
    ListLine& operator=(const ListLine&) = delete;

    ListLinePiece pieces[5];

  private:
    // The longest line: every field at its width and the blanks between them.
    char text_[3 + 2 + kDescriptionWidth + 2 + kCategoryWidth + 4 + kCategoryWidth + 8 +
               kCategoryWidth + 5 + kShortcutWidth];
};
ListLine listLineOf(const DoorRecord& door, int number);
