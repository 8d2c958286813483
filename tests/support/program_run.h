#pragma once
// Runs a built program as a shell would in a pipeline: its standard input
// from a file, a pipe fed by the test or nothing, its standard output and
// errors collected, its exit status and peak memory reported.

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct ProgramRun {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string workingDirectory;   // empty: the test's own
    std::string inputFile;          // standard input from this file, when set
    // Standard input from a pipe that this writes to (it returns when done;
    // a write fails once the program stops reading).
    std::function<void(int fd)> inputWriter;
    bool discardOutput = false;     // standard output to /dev/null, not collected
    bool outputReaderGone = false;  // nobody reads standard output: its writes fail
    bool dropRoot = false;          // run as an unprivileged user when the test runs as root
    // A limit on the size of the files it writes: a write past it fails as on a full disk.
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

struct ProgramResult {
    int status = -1;  // exit status, or 128 + the signal number
    std::string out;
    std::string err;
    long peakKilobytes = 0;
    std::string setupFailure;  // set when the program could not be started as asked
};

ProgramResult runInPipeline(const ProgramRun& run);
