#include "dos/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "dos/dos_error.h"
#include "dos/dos_files.h"

namespace dos {
namespace {

inline constexpr int kMaxLinks = 40;  // as the kernel allows in one path
inline constexpr int kNameTries = 100;

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string uniqueSuffix() {
    static unsigned counter = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^
                              (static_cast<unsigned long>(::getpid()) << 20) ^ (++counter);
    return std::to_string(mix % 1000000000UL) + ".tmp";
}

// Keeps the new directory entry across a power failure; a failure here does
// not undo a rename that has been done.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

LinkTarget followLinks(const std::string& linuxPath) {
    LinkTarget out{linuxPath, 0};
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(out.path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return out;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
        const ssize_t length = ::readlink(out.path.c_str(), link.data(), link.size());
        if (length < 0) return out;
        link.resize(static_cast<std::size_t>(length));
        out.path = !link.empty() && link.front() == '/' ? link : directoryOf(out.path) + "/" + link;
    }
    out.error = kPathNotFound;
    return out;
}

FileReplacement::~FileReplacement() {
    discard();
}

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

std::int16_t FileReplacement::begin(const std::string& linuxPath) {
    discard();
    ignoreFileSizeSignal();
    const LinkTarget target = followLinks(linuxPath);
    if (target.error) return target.error;

    struct stat old {};
    const bool exists = ::stat(target.path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return errorFromErrno(errno);
    if (exists && S_ISDIR(old.st_mode)) return errorFromErrno(EISDIR);
    // A device or a pipe cannot be renamed over; and a file we may not write
    // stays protected, as it would be against writing in place.
    if (exists && !S_ISREG(old.st_mode)) return kAccessDenied;
    if (exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        return errorFromErrno(errno);
    }

    // A new file is created as any new file would be; a replacement starts
    // private and takes the old file's bits once it is there.
    const mode_t mode = exists ? 0600 : 0666;
    const std::string stem = directoryOf(target.path) + "/." + baseNameOf(target.path) + ".";
    for (int attempt = 0; attempt < kNameTries && fd_ < 0; ++attempt) {
        const std::string candidate = stem + uniqueSuffix();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = candidate;
        } else if (errno != EEXIST) {
            // A missing directory is a missing path, not a missing file.
            return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
        }
    }
    if (fd_ < 0) return errorFromErrno(EEXIST);
    target_ = target.path;
    if (exists) {
        // Only root may give a file away; anyone else's replacement stays their own.
        [[maybe_unused]] const int ownerKept = ::fchown(fd_, old.st_uid, old.st_gid);
        if (::fchmod(fd_, old.st_mode & 07777) != 0) return errorFromErrno(errno);
    }
    return 0;
}

std::int16_t FileReplacement::write(std::string_view bytes) {
    if (fd_ < 0) return kInvalidHandle;
    return writeAll(fd_, bytes);
}

std::int16_t FileReplacement::commit() {
    if (fd_ < 0) return kInvalidHandle;
    if (::fsync(fd_) != 0) return errorFromErrno(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return errorFromErrno(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return errorFromErrno(errno);
    temporary_.clear();
    syncDirectory(directoryOf(target_));
    return 0;
}

std::int16_t replaceFile(const std::string& linuxPath, std::string_view contents) {
    FileReplacement replacement;
    if (const std::int16_t error = replacement.begin(linuxPath)) return error;
    if (const std::int16_t error = replacement.write(contents)) return error;
    return replacement.commit();
}

}  // namespace dos
