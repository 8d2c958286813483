#pragma once
// The fuzz targets run the programs' file code in the current directory: a
// scratch one made for each input and removed after it, so that no run
// leaves anything behind and no input sees another's files.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "dos/dos_files.h"

class InScratchDirectory {
  public:
    // Once, before the first input (from LLVMFuzzerInitialize).
    static void prepare() {
        // In memory where there is a memory file system: every save syncs its file.
        if (::access("/dev/shm", W_OK) == 0) parent() = "/dev/shm";
        starting() = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        check(starting() >= 0, "cannot keep the starting directory");
    }

    InScratchDirectory() {
        std::snprintf(path_, sizeof path_, "%s/vanta-fuzz-XXXXXX", parent());
        check(::mkdtemp(path_) != nullptr, "no scratch directory");
        check(::chdir(path_) == 0, "cannot enter the scratch directory");
        dos::forgetListings();
    }
    ~InScratchDirectory() {
        // The fuzzer's own directory, where its corpus paths lead.
        check(::fchdir(starting()) == 0, "cannot go back");
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
        dos::forgetListings();
    }
    InScratchDirectory(const InScratchDirectory&) = delete;
    InScratchDirectory& operator=(const InScratchDirectory&) = delete;

  private:
    static const char*& parent() {
        static const char* path = "/tmp";
        return path;
    }
    static int& starting() {
        static int fd = -1;
        return fd;
    }
    static void check(bool condition, const char* what) {
        if (!condition) {
            std::fprintf(stderr, "fuzz scratch directory: %s\n", what);
            std::abort();
        }
    }

    char path_[64];
};
