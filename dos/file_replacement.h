#pragma once
// Replacing a file's contents whole, so that a failure never leaves it half
// written: the new contents go to a temporary file beside it, which is then
// renamed over it. A symbolic link is followed and its target replaced; the
// file keeps its permission bits (and, where allowed, its owner); a new file
// gets 0666 less the umask.

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// A replacement written piece by piece, for contents too large to hold in
// memory (a converted bulletin of any size): begin, write as often as needed,
// then commit. Until commit succeeds the old file is as it was, and a
// replacement dropped uncommitted leaves no temporary file behind.
class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // Checks the target and creates the temporary file beside it; 0 or a DOS
    // error number, by the same rules as replaceFile.
    std::int16_t begin(const std::string& linuxPath);
    // 0 or a DOS error number (kDiskFull when nothing more fits).
    std::int16_t write(std::string_view bytes);
    // Makes the new contents durable and puts them in the target's place.
    std::int16_t commit();

  private:
    void discard();

    int fd_ = -1;
    std::string temporary_;
    std::string target_;
};

// Replaces the file at a Linux path with `contents`; 0 or a DOS error number.
// On failure the old file is as it was and no temporary file is left. A file
// that we may not write, or that is no plain file, is refused (access denied).
std::int16_t replaceFile(const std::string& linuxPath, std::string_view contents);

// The path that a chain of symbolic links ends at (the path itself when it is
// no link); a missing final target is still the path to create.
struct LinkTarget {
    std::string path;
    std::int16_t error = 0;  // kPathNotFound for a loop of links
};
LinkTarget followLinks(const std::string& linuxPath);

}  // namespace dos
