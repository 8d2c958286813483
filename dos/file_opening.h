#pragma once
// Opening files in a directory that other users may write, as a BBS
// directory often is while root runs the tools. One rule for symbolic links
// holds for every file the programs open: a link is followed only when it is
// owned by the user running the program or by root. Anyone else's link is
// refused, whatever it points to: following it would act with our rights on a
// path its owner chose, and whether its owner could have read or replaced what
// lies at the end of that path (through directories it may not enter, with
// groups, ACLs and mount options of its own) is not something we can judge
// for another user. The rule holds for every component of a path,
// directories on the way included. Files are opened without blocking and must
// be regular files: a named pipe, a device or a socket is refused, never
// waited on or read.
//
// When root runs, a file of several hard links is used only when the user
// who owns its directory could have made that link under the kernel's
// protected_hardlinks rule: the file is that user's own, or it is no
// set-user-ID or set-group-ID file and every user may read and write it.
// Where the kernel's rule is off, this keeps a link to root's own file from
// being read or replaced as if the BBS's user had put it there.

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

#include "dos/unique_fd.h"

namespace dos {

// Why a file could not be used, for a program that explains it to a sysop.
enum class FileProblem {
    None,
    Missing,        // no such file, or a directory on the way is missing
    NotRegular,     // a directory, a pipe, a device or a socket
    UntrustedLink,  // a symbolic or hard link that the rules do not let us use
    Permission,     // the permission bits forbid it
    Other,          // a device error, too many open files, ...
};

// The problem that a DOS error number of the file layer stands for.
FileProblem problemOf(std::int16_t error);

// What tells one version of a file from another: a replacement gets a new
// inode, a change in place a new size or modification time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
};
FileIdentity identityOf(const struct stat& info);
bool operator==(const FileIdentity& a, const FileIdentity& b);

// 0, or kUntrustedHardLink when root must not use this file found in `directory`.
std::int16_t hardLinkRefusal(int directory, const struct stat& file);

// The identity of what a path names now, reached under the link rule; none
// when there is no such entry or it cannot be reached.
std::optional<FileIdentity> identityAt(const std::string& linuxPath);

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
