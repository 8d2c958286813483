#pragma once
// A scratch directory that is the current directory while a test runs,
// writable by every user as a BBS directory shared with the BBS's own user.
// It has no sticky bit, so the kernel's own link protection does not apply.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

struct SharedDirectory : ::testing::Test {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path root;

    void SetUp() override {
        char pattern[] = "/tmp/vanta-shared-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        ::chmod(root.c_str(), 0777);
        std::filesystem::current_path(root);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(root);
    }
    static void write(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
        std::ofstream(name, std::ios::binary) << bytes;
        ::chmod(name.c_str(), mode);
    }
    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            out.insert(entry.path().filename());
        }
        return out;
    }
};
