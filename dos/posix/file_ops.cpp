#include "dos/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/posix/link_rule.h"
#include "dos/file_replacement.h"

namespace dos {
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

// DOS refuses to open a directory as a file with access denied; so is
// anything else that is no regular file.
std::int16_t asDosRefusal(std::int16_t error) {
    return error == kPathFileAccess ? kAccessDenied : error;
}

// Copies the whole of `in`, from its first byte, to `out` block by block; 0
// or a DOS error number. The source's own position is left alone.
std::int16_t copyBlocks(int in, int out) {
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(in, copyBuffer, kBlockSize, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errorFromErrno(errno);
        if (got == 0) return 0;
        const std::size_t size = static_cast<std::size_t>(got);
        if (const std::int16_t error =
                writeAll(NativeFile{out}, std::string_view(copyBuffer, size)))
            return error;
        if (size < kBlockSize) return 0;
        offset += got;
    }
}

// The source is held open denying others the right to write it: the
// destination cannot be the source itself.
bool isTheSource(const std::string& destination, const struct stat& sourceInfo) {
    const ResolvedPath resolved = resolvePath(destination);
    struct stat existing {};
    return !resolved.error &&
           ::fstatat(resolved.directory.get(), resolved.name.c_str(), &existing,
                     AT_SYMLINK_NOFOLLOW) == 0 &&
           existing.st_dev == sourceInfo.st_dev && existing.st_ino == sourceInfo.st_ino;
}

}  // namespace

std::int16_t fileExists(std::string_view name) {
    if (name.empty()) return 0;
    const std::string_view kept = keepName(name, nameBuffer);
    if (kept.empty()) return 0;
    const PathLookup lookup = findPath(kept);
    if (!lookup.exists) return 0;
    return openRegularFile(lookup.path).error ? 0 : -1;
}

std::int16_t copyOpenFileWithDate(const FileReader& reader, std::string_view destination) {
    const int source = descriptorOf(reader.file());
    struct stat sourceInfo {};
    if (::fstat(source, &sourceInfo) != 0) return errorFromErrno(errno);
    const std::string_view destinationName = keepName(destination, destinationBuffer);
    const PathLookup lookup = findPath(destinationName);
    if (lookup.error == kPathNotFound) return kPathNotFound;
    if (isTheSource(lookup.path, sourceInfo)) return kAccessDenied;

    const FileTime modified = fileTimeOf(sourceInfo.st_mtim);
    const ReplacementModel model{reader.file(), &modified};
    const std::int16_t error = replaceFileWith(
        lookup.path,
        [source](NativeFile out) { return copyBlocks(source, descriptorOf(out)); }, model);
    if (error) return asDosRefusal(error);
    return 0;
}

void copyWithDate(std::string_view source, std::string_view destination, std::int16_t& result) {
    if (source.empty() || destination.empty()) {
        result = kFileNotFound;
        return;
    }
    const PathLookup lookup = findPath(keepName(source, nameBuffer));
    if (!lookup.exists) {
        result = lookup.error ? lookup.error : kFileNotFound;
        return;
    }
    FileReader in;
    if (const std::int16_t error = in.openPath(lookup.path)) {
        result = asDosRefusal(error);
        return;
    }
    result = copyOpenFileWithDate(in, destination);
}

}  // namespace dos
