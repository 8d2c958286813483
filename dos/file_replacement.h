#pragma once
// Replacing a file's contents whole, so that a failure never leaves it half
// written and a reader (the BBS showing a bulletin) never sees half a file:
// the new contents go to a temporary file beside the target, locked while it
// is written, which is made durable and renamed over the target. Nothing is
// ever written into an existing file, so neither a symbolic link nor a second
// hard link of someone else's is written through. The target is reached under
// the link rule of file_opening.h: a trusted link is followed and its target
// replaced. The replacement keeps the old file's permission bits (never a
// set-user-ID, set-group-ID or sticky bit) and, when root runs the program,
// its owner and group. On a file system without modes, owners or locks (FAT,
// SMB shares) those are carried as far as it allows: a refused fchmod,
// fchown, flock, futimens or directory flush does not stop the replacement,
// while the writes, the flush of the file and the rename must succeed. Two
// replacements of one file at once both succeed; the later rename wins.

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dos/file_opening.h"

namespace dos {

struct ReplacementModel {
    // A file that does not exist yet takes this file's permission bits (and,
    // for root, its owner and group); without one it gets 0666 less the umask.
    const struct stat* newFileLike = nullptr;
    // The replacement's date and time of last writing, when it must keep one.
    const timespec* modified = nullptr;
    // The version of the file that may be replaced (none: only a missing
    // file), checked at the moment of the rename; another gives kFileChanged.
    const std::optional<FileIdentity>* expected = nullptr;
};

// Writes the new contents to the open temporary file; 0 or a DOS error number.
using ContentWriter = std::function<std::int16_t(int fd)>;

// Replaces the file at a Linux path with what `write` puts into it; 0 or a DOS
// error number. On failure the old file is as it was and no temporary file is
// left. A file that we may not write, or that is no regular file, is refused.
// A new file is told to the listings kept for the run.
// `written`, when given, receives what fstat told of the new file.
std::int16_t replaceFileWith(const std::string& linuxPath, const ContentWriter& write,
                             const ReplacementModel& model = {}, struct stat* written = nullptr);

std::int16_t replaceFile(const std::string& linuxPath, std::string_view contents,
                         const ReplacementModel& model = {}, struct stat* written = nullptr);

// Whether a name is one of the temporary files that replacing `target` makes.
bool isTemporaryNameOf(std::string_view name, std::string_view target);

}  // namespace dos
