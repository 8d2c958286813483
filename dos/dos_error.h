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
// A symbolic link owned by another user than the one running the program or root.
inline constexpr std::int16_t kUntrustedLink = 1200;
// A file that another program replaced or changed while it was being replaced.
inline constexpr std::int16_t kFileChanged = 1201;
// Every place for a temporary file of the target is held by a save that still runs.
inline constexpr std::int16_t kSaveInProgress = 1202;
// A file of several hard links that root must not use: a link to another
// user's file that its maker could not have made under the kernel's
// protected_hardlinks rule.
inline constexpr std::int16_t kUntrustedHardLink = 1203;
// A Linux error that no DOS error number stands for is carried as this base
// plus its errno value, so that a report gives the system's own reason
// ("Operation not supported", "Invalid argument") instead of a device error.
inline constexpr std::int16_t kSystemErrorBase = 2000;

// The DOS error number for a Linux errno value.
std::int16_t errorFromErrno(int errnoValue);

// The name of a failure as the DOS tools reported it ("File not found", "Disk full", ...).
const char* errorName(std::int16_t code);

}  // namespace dos
