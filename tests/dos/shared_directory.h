#pragma once
// A scratch directory that is the current directory while a test runs,
// writable by every user as a BBS directory shared with the BBS's own user.
// It has no sticky bit, so the kernel's own link protection does not apply.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/scratch_dir.h"

struct SharedDirectory : ::testing::Test {
    ScratchDir scratch{ScratchDir::Access::EveryUser};
    const std::filesystem::path root = scratch.path();

    static void write(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
        scratch::writeFile(name, bytes);
        ::chmod(name.c_str(), mode);
    }
    static std::string read(const std::string& name) { return scratch::readFile(name); }
    std::set<std::string> names() const { return scratch.names(); }
};
