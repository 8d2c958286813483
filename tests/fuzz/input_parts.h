#pragma once
// The fuzz targets that make a BBS directory from their input take it in
// parts, one file's bytes after another, each part ended by a line of "==".

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

inline constexpr std::string_view kPartEnd = "\n==\n";

inline std::vector<std::string_view> splitParts(std::string_view input) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = input.find(kPartEnd);
        parts.push_back(input.substr(0, end));
        if (end == std::string_view::npos) return parts;
        input.remove_prefix(end + kPartEnd.size());
    }
}

// Writes a file of the scratch directory, and the directories on its way;
// a name the file system refuses is a file that is not there.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
