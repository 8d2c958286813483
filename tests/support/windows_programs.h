#pragma once
// The end-to-end tests can run the Windows build's programs in place of this
// build's, with the same expectations: VANTA_WINDOWS_PROGRAMS names the
// directory of the .exe files and VANTA_WINE the wine that runs them. Only
// the four programs are replaced; the tests' own tools stay as they are.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace windows_programs {

inline bool inUse() {
    const char* directory = std::getenv("VANTA_WINDOWS_PROGRAMS");
    return directory != nullptr && *directory != '\0';
}

// The command line that runs `argv`: under wine with the .exe file for one of
// the four programs when the Windows programs are in use, else as it is.
inline std::vector<std::string> command(const std::vector<std::string>& argv) {
    if (!inUse() || argv.empty()) return argv;
    const std::string name = std::filesystem::path(argv[0]).filename().string();
    constexpr std::string_view kPrograms[] = {"vantablt", "vantacheck", "vantaed3", "vantaview"};
    bool ours = false;
    for (std::string_view program : kPrograms) ours = ours || name == program;
    if (!ours) return argv;
    const char* wine = std::getenv("VANTA_WINE");
    std::vector<std::string> out{wine != nullptr && *wine != '\0' ? wine : "wine"};
    out.push_back(std::string(std::getenv("VANTA_WINDOWS_PROGRAMS")) + "/" + name + ".exe");
    out.insert(out.end(), argv.begin() + 1, argv.end());
    return out;
}

// The same as a command of the shell, each word quoted (none may hold a quote).
inline std::string shellCommand(const std::string& program) {
    std::string out;
    for (const std::string& word : command({program}))
        out += (out.empty() ? "'" : " '") + word + "'";
    return out;
}

}  // namespace windows_programs

// Skips a test whose subject is a POSIX feature that the Windows programs do
// not have (a file size limit, file modes, users, named pipes), saying which.
#define SKIP_FOR_WINDOWS_PROGRAMS(why) \
    if (windows_programs::inUse()) GTEST_SKIP() << "the Windows programs: " << why
