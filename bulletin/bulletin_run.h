#pragma once
// One run of the bulletin generator: the command line, the banner, the door
// names, the usage pass with each name echoed, the bulletin, and "Bye!".

#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"

inline constexpr int kExitDone = 0;
// The arguments did not name a usage directory and a bulletin: nothing was
// written, and a cron job or a service must not take that for success.
inline constexpr int kExitBadUse = 1;
inline constexpr int kExitFileError = 255;

struct RunResult {
    int status = kExitDone;
    std::string report;  // the error report for standard error, empty when none
    // Lines for standard error about what the bulletin could not show, so
    // that a cron job mails them although the bulletin was written.
    std::vector<std::string> warnings;
};

// True when an argument asks for the option (--help, --version): it is
// answered before any file is looked at.
bool asksFor(int argc, const char* const argv[], std::string_view option);

// Runs with the arguments as a program receives them (argv[0] is the program).
// --help shows the usage screen and ends with success.
RunResult runBulletin(Console& console, int argc, const char* const argv[]);

// The blanks before a banner line of the given length, so that it stands centred.
int centringBlanks(int length);
