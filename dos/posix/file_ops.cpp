#include "dos/file_copy.h"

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

inline constexpr std::size_t kBlockSize = 2048;

char copyBuffer[kBlockSize];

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

std::int16_t copyFileWithDate(const FileReader& reader, const std::string& destination) {
    const int source = descriptorOf(reader.file());
    struct stat sourceInfo {};
    if (::fstat(source, &sourceInfo) != 0) return errorFromErrno(errno);
    if (isTheSource(destination, sourceInfo)) return kAccessDenied;

    const FileTime modified = fileTimeOf(sourceInfo.st_mtim);
    const ReplacementModel model{reader.file(), &modified};
    return replaceFileWith(
        destination, [source](NativeFile out) { return copyBlocks(source, descriptorOf(out)); },
        model);
}

}  // namespace dos
