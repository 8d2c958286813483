#pragma once
// A scratch directory that is the current directory while a test runs, and
// the small file helpers the door menu tests share.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "dos/dos_files.h"

struct MenuDirectory : ::testing::Test {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path root;

    void SetUp() override {
        char pattern[] = "/tmp/vanta-menu-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        // Open to every user, so that a child that dropped root can work here.
        ::chmod(root.c_str(), 0777);
        std::filesystem::current_path(root);
        dos::forgetListings();
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        ::chmod(root.c_str(), 0777);
        std::filesystem::remove_all(root);
        dos::forgetListings();
    }

    static void writeFile(const std::string& name, std::string_view bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        dos::forgetListings();
    }
    static std::string readFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the scratch directory, to see that nothing else was left there.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            out.insert(entry.path().filename().string());
        }
        return out;
    }
};
