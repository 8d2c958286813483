// vantaview: shows a bulletin as callers see it, or converts it to an ANSI
// file, a web page or plain text.

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/program_arguments.h"
#include "viewer/view_options.h"
#include "viewer/view_run.h"

#ifndef VANTA_VERSION
#define VANTA_VERSION "1.0"
#endif

int main(int argc, char* argv[]) {
    std::setlocale(LC_CTYPE, "");
    // The command line as typed, whatever the system keeps it as.
    std::vector<std::string> arguments = dos::programArguments(argc, argv).texts;
    if (!arguments.empty()) arguments.erase(arguments.begin());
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
