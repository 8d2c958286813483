#pragma once
// Sparse files for tests of what a huge file costs to read: a file of
// gigabytes that occupies a few blocks, and how many bytes this process has
// read through system calls so far (the kernel's own count), asked before
// and after instead of timing anything.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A file of `size` bytes with these bytes at these places and holes
// between; false when the file system stores the holes as data.
inline bool writeSparse(const std::string& name, off_t size,
                        const std::vector<std::pair<off_t, std::string>>& pieces) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = true;
    for (const auto& [offset, bytes] : pieces) {
        written = written && ::pwrite(fd, bytes.data(), bytes.size(), offset) ==
                                 static_cast<ssize_t>(bytes.size());
    }
    written = written && ::ftruncate(fd, size) == 0;
    struct stat info {};
    written = written && ::fstat(fd, &info) == 0;
    ::close(fd);
    return written && info.st_blocks * 512 < size / 2;
}

// None where the kernel keeps no such count.
inline std::optional<long long> bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return std::nullopt;
}

#define REQUIRE_READ_COUNT()                               \
    if (!bytesReadSoFar())                                 \
    GTEST_SKIP() << "this kernel keeps no count of bytes " \
                    "read (/proc/self/io)"

#define REQUIRE_SPARSE(written) \
    if (!(written)) GTEST_SKIP() << "this file system stores no holes"
