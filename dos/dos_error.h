#pragma once
// Failures of file operations carry DOS error numbers; the Linux error is
// turned into one here, and into the name a sysop reads in an error report.

#include <cstdint>

namespace dos {

inline constexpr std::int16_t kOk = 0;
inline constexpr std::int16_t kFileNotFound = 2;
inline constexpr std::int16_t kPathNotFound = 3;
inline constexpr std::int16_t kTooManyOpenFiles = 4;
inline constexpr std::int16_t kAccessDenied = 5;
inline constexpr std::int16_t kInvalidHandle = 6;
inline constexpr std::int16_t kWriteProtected = 19;  // 19 + device error 0
inline constexpr std::int16_t kDriveNotReady = 21;   // 19 + device error 2
inline constexpr std::int16_t kWriteFault = 29;      // 19 + device error 10
inline constexpr std::int16_t kReadFault = 30;       // 19 + device error 11
inline constexpr std::int16_t kGeneralFailure = 31;  // 19 + device error 12
inline constexpr std::int16_t kDiskFull = 39;        // no space left, or a file size limit

// Failures that are not a DOS error number but are reported by name.
inline constexpr std::int16_t kTooManyDoors =
    1009;  // a door menu file of more lines than 500 doors
inline constexpr std::int16_t kInputPastEnd = 1062;    // a text item read past the data's end
inline constexpr std::int16_t kPathFileAccess = 1075;  // a directory where a file was wanted
// A symbolic link owned by another user than the one running the program,
// root or the owner of what it points to.
inline constexpr std::int16_t kUntrustedLink = 1200;
// A file that another program replaced or changed while it was being replaced.
inline constexpr std::int16_t kFileChanged = 1201;

// The DOS error number for a Linux errno value.
std::int16_t errorFromErrno(int errnoValue);

// The name of a failure as the DOS tools reported it ("File not found", "Disk full", ...).
const char* errorName(std::int16_t code);

}  // namespace dos
