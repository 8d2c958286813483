// VANTABLT, the door bulletin generator.

#include <clocale>
#include <cstdio>

#include "bulletin/bulletin_run.h"
#include "dos/command_line.h"
#include "screen/console.h"
#include "screen/screen.h"
#include "terminal/stream_presenter.h"
#include "terminal/stream_terminal.h"

#ifndef VANTA_VERSION
#define VANTA_VERSION "1.0"
#endif

int main(int argc, char* argv[]) {
    dos::CommandLine line(argc, argv);
    if (asksFor(line.argc(), line.argv(), "--version")) {
        std::printf("vantablt %s\n", VANTA_VERSION);
        return std::fflush(stdout) == 0 ? kExitDone : kExitBadUse;
    }
    std::setlocale(LC_CTYPE, "");
    // A closed output (a pipe whose reader went away) must not stop the
    // bulletin from being written: the screens are only a courtesy.
    keepWritingWithoutReader();

    StreamPresenter presenter(1, streamStyleFor(1));
    Screen screen;
    Console console(screen, nullptr, &presenter);
    const RunResult result = runBulletin(console, line.argc(), line.argv());
    presenter.finish();
    for (const std::string& warning : result.warnings)
        std::fprintf(stderr, "%s\n", warning.c_str());
    if (!result.report.empty()) std::fprintf(stderr, "%s\n", result.report.c_str());
    return result.status;
}
