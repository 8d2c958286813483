// VANTAED3, the door menu editor: works on vanta.cfg in the current
// directory. --help and --version are answered before any file is looked
// at; every other argument is ignored.

#include <cstdio>
#include <memory>
#include <string_view>

#include "dos/command_line.h"
#include "editor/editor_context.h"
#include "editor/editor_run.h"
#include "editor/session.h"
#include "terminal/terminal_display.h"

#ifndef VANTA_VERSION
// The build can define VANTA_VERSION itself; this value is used only when it does not.
#define VANTA_VERSION "1.0"
#endif

namespace {

constexpr char kUsage[] =
    "Usage: vantaed3 [--help | --version]\n"
    "Edits the door menu vanta.cfg in the current directory on a terminal of at\n"
    "least 80 columns and 24 rows; vanta.bak keeps the file as it was found.\n"
    "Press F1 at any question for the keys.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    dos::CommandLine line(argc, argv);
    // The first argument that matches ends the program, so "--version --help" prints the version
    // alone.
    for (int i = 1; i < line.argc(); ++i) {
        const std::string_view argument = line.argv()[i];
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            // Flushing here brings a failed write to light while the exit status can still say so.
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (argument == "--version") {
            std::printf("vantaed3 %s\n", VANTA_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    TerminalDisplayOpening opening = openTerminalDisplay(0, 1);
    // No session exists yet at this point, so the reason goes straight to standard error and
    // leaveEditor is not needed.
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
    TerminalDisplay& display = *opening.display;
    // The callback holds a reference into opening, so opening must live until the last leaveEditor
    // call has returned.
    editor.session.giveTerminalBack = [&display] { display.finish(); };

    const int status = runEditor(editor);
    // If endSessionOnKey has already ended the session, this call finds both messages cleared and
    // prints nothing a second time.
    leaveEditor(editor);
    return status;
}
