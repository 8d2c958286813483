#pragma once
// One run of vantacheck: the command line, the checks in the BBS directory,
// the report and the exit status.

#include <string>

#include "checker/check_options.h"
#include "checker/finding.h"

struct CheckOutput {
    int status = 0;
    std::string out;  // the report, or the --help or --version text
    std::string err;  // why nothing could be checked
};

// Runs with the arguments as a program receives them (argv[0] is the
// program). It makes the BBS directory the current one, as both programs
// expect to be run there.
CheckOutput runCheck(int argc, const char* const argv[]);

// The findings for the current directory, in report order: the door menu file
// first, by line, then the usage files in door order.
Findings checkBbsDirectory(const CheckOptions& options);
