#pragma once
// The terminal descriptions installed where the terminfo library looks for
// them, by name, for tests that hold our terminal code against every one.

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

inline std::set<std::string> installedTerminals() {
    std::set<std::string> names;
    for (const char* root : {"/usr/share/terminfo", "/lib/terminfo", "/etc/terminfo"}) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) names.insert(it->path().filename().string());
        }
    }
    return names;
}
