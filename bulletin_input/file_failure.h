#pragma once
// A file operation of the bulletin run that failed: the run stops at once and
// its report names the failure and the file.

#include <cstdint>
#include <string>

struct FileFailure {
    std::int16_t error = 0;  // a DOS error number (dos::kTooManyDoors for a door menu too long)
    std::string file;        // the file as the sysop can find it

    bool failed() const { return error != 0; }
};

// The report line: "vantablt: File not found: vanta.cfg".
std::string failureReport(const FileFailure& failure);
