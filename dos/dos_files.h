#pragma once
// Files under DOS names on Linux: "\" separates directories, and every
// component is matched to an existing entry without regard to the case of the
// letters a-z (an exact match first). A name that matches nothing keeps the
// case it was given in, so a new file is created as it was named.
// Directory listings are read once and kept for the run.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dos/file_opening.h"

namespace dos {

struct PathLookup {
    std::string path;        // the Linux path to use
    bool exists = false;     // the last component names an existing entry
    std::int16_t error = 0;  // kPathNotFound when a directory on the way is missing
};

// The Linux path for a DOS name.
PathLookup findPath(std::string_view dosName);

// The entry of a directory (a Linux path) that a name stands for without
// regard to case, from the directory's listing alone; nothing when none does.
std::optional<std::string> findEntry(const std::string& linuxDirectory, const std::string& name);

// Tells the listing cache that a file now exists under this Linux path.
void noteCreated(const std::string& linuxPath);

// Drops every kept listing (tests that change directories behind the cache).
void forgetListings();

// Makes a file size limit fail a write (as a full disk) instead of ending the program.
void ignoreFileSizeSignal();

// Writes all of the bytes to an open descriptor, through interruptions and
// short writes; 0 or a DOS error number (kDiskFull when nothing more fits).
std::int16_t writeAll(int fd, std::string_view bytes);

// A file opened for reading, read through a buffer of its own. Every reader
// of these files drops NUL bytes, and a hole of a sparse file reads as NULs:
// after a whole block of them the reader asks where the data goes on and
// passes over the hole at once, so that a file of terabytes that occupies a
// few blocks costs what those blocks cost. (read() gives every byte.)
class FileReader {
  public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // Opens a DOS name for reading; 0 or a DOS error number.
    std::int16_t open(std::string_view dosName);
    // Opens a Linux path for reading; 0 or a DOS error number. Only a regular
    // file is opened, without blocking, and links only under the link rule.
    std::int16_t openPath(const std::string& linuxPath);
    // Takes over a file opened under the link rule; 0 or its error.
    std::int16_t adopt(OpenedFile opened);
    // What fstat told of the open file.
    const struct stat& info() const { return info_; }
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // The next byte (0-255), or -1 at the end of the file or after a read error.
    int next() {
        if (position_ < filled_) return static_cast<unsigned char>(buffer_[position_++]);
        return refill() ? static_cast<unsigned char>(buffer_[position_++]) : -1;
    }
    // The next byte without taking it, or -1.
    int peek() {
        if (position_ < filled_) return static_cast<unsigned char>(buffer_[position_]);
        return refill() ? static_cast<unsigned char>(buffer_[position_]) : -1;
    }
    // The bytes read ahead and not yet taken, for readers that scan a block at
    // a time; empty when nothing is buffered (see fill()).
    std::string_view buffered() const { return {buffer_ + position_, filled_ - position_}; }
    void consume(std::size_t count) { position_ += count; }
    // Makes sure some bytes are buffered; false at the end of the file or after a read error.
    bool fill() { return position_ < filled_ || refill(); }
    // Reads up to `size` bytes straight into `out`; returns the count, 0 at the end.
    std::size_t read(char* out, std::size_t size);
    // Starts reading again from the first byte.
    std::int16_t rewind();

    // 0, or the DOS error number of a failed read.
    std::int16_t error() const { return error_; }
    void close();

  private:
    bool refill();

    int fd_ = -1;
    std::int16_t error_ = 0;
    bool afterZeroBlock_ = false;  // the last block read held only NULs
    struct stat info_ {};
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    // Large enough that a long door menu file costs few reads; small enough
    // for the stack.
    char buffer_[65536];
};

}  // namespace dos
