// vantaview: shows a bulletin as callers see it, or converts it to an ANSI
// file, a web page or plain text.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/command_line.h"
#include "viewer/view_options.h"
#include "viewer/view_run.h"

#ifndef VANTA_VERSION
#define VANTA_VERSION "1.0"
#endif

int main(int argc, char* argv[]) {
    std::setlocale(LC_CTYPE, "");
    dos::CommandLine line(argc, argv);
    const std::vector<std::string> arguments(line.argv() + 1, line.argv() + line.argc());
    const ViewOptions options = parseViewOptions(arguments);
    if (!options.error.empty()) {
        std::fprintf(stderr, "vantaview: %s\nTry 'vantaview --help' for more information.\n",
                     options.error.c_str());
        return kViewFailed;
    }
    if (options.help) {
        std::fputs(viewUsage(), stdout);
        return kViewDone;
    }
    if (options.version) {
        std::printf("vantaview %s\n", VANTA_VERSION);
        return kViewDone;
    }
    return runView(options);
}
