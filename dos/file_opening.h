#pragma once
// Opening files in a directory that other users may write, as a BBS
// directory often is while root (or an administrator) runs the tools. One
// rule for symbolic links holds for every file either program opens: a link
// is followed only when it is owned by the user running the program, by root
// (an administrator), or by the owner of what it points to. The rule holds
// for every component of a path, directories on the way included. Files are
// opened without blocking and must be regular files: a named pipe, a device
// or a socket is refused, never waited on or read.
//
// What the layers above see of an open file is neutral: its identity and
// problems here, the reading and writing in dos_files.h. How each system
// opens, resolves and follows is its own implementation's business.

#include <cstdint>
#include <optional>
#include <string>

namespace dos {

// Why a file could not be used, for a program that explains it to a sysop.
enum class FileProblem {
    None,
    Missing,        // no such file, or a directory on the way is missing
    NotRegular,     // a directory, a pipe, a device or a socket
    UntrustedLink,  // a symbolic link on the way that the rule does not follow
    Permission,     // the permission bits forbid it
    Other,          // a device error, too many open files, ...
};

// The problem that a DOS error number of the file layer stands for.
FileProblem problemOf(std::int16_t error);

// A file's date and time of last writing, to the nanosecond where the file
// system keeps it (to 100 ns on NTFS).
struct FileTime {
    std::int64_t seconds = 0;  // since 1970-01-01 00:00 UTC
    std::int32_t nanoseconds = 0;
    friend bool operator==(const FileTime&, const FileTime&) = default;
};

// What tells one version of a file from another: a replacement is a new file
// (a new inode or file index), a change in place a new size or modification time.
struct FileIdentity {
    std::uint64_t device = 0;  // the device, or the volume's serial number
    std::uint64_t file = 0;    // the inode, or the file index
    std::int64_t size = 0;
    FileTime modified{};
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what a path names now, reached under the link rule; none
// when there is no such entry or it cannot be reached.
std::optional<FileIdentity> identityAt(const std::string& path);

// An open file as the operating system names it (a descriptor, a handle).
// The layers above only hand it back to this layer, never look into it.
struct NativeFile {
    std::intptr_t value = -1;
};

}  // namespace dos
