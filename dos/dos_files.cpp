#include "dos/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "descriptor/write_all.h"
#include "dos/dos_error.h"
#include "dos/file_opening.h"

namespace dos {
namespace {

// The names of one length in one directory, read once: looking up 500 usage
// files in a directory of thousands costs one scan, not 500, and only names
// that can match a lookup (those of the same length) are kept, so a
// directory of a million callers' files costs no more memory than the few
// names looked up. Each lower-cased name keeps the first of its spellings in
// name order, so the choice is the same every run.
struct Listing {
    bool readable = false;
    std::unordered_map<std::string, std::string> folded;  // lower-cased name -> its first spelling
    std::unordered_set<std::string> ambiguous;  // lower-cased names with several spellings
};

void addName(Listing& listing, std::string folded, std::string name) {
    auto [entry, added] = listing.folded.try_emplace(std::move(folded), name);
    if (added || entry->second == name) return;
    listing.ambiguous.insert(entry->first);
    if (name < entry->second) entry->second = std::move(name);
}

std::string foldCase(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Listings are kept by directory and name length.
std::string listingKey(const std::string& directory, std::size_t length) {
    return directory + '\0' + std::to_string(length);
}

std::unordered_map<std::string, Listing>& listings() {
    static std::unordered_map<std::string, Listing> cache;
    return cache;
}

Listing readListing(const std::string& directory, std::size_t length) {
    Listing listing;
    if (DIR* dir = ::opendir(directory.c_str())) {
        errno = 0;
        while (dirent* entry = ::readdir(dir)) {
            if (std::strlen(entry->d_name) == length) {
                std::string name = entry->d_name;
                std::string folded = foldCase(name);
                addName(listing, std::move(folded), std::move(name));
            }
            errno = 0;
        }
        // A listing cut short by a failed read would leave out names that are
        // there: such a directory is looked into by exact names only, as one
        // that cannot be listed at all.
        listing.readable = errno == 0;
        ::closedir(dir);
    }
    return listing;
}

// The listing used last: 500 usage files are looked up in one directory in a row.
struct LastListing {
    std::string directory;
    std::size_t length = 0;
    const Listing* listing = nullptr;
};

LastListing& lastListing() {
    static LastListing last;
    return last;
}

const Listing& listingOf(const std::string& directory, std::size_t length) {
    LastListing& last = lastListing();
    if (last.listing && last.length == length && last.directory == directory) return *last.listing;
    auto& cache = listings();
    const std::string key = listingKey(directory, length);
    auto found = cache.find(key);
    if (found == cache.end()) found = cache.emplace(key, readListing(directory, length)).first;
    last = {directory, length, &found->second};
    return found->second;
}

// The entry of a directory that a name stands for, if any.
std::optional<std::string> matchEntry(const std::string& directory, const std::string& prefix,
                                      const std::string& name) {
    const Listing& listing = listingOf(directory, name.size());
    if (!listing.readable) {
        // A directory we may enter but not list: only the exact name can be had.
        struct stat info {};
        if (::stat((prefix + name).c_str(), &info) == 0) return name;
        return std::nullopt;
    }
    const std::string folded = foldCase(name);
    auto found = listing.folded.find(folded);
    if (found == listing.folded.end()) return std::nullopt;
    if (found->second == name || !listing.ambiguous.count(folded)) return found->second;
    // Several spellings differ only in case: the exact one wins when it is there.
    struct stat info {};
    if (::lstat((prefix + name).c_str(), &info) == 0) return name;
    return found->second;
}

}  // namespace

void ignoreFileSizeSignal() {
    // A file size limit must come back as a failed write (a full disk), not end the program.
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

PathLookup findPath(std::string_view dosName) {
    PathLookup out;
    if (dosName.empty()) {
        out.error = kFileNotFound;
        return out;
    }
    std::string name(dosName);
    std::replace(name.begin(), name.end(), '\\', '/');

    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        if (slash > start) parts.push_back(name.substr(start, slash - start));
        start = slash + 1;
    }

    std::string prefix = name.front() == '/' ? "/" : "";
    // The name exactly as given is the match that every component's search
    // would find first; trying it costs one call where a search would list
    // directories that may hold a million files.
    std::string exact = prefix;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        exact += parts[i];
        if (i + 1 < parts.size()) exact += '/';
    }
    if (struct stat info{}; !exact.empty() && ::lstat(exact.c_str(), &info) == 0) {
        out.path = exact;
        out.exists = true;
        return out;
    }

    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::optional<std::string> entry;
        if (part == "." || part == "..") {
            entry = part;
        } else {
            entry = matchEntry(prefix.empty() ? "." : prefix, prefix, part);
        }
        if (!entry) {
            // Nothing matches: the rest keeps the case it was given in.
            for (std::size_t j = i; j < parts.size(); ++j) {
                prefix += parts[j];
                if (j + 1 < parts.size()) prefix += '/';
            }
            out.path = prefix;
            out.error = i + 1 == parts.size() ? kFileNotFound : kPathNotFound;
            return out;
        }
        prefix += *entry;
        if (i + 1 < parts.size()) prefix += '/';
    }
    out.path = prefix.empty() ? "." : prefix;
    out.exists = true;
    return out;
}

std::optional<std::string> findEntry(const std::string& linuxDirectory, const std::string& name) {
    const std::string prefix = linuxDirectory == "/" ? "/" : linuxDirectory + "/";
    return matchEntry(linuxDirectory, prefix, name);
}

void noteCreated(const std::string& linuxPath) {
    const std::size_t slash = linuxPath.rfind('/');
    std::string directory = slash == std::string::npos ? "." : linuxPath.substr(0, slash);
    if (directory.empty()) directory = "/";
    const std::string name = slash == std::string::npos ? linuxPath : linuxPath.substr(slash + 1);
    auto found = listings().find(listingKey(directory, name.size()));
    if (found == listings().end() || !found->second.readable) return;
    addName(found->second, foldCase(name), name);
}

void forgetListings() {
    lastListing() = {};
    listings().clear();
}

// ---- FileReader

FileReader::~FileReader() {
    close();
}

std::int16_t FileReader::open(std::string_view dosName) {
    const PathLookup lookup = findPath(dosName);
    if (!lookup.exists) return lookup.error;
    return openPath(lookup.path);
}

std::int16_t FileReader::openPath(const std::string& linuxPath) {
    return adopt(openRegularFile(linuxPath));
}

std::int16_t FileReader::adopt(OpenedFile opened) {
    close();
    error_ = opened.error;
    if (opened.error) return opened.error;
    info_ = opened.info;
    fd_ = opened.fd.release();
    afterZeroBlock_ = false;
    return 0;
}

bool FileReader::refill() {
    position_ = 0;
    filled_ = 0;
    if (fd_ < 0 || error_) return false;
    if (afterZeroBlock_) {
        afterZeroBlock_ = false;
        const off_t here = ::lseek(fd_, 0, SEEK_CUR);
        // No data after a hole: the rest of the file is that hole. A file
        // system that cannot tell holes answers otherwise and is read on.
        if (here >= 0 && ::lseek(fd_, here, SEEK_DATA) < 0 && errno == ENXIO) {
            ::lseek(fd_, 0, SEEK_END);
            return false;
        }
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error_ = errorFromErrno(errno);
            return false;
        }
        filled_ = static_cast<std::size_t>(got);
        afterZeroBlock_ = filled_ == sizeof buffer_ && buffer_[0] == 0 &&
                          std::memcmp(buffer_, buffer_ + 1, filled_ - 1) == 0;
        return got > 0;
    }
}

std::size_t FileReader::read(char* out, std::size_t size) {
    std::size_t copied = std::min(size, filled_ - position_);
    std::copy(buffer_ + position_, buffer_ + position_ + copied, out);
    position_ += copied;
    while (copied < size && fd_ >= 0 && !error_) {
        const ssize_t got = ::read(fd_, out + copied, size - copied);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error_ = errorFromErrno(errno);
        if (got <= 0) break;
        copied += static_cast<std::size_t>(got);
    }
    return copied;
}

std::int16_t FileReader::rewind() {
    position_ = 0;
    filled_ = 0;
    afterZeroBlock_ = false;
    if (fd_ < 0) return kInvalidHandle;
    if (::lseek(fd_, 0, SEEK_SET) < 0) error_ = errorFromErrno(errno);
    return error_;
}

void FileReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    position_ = 0;
    filled_ = 0;
}

std::int16_t writeAll(int fd, std::string_view bytes) {
    // A descriptor that takes nothing more reports ENOSPC: a full disk.
    const int error = descriptor::writeAll(fd, bytes);
    return error == 0 ? std::int16_t{0} : errorFromErrno(error);
}

}  // namespace dos
