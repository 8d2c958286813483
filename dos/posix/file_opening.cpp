#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "dos/dos_error.h"
#include "dos/posix/link_rule.h"

namespace dos {
namespace {

inline constexpr int kMaxLinks = 40;  // as many as the kernel follows in one path
inline constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

// The links followed so far while one name is resolved, so that a loop ends.
struct Walk {
    int links = 0;
};

ResolvedPath failed(std::int16_t error) {
    ResolvedPath out;
    out.error = error;
    return out;
}

std::vector<std::string> componentsOf(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = slash + 1;
    }
    return parts;
}

// A descriptor of our own for the directory a walk starts in.
UniqueFd startDirectory(int directory, std::string_view path) {
    if (!path.empty() && path.front() == '/') {
        return UniqueFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (directory == AT_FDCWD) return UniqueFd(AT_FDCWD);
    return UniqueFd(::fcntl(directory, F_DUPFD_CLOEXEC, 0));
}

std::int16_t readLinkText(int linkFd, off_t sizeHint, std::string& text) {
    std::size_t room = static_cast<std::size_t>(sizeHint > 0 ? sizeHint : 255) + 1;
    for (;;) {
        text.assign(room, '\0');
        const ssize_t length = ::readlinkat(linkFd, "", text.data(), text.size());
        if (length < 0) return errorFromErrno(errno);
        if (static_cast<std::size_t>(length) < room) {
            text.resize(static_cast<std::size_t>(length));
            return 0;
        }
        room *= 2;
    }
}

ResolvedPath resolveFrom(int directory, std::string_view path, Walk& walk);
ResolvedPath resolveEntryIn(UniqueFd directory, const std::string& name, Walk& walk);

// The link held open by `linkFd`, found in `directory`: where it leads, when
// the rule lets it be followed.
ResolvedPath followLink(int directory, int linkFd, const struct stat& link, Walk& walk) {
    if (++walk.links > kMaxLinks) return failed(kPathNotFound);
    // Checked before the text is followed, so that another user's link costs
    // no walk and tells nothing of what lies at its end.
    if (link.st_uid != ::geteuid() && link.st_uid != 0) return failed(kUntrustedLink);
    std::string text;
    if (const std::int16_t error = readLinkText(linkFd, link.st_size, text)) return failed(error);
    return resolveFrom(directory, text, walk);
}

// Steps into the directory that a resolved entry names.
UniqueFd enterDirectory(const ResolvedPath& entry) {
    return UniqueFd(::openat(entry.directory.get(), entry.name.c_str(),
                             O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

ResolvedPath resolveEntryIn(UniqueFd directory, const std::string& name, Walk& walk) {
    UniqueFd entry(::openat(directory.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!entry.valid() || ::fstat(entry.get(), &info) != 0) {
        if (errno != ENOENT) return failed(errorFromErrno(errno));
        // A name not taken yet: the file to create.
        return {std::move(directory), name, 0};
    }
    if (S_ISLNK(info.st_mode)) return followLink(directory.get(), entry.get(), info, walk);
    return {std::move(directory), name, 0};
}

ResolvedPath resolveFrom(int directory, std::string_view path, Walk& walk) {
    UniqueFd current = startDirectory(directory, path);
    if (!current.valid()) return failed(errorFromErrno(errno));
    const std::vector<std::string> parts = componentsOf(path);
    if (parts.empty()) return {std::move(current), ".", 0};
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        ResolvedPath step = resolveEntryIn(std::move(current), parts[i], walk);
        if (step.error) return step;
        current = enterDirectory(step);
        if (!current.valid()) return failed(kPathNotFound);
    }
    return resolveEntryIn(std::move(current), parts.back(), walk);
}

OpenedFile openedFrom(int directory, int fd) {
    OpenedFile out;
    out.fd.reset(fd);
    if (::fstat(fd, &out.info) != 0) {
        out.error = errorFromErrno(errno);
    } else if (!S_ISREG(out.info.st_mode)) {
        out.error = kPathFileAccess;
    } else {
        out.error = hardLinkRefusal(directory, out.info);
    }
    if (out.error) out.fd.reset();
    return out;
}

OpenedFile openFailure(int errnoValue) {
    OpenedFile out;
    // A socket cannot be opened at all; it is no file, not a missing device.
    out.error = errnoValue == ENXIO || errnoValue == EOPNOTSUPP ? kPathFileAccess
                                                                : errorFromErrno(errnoValue);
    return out;
}

}  // namespace

FileTime fileTimeOf(const timespec& time) {
    return {static_cast<std::int64_t>(time.tv_sec), static_cast<std::int32_t>(time.tv_nsec)};
}

std::int16_t hardLinkRefusal(int directory, const struct stat& file) {
    if (file.st_nlink <= 1 || !S_ISREG(file.st_mode) || ::geteuid() != 0) return 0;
    struct stat holder {};
    if (::fstatat(directory, "", &holder, AT_EMPTY_PATH) != 0) return errorFromErrno(errno);
    if (file.st_uid == holder.st_uid) return 0;
    // What the kernel lets anyone link: no set-user-ID file, no
    // set-group-ID program, and read and write for everyone.
    const bool setId =
        (file.st_mode & S_ISUID) || (file.st_mode & (S_ISGID | S_IXGRP)) == (S_ISGID | S_IXGRP);
    const bool everyoneMayWrite = (file.st_mode & (S_IROTH | S_IWOTH)) == (S_IROTH | S_IWOTH);
    return !setId && everyoneMayWrite ? 0 : kUntrustedHardLink;
}

FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), fileTimeOf(info.st_mtim)};
}

std::optional<FileIdentity> identityAt(const std::string& linuxPath) {
    const ResolvedPath resolved = resolvePath(linuxPath);
    struct stat info {};
    if (resolved.error || ::fstatat(resolved.directory.get(), resolved.name.c_str(), &info,
                                    AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return identityOf(info);
}

ResolvedPath resolvePath(const std::string& linuxPath) {
    Walk walk;
    return resolveFrom(AT_FDCWD, linuxPath, walk);
}

ResolvedPath resolveEntry(int directory, const std::string& name) {
    Walk walk;
    return resolveFrom(directory, name, walk);
}

OpenedFile openRegularFileAt(int directory, const std::string& name) {
    const int fd = ::openat(directory, name.c_str(), kReadFlags);
    if (fd >= 0) return openedFrom(directory, fd);
    if (errno != ELOOP) return openFailure(errno);
    // The name is a symbolic link: follow it only as the rule allows.
    const ResolvedPath target = resolveEntry(directory, name);
    if (target.error) {
        OpenedFile out;
        out.error = target.error;
        return out;
    }
    const int targetFd = ::openat(target.directory.get(), target.name.c_str(), kReadFlags);
    if (targetFd < 0) return openFailure(errno);
    return openedFrom(target.directory.get(), targetFd);
}

OpenedFile openRegularFile(const std::string& linuxPath) {
    const std::size_t slash = linuxPath.rfind('/');
    if (slash == std::string::npos) return openRegularFileAt(AT_FDCWD, linuxPath);
    // The directories on the way are walked under the rule; the file itself
    // is opened straight away and only looked at closer when it is a link.
    const OpenedDirectory directory =
        openDirectory(slash == 0 ? std::string("/") : linuxPath.substr(0, slash));
    if (directory.error) {
        OpenedFile out;
        out.error = directory.error;
        return out;
    }
    const std::string name = linuxPath.substr(slash + 1);
    return openRegularFileAt(directory.fd.get(), name.empty() ? "." : name);
}

OpenedDirectory openDirectory(const std::string& linuxPath) {
    OpenedDirectory out;
    const ResolvedPath resolved = resolvePath(linuxPath);
    if (resolved.error) {
        out.error = resolved.error == kFileNotFound ? kPathNotFound : resolved.error;
        return out;
    }
    // Only entered, never listed: a directory we may search but not read
    // still gives the files under their exact names.
    out.fd.reset(::openat(resolved.directory.get(), resolved.name.c_str(),
                          O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!out.fd.valid()) out.error = errno == EACCES ? kAccessDenied : kPathNotFound;
    return out;
}

}  // namespace dos
