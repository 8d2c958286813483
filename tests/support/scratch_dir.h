#pragma once
// A scratch directory for one test: made fresh under the system's temporary
// directory, the current directory while it lives (the programs read the door
// menu file from there), and removed with all it holds at the end. The tests
// of every program and library use this one.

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

namespace scratch {

// Whole files, without anything else: the DOS files library's listings of
// the directory are left as they are, for the tests of that library.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace scratch

// For a run that makes a scratch directory for every input (a fuzz target):
// in memory where there is a memory file system, as every save syncs its file.
inline void scratchDirsInMemoryWherePossible() {
    if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
}

class ScratchDir {
  public:
    enum class Access {
        Owner,
        // Open to every user, as a BBS directory shared with the BBS's own
        // user, so that a test's child that dropped root can work in it.
        EveryUser,
    };
    enum class Place { Current, Elsewhere };

    explicit ScratchDir(Access access = Access::Owner, Place place = Place::Current)
        : previous_(std::filesystem::current_path()), entered_(place == Place::Current) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vanta-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        if (access == Access::EveryUser) ::chmod(path_.c_str(), 0777);
        if (entered_) std::filesystem::current_path(path_);
        dos::forgetListings();
    }
    ~ScratchDir() {
        if (entered_) std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
        dos::forgetListings();
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file below the directory, making the directories on the way;
    // the program under test sees it at once.
    void write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        scratch::writeFile(file, bytes);
        dos::forgetListings();
    }

    void makeDirectory(const std::string& relative) const {
        std::filesystem::create_directories(path_ / relative);
        dos::forgetListings();
    }

    std::string read(const std::string& relative) const {
        return scratch::readFile(path_ / relative);
    }

    bool exists(const std::string& relative) const {
        return std::filesystem::exists(path_ / relative);
    }

    // The names in the directory, to see that nothing else was left there.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            out.insert(entry.path().filename().string());
        }
        return out;
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
    bool entered_;
};
