/*
 * Gives a test its own current directory and helpers to fill and inspect it. The helpers that
 * change the directory also call dos::forgetListings(), so that later lookups see the new names.
 * The current directory belongs to the whole process, so objects that overlap must end in reverse
 * order.
 */
#pragma once
// A temporary directory that a bulletin test runs in: the door menu file is
// always read from the current directory. Removed again with all it holds.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "dos/dos_files.h"

class ScratchDir {
  public:
    // mkdtemp writes the final name into the pattern itself, hence the modifiable string. A
    // failure aborts, because the tests would otherwise write into the directory they were started
    // from.
    ScratchDir() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantablt-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        std::filesystem::current_path(path_);
        dos::forgetListings();
    }
    // The process leaves the directory before it is removed. Owner rights are added back to the
    // top directory only; a test that restricts a subdirectory has to restore it.
    ~ScratchDir() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
        dos::forgetListings();
    }
    // A copy's destructor would remove the directory while the other object still used it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file below the directory, making the directories on the way.
    void write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before anyone reads the file.
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        dos::forgetListings();
    }

    void makeDirectory(const std::string& relative) const {
        std::filesystem::create_directories(path_ / relative);
        dos::forgetListings();
    }

    // A missing file also reads as an empty string; exists() tells the two apart.
    std::string read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool exists(const std::string& relative) const {
        return std::filesystem::exists(path_ / relative);
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
