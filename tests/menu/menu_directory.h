#pragma once
// A scratch directory that is the current directory while a door menu test
// runs, open to every user so that a child that dropped root can work there,
// and the file helpers the door menu tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "support/scratch_dir.h"

struct MenuDirectory : ::testing::Test {
    ScratchDir scratch{ScratchDir::Access::EveryUser};
    const std::filesystem::path root = scratch.path();

    void writeFile(const std::string& name, std::string_view bytes) const {
        scratch.write(name, bytes);
    }
    static std::string readFile(const std::string& name) { return scratch::readFile(name); }
    // The names in the scratch directory, to see that nothing else was left there.
    std::set<std::string> names() const { return scratch.names(); }
};
