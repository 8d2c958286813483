/*
 * Hands out a file's bytes through a buffer that refill loads and read drains before going to the
 * file itself. A stored error stops both from reading further. After a full block of NULs, the
 * next refill first asks whether only a hole remains.
 */
#include <algorithm>
#include <cstring>

#include "dos/dos_files.h"
#include "dos/native_read.h"

// The parts of FileReader that are the same on every system; opening,
// closing and rewinding are each system's own.

namespace dos {

FileReader::~FileReader() {
    close();
}

std::int16_t FileReader::open(std::string_view dosName) {
    const PathLookup lookup = findPath(dosName);
    if (!lookup.exists) return lookup.error;
    return openPath(lookup.path);
}

void FileReader::adopt(NativeFile file, const FileIdentity& identity) {
    close();
    error_ = 0;
    file_ = file;
    identity_ = identity;
    afterZeroBlock_ = false;
}

bool FileReader::refill() {
    position_ = 0;
    filled_ = 0;
    if (!isOpen() || error_) return false;
    if (afterZeroBlock_) {
        afterZeroBlock_ = false;
        if (restIsHole(file_)) return false;
    }
    const long long got = readSome(file_, buffer_, sizeof buffer_, error_);
    if (got <= 0) return false;
    filled_ = static_cast<std::size_t>(got);
    // Comparing the block with itself one byte on proves all bytes equal the first, so a zero
    // first byte means all NULs.
    afterZeroBlock_ = filled_ == sizeof buffer_ && buffer_[0] == 0 &&
                      std::memcmp(buffer_, buffer_ + 1, filled_ - 1) == 0;
    return true;
}

std::size_t FileReader::read(char* out, std::size_t size) {
    // With 10 bytes unread and a size of 50, 10 come from the buffer and up to 40 straight from
    // the file.
    std::size_t copied = std::min(size, filled_ - position_);
    std::copy(buffer_ + position_, buffer_ + position_ + copied, out);
    position_ += copied;
    while (copied < size && isOpen() && !error_) {
        const long long got = readSome(file_, out + copied, size - copied, error_);
        if (got <= 0) break;
        copied += static_cast<std::size_t>(got);
    }
    return copied;
}

}  // namespace dos
