#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <limits>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_copy.h"
#include "dos/file_replacement.h"
#include "dos/posix/link_rule.h"

namespace dos {
namespace {

inline constexpr std::size_t kBlockSize = 2048;

char copyBuffer[kBlockSize];

// Copies the bytes of `in` from `from` to `to` (or its end) to the same
// places of `out`; 0 or a DOS error number, `ended` set at the end of `in`.
std::int16_t copyRange(int in, int out, off_t from, off_t to, bool& ended) {
    if (::lseek(out, from, SEEK_SET) < 0) return errorFromErrno(errno);
    for (off_t offset = from; offset < to;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<off_t>(to - offset, off_t{kBlockSize}));
        const ssize_t got = ::pread(in, copyBuffer, want, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errorFromErrno(errno);
        if (got == 0) {
            ended = true;
            return 0;
        }
        if (const std::int16_t error = writeAll(
                NativeFile{out}, std::string_view(copyBuffer, static_cast<std::size_t>(got)))) {
            return error;
        }
        offset += got;
    }
    return 0;
}

// Copies the whole of `in`, from its first byte, to `out` block by block; 0
// or a DOS error number. Holes stay holes: a sparse vanta.cfg of gigabytes
// that occupies a few blocks gives a backup of a few blocks, written in the
// time its data takes, not a disk filled with zeros.
std::int16_t copyBlocks(int in, int out) {
    // Finding the data moves the source's position; it is put back after.
    const off_t position = ::lseek(in, 0, SEEK_CUR);
    off_t offset = 0;
    std::int16_t error = 0;
    bool ended = false;
    while (!ended && !error) {
        off_t data = ::lseek(in, offset, SEEK_DATA);
        off_t hole = -1;
        if (data < 0) {
            if (errno == ENXIO) break;  // only a hole, or nothing, from here to the end
            // A file system that cannot tell holes: all of it is data.
            data = offset;
        } else {
            hole = ::lseek(in, data, SEEK_HOLE);
        }
        if (hole < 0) hole = std::numeric_limits<off_t>::max();
        error = copyRange(in, out, data, hole, ended);
        offset = hole;
    }
    // A hole at the end is kept by the size alone. Only then is the size
    // set: a file system without holes (FAT) may refuse to set one at all.
    struct stat source {};
    struct stat copy {};
    if (!error && (::fstat(in, &source) != 0 || ::fstat(out, &copy) != 0)) {
        error = errorFromErrno(errno);
    }
    if (!error && copy.st_size < source.st_size && ::ftruncate(out, source.st_size) != 0) {
        error = errorFromErrno(errno);
    }
    if (position >= 0) ::lseek(in, position, SEEK_SET);
    return error;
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
