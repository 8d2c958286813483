#pragma once
// One run of the bulletin generator: the command line, the banner, the door
// names, the usage pass with each name echoed, the bulletin, and "Bye!".

#include <string>
#include <vector>

#include "screen/console.h"

inline constexpr int kExitDone = 0;
inline constexpr int kExitFileError = 255;

struct RunResult {
    int status = kExitDone;
    std::string report;  // the error report for standard error, empty when none
    // Lines for standard error about what the bulletin could not show, so
    // that a cron job mails them although the bulletin was written.
    std::vector<std::string> warnings;
};

// Runs with the arguments as a program receives them (argv[0] is the program).
RunResult runBulletin(Console& console, int argc, const char* const argv[]);

// The blanks before a banner line of the given length, so that it stands centred.
int centringBlanks(int length);
