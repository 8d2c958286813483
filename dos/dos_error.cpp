#include "dos/dos_error.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "dos/file_opening.h"

namespace dos {
namespace {

struct ErrnoMapping {
    int errnoValue;
    std::int16_t code;
};

// The one table from Linux errors to DOS error numbers. Failing devices map to
// the 19-and-up codes, a full disk or a file size limit to the disk-full code.
constexpr ErrnoMapping kErrnoTable[] = {
    {ENOENT, kFileNotFound},     {ENOTDIR, kPathNotFound},    {ENAMETOOLONG, kPathNotFound},
    {ELOOP, kPathNotFound},      {EMFILE, kTooManyOpenFiles}, {ENFILE, kTooManyOpenFiles},
    {EACCES, kAccessDenied},     {EPERM, kAccessDenied},      {ETXTBSY, kAccessDenied},
    {EBUSY, kAccessDenied},      {EISDIR, kPathFileAccess},   {EBADF, kInvalidHandle},
    {EROFS, kWriteProtected},    {ENXIO, kDriveNotReady},     {ENODEV, kDriveNotReady},
    {EIO, kGeneralFailure},      {ENOSPC, kDiskFull},         {EFBIG, kDiskFull},
#ifdef ENOMEDIUM
    {ENOMEDIUM, kDriveNotReady},
#endif
#ifdef EDQUOT
    {EDQUOT, kDiskFull},
#endif
};

struct ErrorName {
    std::int16_t code;
    const char* name;
};

constexpr ErrorName kNames[] = {
    {kFileNotFound, "File not found"},
    {kPathNotFound, "Path not found"},
    {kTooManyOpenFiles, "Too many files"},
    {kAccessDenied, "Permission denied"},
    {kInvalidHandle, "Bad file number"},
    {kWriteProtected, "Permission denied"},
    {kDriveNotReady, "Disk not ready"},
    {kWriteFault, "Device I/O error"},
    {kReadFault, "Device I/O error"},
    {kGeneralFailure, "Device I/O error"},
    {kDiskFull, "Disk full"},
    {kTooManyDoors, "More than 500 doors in the door menu"},
    {kInputPastEnd, "Input past end of file"},
    {kPathFileAccess, "Path/File access error"},
    {kUntrustedLink, "Untrusted symbolic link"},
    {kFileChanged, "Changed by another program"},
    {kSaveInProgress, "Being saved by another program"},
    {kUntrustedHardLink, "Untrusted hard link"},
};

// errno values stay far below this.
inline constexpr int kSystemErrors = 4096;

}  // namespace

std::int16_t errorFromErrno(int errnoValue) {
    for (const auto& row : kErrnoTable) {
        if (row.errnoValue == errnoValue) return row.code;
    }
    if (errnoValue <= 0 || errnoValue >= kSystemErrors) return kGeneralFailure;
    return static_cast<std::int16_t>(kSystemErrorBase + errnoValue);
}

FileProblem problemOf(std::int16_t error) {
    switch (error) {
        case 0:
            return FileProblem::None;
        case kFileNotFound:
        case kPathNotFound:
            return FileProblem::Missing;
        case kPathFileAccess:
            return FileProblem::NotRegular;
        case kUntrustedLink:
        case kUntrustedHardLink:
            return FileProblem::UntrustedLink;
        case kAccessDenied:
        case kWriteProtected:
            return FileProblem::Permission;
        default:
            return FileProblem::Other;
    }
}

const char* errorName(std::int16_t code) {
    for (const auto& row : kNames) {
        if (row.code == code) return row.name;
    }
    if (code >= 19 && code <= 31) return "Device I/O error";
    if (code > kSystemErrorBase && code < kSystemErrorBase + kSystemErrors) {
        // The English text whatever the locale, as every other name here.
#ifdef __GLIBC__
        if (const char* text = ::strerrordesc_np(code - kSystemErrorBase)) return text;
#else
        // The C library of Windows has no locale for its texts: they are English.
        return std::strerror(code - kSystemErrorBase);
#endif
    }
    return "File error";
}

}  // namespace dos
