/*
 * Changes the current directory and passes directory entries to a callback, turning errno into DOS
 * error numbers.
 */
#include "dos/dos_directories.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_error.h"
#include "dos/dos_files.h"

namespace dos {

std::int16_t changeDirectory(std::string_view dosName) {
    const PathLookup lookup = findPath(dosName);
    if (!lookup.exists) return kPathNotFound;
    if (!isDirectory(lookup.path)) return kPathNotFound;
    if (::chdir(lookup.path.c_str()) != 0) return errorFromErrno(errno);
    // Only after chdir succeeds, since relative paths then start from another directory.
    forgetListings();
    return 0;
}

bool isDirectory(const std::string& linuxPath) {
    struct stat info {};
    return ::stat(linuxPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::int16_t forEachName(const std::string& linuxDirectory,
                         const std::function<void(std::string_view name)>& see) {
    DIR* dir = ::opendir(linuxDirectory.c_str());
    if (dir == nullptr) return errorFromErrno(errno);
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        see(entry->d_name);
        // readdir gives null both at the end and on failure, so errno must be zero before each
        // call, whatever the callback left in it.
        errno = 0;
    }
    // Saved first, as closedir may change errno.
    const int failure = errno;
    ::closedir(dir);
    return failure == 0 ? 0 : errorFromErrno(failure);
}

}  // namespace dos
