#pragma once
// What the checker tests share: runs of the checker and the bulletin
// generator in the current directory, and of the built programs.

#include <string>
#include <vector>

#include "support/door_lines.h"

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// vantacheck in the current directory with these arguments, in this process.
ProgramRun runChecker(const std::vector<std::string>& arguments);

// vantablt in the current directory with these arguments, in this process.
ProgramRun runGenerator(const std::vector<std::string>& arguments);

// The report line that begins with `prefix`, or empty when there is none.
std::string reportLine(const std::string& report, const std::string& prefix);

struct ProgramExit {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the program's largest resident size
};

// Runs a built program (a name in the build directory, or a path) in a
// directory, its output going to files beside nothing of the directory's own.
ProgramExit runProgram(const std::string& program, const std::string& directory,
                       const std::vector<std::string>& arguments);
