#include "menu/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "dos/dos_error.h"
#include "dos/dos_files.h"

namespace {

inline constexpr std::size_t kNameSize = 80;  // 79 characters and a NUL
inline constexpr std::size_t kBlockSize = 2048;

char nameBuffer[kNameSize];
char destinationBuffer[kNameSize];
char copyBuffer[kBlockSize];

// The name as the DOS program kept it: up to its first NUL, at most 79 characters.
std::string_view keepName(std::string_view name, char (&buffer)[kNameSize]) {
    std::size_t length = 0;
    while (length < name.size() && length < kNameSize - 1 && name[length] != '\0') {
        buffer[length] = name[length];
        ++length;
    }
    buffer[length] = '\0';
    return {buffer, length};
}

// Opens a file for reading. A directory is not a file: DOS refuses to open
// one with access denied.
int openForReading(const std::string& path, int extraFlags, std::int16_t& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
    if (fd < 0) {
        error = dos::errorFromErrno(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = dos::errorFromErrno(errno);
    } else if (S_ISDIR(info.st_mode)) {
        error = dos::kAccessDenied;
    } else {
        error = 0;
        return fd;
    }
    ::close(fd);
    return -1;
}

ssize_t readBlock(int fd, char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

// Copies the rest of `in` to `out` block by block; 0 or a DOS error number.
std::int16_t copyBlocks(int in, int out) {
    for (;;) {
        const ssize_t got = readBlock(in, copyBuffer, kBlockSize);
        if (got < 0) return dos::errorFromErrno(errno);
        if (got == 0) return 0;
        const std::size_t size = static_cast<std::size_t>(got);
        if (const std::int16_t error = dos::writeAll(out, std::string_view(copyBuffer, size)))
            return error;
        if (size < kBlockSize) return 0;
    }
}

std::int16_t copyOpenSource(int in, const struct stat& sourceInfo, std::string_view destination) {
    const dos::PathLookup lookup = dos::findPath(destination);
    if (lookup.error == dos::kPathNotFound) return dos::kPathNotFound;

    // The source is held open denying others the right to write it: the
    // destination cannot be the source itself.
    struct stat existing {};
    if (::stat(lookup.path.c_str(), &existing) == 0 && existing.st_dev == sourceInfo.st_dev &&
        existing.st_ino == sourceInfo.st_ino) {
        return dos::kAccessDenied;
    }
    const int out = ::open(lookup.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) return errno == EISDIR ? dos::kAccessDenied : dos::errorFromErrno(errno);
    if (!lookup.exists) dos::noteCreated(lookup.path);

    if (const std::int16_t error = copyBlocks(in, out)) {
        // The blocks written so far stay, without the source's date and time.
        ::close(out);
        return error;
    }
    const timespec times[2] = {{0, UTIME_OMIT}, sourceInfo.st_mtim};
    ::futimens(out, times);
    if (::close(out) != 0) return dos::errorFromErrno(errno);
    return 0;
}

}  // namespace

std::int16_t fileExists(std::string_view name) {
    if (name.empty()) return 0;
    const std::string_view kept = keepName(name, nameBuffer);
    if (kept.empty()) return 0;
    const dos::PathLookup lookup = dos::findPath(kept);
    if (!lookup.exists) return 0;
    std::int16_t error = 0;
    // Without blocking: a named pipe with no writer exists too.
    const int fd = openForReading(lookup.path, O_NONBLOCK, error);
    if (fd < 0) return 0;
    ::close(fd);
    return -1;
}

void copyWithDate(std::string_view source, std::string_view destination, std::int16_t& result) {
    dos::ignoreFileSizeSignal();
    if (source.empty() || destination.empty()) {
        result = dos::kFileNotFound;
        return;
    }
    const std::string_view sourceName = keepName(source, nameBuffer);
    const std::string_view destinationName = keepName(destination, destinationBuffer);

    const dos::PathLookup lookup = dos::findPath(sourceName);
    if (!lookup.exists) {
        result = lookup.error ? lookup.error : dos::kFileNotFound;
        return;
    }
    std::int16_t error = 0;
    const int in = openForReading(lookup.path, 0, error);
    if (in < 0) {
        result = error;
        return;
    }
    struct stat sourceInfo {};
    if (::fstat(in, &sourceInfo) != 0) {
        result = dos::errorFromErrno(errno);
    } else {
        result = copyOpenSource(in, sourceInfo, destinationName);
    }
    ::close(in);
}
