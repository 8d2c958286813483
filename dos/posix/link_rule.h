#pragma once
// The link rule of file_opening.h on POSIX: entries resolved component by
// component through directory descriptors, links followed only as the rule
// allows. For the POSIX implementation of the file layer only.

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "dos/file_opening.h"
#include "dos/posix/unique_fd.h"

namespace dos {

// The descriptor that an open file of this layer is.
inline int descriptorOf(NativeFile file) {
    return static_cast<int>(file.value);
}

FileIdentity identityOf(const struct stat& info);

// 0, or kUntrustedHardLink when root must not use this file found in `directory`.
std::int16_t hardLinkRefusal(int directory, const struct stat& file);
FileTime fileTimeOf(const timespec& time);

// An entry reached under the link rule: the directory that holds it and its
// name there. The entry is no symbolic link; it may not exist yet.
struct ResolvedPath {
    UniqueFd directory;  // AT_FDCWD for the current directory
    std::string name;
    std::int16_t error = 0;  // 0, kPathNotFound, kUntrustedLink, ...
};
ResolvedPath resolvePath(const std::string& linuxPath);

// The same for a name of one component inside an open directory.
ResolvedPath resolveEntry(int directory, const std::string& name);

// A regular file open for reading.
struct OpenedFile {
    UniqueFd fd;
    struct stat info {};
    std::int16_t error = 0;  // kFileNotFound, kPathFileAccess (not regular), kUntrustedLink, ...
};

// Opens a regular file for reading under the link rule, without blocking.
OpenedFile openRegularFile(const std::string& linuxPath);

// The same for a name inside an open directory: for a name that is no link,
// one open and one fstat.
OpenedFile openRegularFileAt(int directory, const std::string& name);

// Opens a directory under the link rule, for opening names inside it (an
// O_PATH descriptor: it does not list the directory).
struct OpenedDirectory {
    UniqueFd fd;
    std::int16_t error = 0;  // kPathNotFound when missing or not a directory
};
OpenedDirectory openDirectory(const std::string& linuxPath);

}  // namespace dos
