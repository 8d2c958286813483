#include "dos/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/posix/link_rule.h"
#include "dos/temporary_names.h"

namespace dos {
namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What stands in a temporary file's place.
enum class Place {
    Free,     // nothing, or what a killed save left, now removed
    Held,     // a save that still runs holds it locked
    Blocked,  // a file we may not open or remove; `blockedBy` says why
};

// The calls that only carry a mode, an owner, a lock, a date or a directory
// flush may be refused by a file system that keeps no such thing (FAT, SMB
// shares): unsupported, or not permitted where modes and owners are not
// kept. The contents are as safe without them as that file system allows.
bool refusedAsUnsupported(int errnoValue) {
    return errnoValue == ENOSYS || errnoValue == EOPNOTSUPP || errnoValue == ENOTSUP ||
           errnoValue == EPERM;
}

// A lock refused for want of locks (a network share), not because another holds it.
bool locksUnsupported(int errnoValue) {
    return refusedAsUnsupported(errnoValue) || errnoValue == ENOLCK;
}

// Removes a temporary file that a killed save left. A save that still runs
// holds a lock on its file, so only a file that can be locked at once is
// taken. Where the file system has no locks, a running save cannot be told
// from a killed one and the file is left alone.
Place removeIfLeft(int directory, const std::string& name, int& blockedBy) {
    UniqueFd fd(::openat(directory, name.c_str(),
                         O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) return Place::Free;
        blockedBy = errno;
        return Place::Blocked;
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        blockedBy = EEXIST;
        return Place::Blocked;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return Place::Held;
        blockedBy = errno;
        return Place::Blocked;
    }
    struct stat named {};
    if (::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? Place::Free : Place::Held;
    }
    // Another cleanup took it and a new save put its own file there.
    if (!sameFile(opened, named)) return Place::Held;
    if (::unlinkat(directory, name.c_str(), 0) == 0 || errno == ENOENT) return Place::Free;
    blockedBy = errno;
    return Place::Blocked;
}

// The temporary file: held locked while it is written, so that a cleanup by
// another save leaves it alone, and removed again unless it was renamed over
// the target.
class TemporaryFile {
  public:
    explicit TemporaryFile(int directory) : directory_(directory) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!name_.empty()) ::unlinkat(directory_, name_.c_str(), 0);
    }

    // Creates a file beside the target in the first place that no running
    // save holds, taking over a place that a killed save left. When none is
    // free the refusal names why: saves that still run, or files in the way
    // that we may not remove.
    std::int16_t create(const std::string& target, mode_t mode) {
        bool held = false;
        int blockedBy = 0;
        for (int place = 0; place < kTemporaryPlaces; ++place) {
            const std::string candidate = temporaryName(target, place);
            UniqueFd fd = createExclusive(candidate, mode);
            if (!fd.valid()) {
                if (errno != EEXIST) {
                    // A missing directory is a missing path, not a missing file.
                    return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
                }
                const Place found = removeIfLeft(directory_, candidate, blockedBy);
                held = held || found == Place::Held;
                if (found != Place::Free) continue;
                fd = createExclusive(candidate, mode);
                if (!fd.valid()) {
                    if (errno != EEXIST) return errorFromErrno(errno);
                    held = true;  // another save took the place in the meantime
                    continue;
                }
            }
            // Never waited for: the file is private to us, so only a cleanup
            // by another save of ours can hold it, and that one removes it.
            // Without locks on this file system the file is only ours by its
            // exclusive creation.
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
                if (errno == EWOULDBLOCK) {
                    held = true;
                    continue;
                }
                if (!locksUnsupported(errno)) {
                    const int error = errno;
                    ::unlinkat(directory_, candidate.c_str(), 0);
                    return errorFromErrno(error);
                }
            }
            // A cleanup may have taken the file in the moment before it was
            // locked; then it is no longer under its name and the next place is tried.
            struct stat opened {};
            struct stat named {};
            if (::fstat(fd.get(), &opened) == 0 &&
                ::fstatat(directory_, candidate.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                sameFile(opened, named)) {
                fd_ = std::move(fd);
                name_ = candidate;
                place_ = place;
                return 0;
            }
            held = true;
        }
        if (held) return kSaveInProgress;
        return errorFromErrno(blockedBy ? blockedBy : EEXIST);
    }

    // The place this file took, so that a cleanup passes over it.
    int place() const { return place_; }

    int fd() const { return fd_.get(); }

    // Makes the contents durable; 0 or a DOS error number.
    std::int16_t sync() { return ::fsync(fd_.get()) == 0 ? 0 : errorFromErrno(errno); }

    std::int16_t renameOver(const std::string& target) {
        if (::renameat(directory_, name_.c_str(), directory_, target.c_str()) != 0) {
            return errorFromErrno(errno);
        }
        // The file stays open (and locked) until this object ends, so that
        // what the rename did to it can still be mended.
        name_.clear();
        return 0;
    }

  private:
    UniqueFd createExclusive(const std::string& name, mode_t mode) const {
        return UniqueFd(::openat(directory_, name.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    }

    int directory_;
    UniqueFd fd_;
    std::string name_;
    int place_ = -1;
};

// Keeps the new directory entry across a power failure. A file system that
// cannot flush a directory (or a directory we may write but not open) keeps
// the entry as well as it can; a real failure is reported, though the new
// contents are then already in place.
std::int16_t syncDirectory(int directory) {
    UniqueFd fd(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return 0;
    if (::fsync(fd.get()) == 0 || refusedAsUnsupported(errno) || errno == EINVAL) return 0;
    return errorFromErrno(errno);
}

// The result of a call that only carries a mode, an owner or a date: a file
// system that keeps no such thing refuses it, and the work goes on.
std::int16_t carried(int result, int alsoRefusedWith = 0) {
    if (result == 0 || refusedAsUnsupported(errno)) return 0;
    return alsoRefusedWith != 0 && errno == alsoRefusedWith ? 0 : errorFromErrno(errno);
}

// Removes the temporary files that other saves of the same file left when
// they were killed, in every place but the one this save holds.
void removeLeftTemporaries(int directory, const std::string& target, int held) {
    for (int place = 0; place < kTemporaryPlaces; ++place) {
        int ignored = 0;
        if (place != held) removeIfLeft(directory, temporaryName(target, place), ignored);
    }
}

// Whether the entry is still the version that a save may replace; none
// stands for a file that is still missing.
bool stillTheVersion(int directory, const std::string& name,
                     const std::optional<FileIdentity>& expected) {
    struct stat now {};
    if (::fstatat(directory, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return !expected && errno == ENOENT;
    }
    return expected && *expected == identityOf(now);
}

// Gives the file this date and time of last writing. The time of last
// reading is given as it stands, not left out: FUSE's FAT ignores a change
// that leaves one of the two out.
std::int16_t setModified(int fd, const FileTime& modified) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return errorFromErrno(errno);
    const timespec times[2] = {
        now.st_atim,
        {static_cast<time_t>(modified.seconds), static_cast<long>(modified.nanoseconds)}};
    return carried(::futimens(fd, times));
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

std::int16_t replaceFileWith(const std::string& linuxPath, const ContentWriter& write,
                             const ReplacementModel& model, FileIdentity* written) {
    ignoreFileSizeSignal();
    const ResolvedPath target = resolvePath(linuxPath);
    if (target.error) return target.error;
    const int directory = target.directory.get();

    struct stat old {};
    const bool exists = ::fstatat(directory, target.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return errorFromErrno(errno);
    // A directory, a pipe or a device is no file to replace; a link here was
    // put in the moment after the rule was applied.
    if (exists && S_ISLNK(old.st_mode)) return kUntrustedLink;
    if (exists && !S_ISREG(old.st_mode)) return kPathFileAccess;
    // A file we may not write stays protected, as it would be against writing in place.
    if (exists && ::faccessat(directory, target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        return errorFromErrno(errno);
    }

    if (exists) {
        if (const std::int16_t error = hardLinkRefusal(directory, old)) return error;
    }

    struct stat modelInfo {};
    const bool modelled =
        model.newFileLike.value >= 0 && ::fstat(descriptorOf(model.newFileLike), &modelInfo) == 0;
    const struct stat* like = exists ? &old : modelled ? &modelInfo : nullptr;
    TemporaryFile temporary(directory);
    // The temporary file starts private, so that no other user can open and
    // lock it before we do, and takes its bits once it is ours.
    if (const std::int16_t error = temporary.create(target.name, 0600)) return error;
    removeLeftTemporaries(directory, target.name, temporary.place());
    // Only root may give a file away; anyone else's replacement stays their own.
    if (like && (::geteuid() == 0 || like->st_uid == ::geteuid())) {
        // An owner that this system cannot map (a file from a user namespace
        // or a share) is refused as invalid, not as a failure of the file.
        if (const std::int16_t error =
                carried(::fchown(temporary.fd(), like->st_uid, like->st_gid), EINVAL)) {
            return error;
        }
    }
    // A new file without a model gets what any new file would: 0666 less the
    // umask. No set-user-ID, set-group-ID or sticky bit is carried: a bulletin
    // or a backup is no program, and such a bit on a file root wrote would
    // hand root's rights to whoever put the old file there.
    const mode_t bits = like ? like->st_mode & 0777 : 0666 & ~currentUmask();
    if (const std::int16_t error = carried(::fchmod(temporary.fd(), bits))) return error;
    if (const std::int16_t error = write(NativeFile{temporary.fd()})) return error;
    if (model.modified) {
        if (const std::int16_t error = setModified(temporary.fd(), *model.modified)) return error;
    }
    if (const std::int16_t error = temporary.sync()) return error;
    if (model.expected && !stillTheVersion(directory, target.name, *model.expected)) {
        return kFileChanged;
    }
    if (const std::int16_t error = temporary.renameOver(target.name)) return error;
    // Some file systems (FUSE's FAT) stamp a renamed file with the time of
    // the rename, and what fstat tells may still be the date set before: the
    // date that must be kept is set once more.
    if (model.modified) {
        if (const std::int16_t error = setModified(temporary.fd(), *model.modified)) return error;
    }
    // Told after the rename, which may have changed the date: the identity
    // that the next save of this file expects.
    if (written) {
        struct stat info {};
        if (::fstat(temporary.fd(), &info) != 0) return errorFromErrno(errno);
        *written = identityOf(info);
    }
    const std::int16_t flushed = syncDirectory(directory);
    if (!exists) noteCreated(linuxPath);
    return flushed;
}

std::int16_t replaceFile(const std::string& linuxPath, std::string_view contents,
                         const ReplacementModel& model, FileIdentity* written) {
    return replaceFileWith(
        linuxPath, [contents](NativeFile file) { return writeAll(file, contents); }, model,
        written);
}

}  // namespace dos
