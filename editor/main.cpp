// VANTAED3, the door menu editor: works on vanta.cfg in the current
// directory and takes no arguments.

#include <cstdio>
#include <memory>

#include "editor/editor_context.h"
#include "editor/editor_run.h"
#include "terminal/terminal_display.h"

int main() {
    TerminalDisplayOpening opening = openTerminalDisplay(0, 1);
    if (!opening.display) {
        std::fprintf(stderr, "vantaed3: %s\n", opening.error.c_str());
        return 1;
    }
    Screen screen;
    Console console(screen, opening.display.get());
    LineInput input(console);
    auto doors = std::make_unique<DoorTable>();
    ListCounters list;
    EditorContext editor{screen, console, input, *doors, list};

    const int status = runEditor(editor);
    opening.display->finish();
    return status;
}
