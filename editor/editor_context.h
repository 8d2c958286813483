#pragma once
// What the list view and its dialogs share for one run of the editor: the
// console they write on, the line input they ask with, the one door table,
// and the list view's counters.

#include <functional>
#include <string>
#include <vector>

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

// What the editor keeps of its session beside the door table: enough to
// tell what changed, which doors moved, and what to say on leaving.
struct SessionState {
    std::string loadedText;     // the door menu as the session found it, as a save writes it
    std::vector<int> origins;   // each door's number when the session began; 0 for a new one
    bool converted = false;     // vanta.cfg was rewritten in the current generation
    std::string summary;        // the line for standard output once the terminal is back
    std::string endingMessage;  // a message that ended the editor, repeated on standard error
    // Gives the terminal back (with the shell's screen), so that the lines
    // above can be read; none in tests.
    std::function<void()> giveTerminalBack;
};

struct EditorContext {
    Screen& screen;
    Console& console;
    LineInput& input;
    DoorTable& doors;
    ListCounters& list;
    SessionState session{};
};
