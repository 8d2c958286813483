#pragma once
// What the list view and its dialogs share for one run of the editor: the
// console they write on, the line input they ask with, the one door table,
// and the list view's counters.

#include <string>

#include "menu/door_table.h"
#include "screen/console.h"
#include "screen/line_input.h"
#include "screen/screen.h"

// The list view's counters; the dialogs set them before they hand back.
struct ListCounters {
    int listPosition = 0;  // the door listed last: 0 before the first, up to count + 1
    int pageCounter = 0;   // list lines since the command prompt was last answered, 0 to a page
    std::string lastCommand;
    float typedNumber = 0;  // the door number typed for Delete, as typed
};

struct EditorContext {
    Screen& screen;
    Console& console;
    LineInput& input;
    DoorTable& doors;
    ListCounters& list;
};
