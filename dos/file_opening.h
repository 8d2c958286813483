#pragma once
// Opening files in a directory that other users may write, as a BBS
// directory often is while root (or an administrator) runs the tools. One
// rule for symbolic links holds for every file the programs open: a link is
// followed only when it is owned by the user running the program or by root
// (on Windows, the Administrators). Anyone else's link is refused, whatever
// it points to: following it would act with our rights on a path its owner
// chose, and whether its owner could have read or replaced what lies at the
// end of that path (through directories it may not enter, with groups, ACLs
// and mount options of its own) is not something we can judge for another
// user. The rule holds for every component of a path, directories on the way
// included. Files are opened without blocking and must be regular files: a
// named pipe, a device or a socket is refused, never waited on or read.
//
// When root runs on Linux, a file of several hard links is used only when
// the user who owns its directory could have made that link under the
// kernel's protected_hardlinks rule: the file is that user's own, or it is no
// set-user-ID or set-group-ID file and every user may read and write it.
// Where the kernel's rule is off, this keeps a link to root's own file from
// being read or replaced as if the BBS's user had put it there.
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
    UntrustedLink,  // a symbolic or hard link that the rules do not let us use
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
