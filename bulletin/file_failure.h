#pragma once
// A file operation of the bulletin run that failed: the run stops at once and
// its report names the failure and the file.

#include <cstdint>
#include <string>

struct FileFailure {
    std::int16_t error = 0;  // a DOS error number, or kTooManyDoors
    std::string file;        // the file as the sysop can find it

    bool failed() const { return error != 0; }
};

// The door menu holds more doors than the bulletin table: reported like a file
// error, so that a bulletin is never written with doors silently missing.
inline constexpr std::int16_t kTooManyDoors = 2000;

// The failure's name as the report shows it ("File not found", "Disk full", ...).
const char* failureName(std::int16_t error);

// The report line: "vantablt: File not found: vanta.cfg".
std::string failureReport(const FileFailure& failure);
