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

// Removes a temporary file that a killed save left. A save that still runs
// holds a lock on its file, so only a file that can be locked at once is
// taken; true when the name is free afterwards.
bool removeIfLeft(int directory, const std::string& name) {
    UniqueFd fd(::openat(directory, name.c_str(),
                         O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return errno == ENOENT;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
    struct stat named {};
    if (::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!sameFile(opened, named)) return false;
    return ::unlinkat(directory, name.c_str(), 0) == 0;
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
    // save holds, taking over a place that a killed save left.
    std::int16_t create(const std::string& target, mode_t mode) {
        for (int place = 0; place < kTemporaryPlaces; ++place) {
            const std::string candidate = temporaryName(target, place);
            UniqueFd fd(::openat(directory_, candidate.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (!fd.valid() && errno == EEXIST && removeIfLeft(directory_, candidate)) {
                fd = UniqueFd(::openat(directory_, candidate.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            }
            if (!fd.valid()) {
                if (errno == EEXIST) continue;
                // A missing directory is a missing path, not a missing file.
                return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
            }
            // Never waited for: the file is private to us, so only a cleanup
            // by another save of ours can hold it, and that one removes it.
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
                if (errno == EWOULDBLOCK) continue;
                return errorFromErrno(errno);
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
        }
        return errorFromErrno(EEXIST);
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
        name_.clear();
        fd_.reset();  // the lock ends with the name gone
        return 0;
    }

  private:
    int directory_;
    UniqueFd fd_;
    std::string name_;
    int place_ = -1;
};

// Keeps the new directory entry across a power failure; a failure here does
// not undo a rename that has been done.
void syncDirectory(int directory) {
    UniqueFd fd(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

// Removes the temporary files that other saves of the same file left when
// they were killed, in every place but the one this save holds.
void removeLeftTemporaries(int directory, const std::string& target, int held) {
    for (int place = 0; place < kTemporaryPlaces; ++place) {
        if (place != held) removeIfLeft(directory, temporaryName(target, place));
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

    struct stat modelInfo {};
    const bool modelled = model.newFileLike.value >= 0 &&
                          ::fstat(descriptorOf(model.newFileLike), &modelInfo) == 0;
    const struct stat* like = exists ? &old : modelled ? &modelInfo : nullptr;
    TemporaryFile temporary(directory);
    // The temporary file starts private, so that no other user can open and
    // lock it before we do, and takes its bits once it is ours.
    if (const std::int16_t error = temporary.create(target.name, 0600)) return error;
    removeLeftTemporaries(directory, target.name, temporary.place());
    if (like) {
        // Only root may give a file away; anyone else's replacement stays their own.
        if (::geteuid() == 0 || like->st_uid == ::geteuid()) {
            [[maybe_unused]] const int ownerKept =
                ::fchown(temporary.fd(), like->st_uid, like->st_gid);
        }
    }
    // A new file without a model gets what any new file would: 0666 less the umask.
    const mode_t bits = like ? like->st_mode & 07777 : 0666 & ~currentUmask();
    if (::fchmod(temporary.fd(), bits) != 0) return errorFromErrno(errno);
    if (const std::int16_t error = write(NativeFile{temporary.fd()})) return error;
    if (model.modified) {
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {static_cast<time_t>(model.modified->seconds),
                                    static_cast<long>(model.modified->nanoseconds)}};
        ::futimens(temporary.fd(), times);
    }
    if (const std::int16_t error = temporary.sync()) return error;
    if (written) {
        struct stat info {};
        if (::fstat(temporary.fd(), &info) != 0) return errorFromErrno(errno);
        *written = identityOf(info);
    }
    if (model.expected && !stillTheVersion(directory, target.name, *model.expected)) {
        return kFileChanged;
    }
    if (const std::int16_t error = temporary.renameOver(target.name)) return error;
    syncDirectory(directory);
    if (!exists) noteCreated(linuxPath);
    return 0;
}

std::int16_t replaceFile(const std::string& linuxPath, std::string_view contents,
                         const ReplacementModel& model, FileIdentity* written) {
    return replaceFileWith(
        linuxPath, [contents](NativeFile file) { return writeAll(file, contents); }, model,
        written);
}

}  // namespace dos
