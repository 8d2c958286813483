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

// The list line of door n: its text and the coloured pieces it is written
// in; used by the list view and by its tests.
struct ListLinePiece {
    std::size_t start;
    std::size_t size;
    int foreground;
};
struct ListLine {
    std::string text;
    ListLinePiece pieces[5];
    std::string_view textOf(const ListLinePiece& piece) const {
        return std::string_view(text).substr(piece.start, piece.size);
    }
};
ListLine listLineOf(const DoorRecord& door, int number);
