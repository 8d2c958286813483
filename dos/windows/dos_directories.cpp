/*
 * Changes the current directory, tests for directories and lists names through Win32 calls.
 * changeDirectory relies on isDirectory, so a directory behind a link that checkLinks refuses is
 * reported as a path not found. Both changeDirectory and forEachName return 0 or a DOS error
 * number.
 */
#include "dos/dos_directories.h"

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/windows/windows_files.h"

namespace dos {

std::int16_t changeDirectory(std::string_view dosName) {
    const PathLookup lookup = findPath(dosName);
    if (!lookup.exists || !isDirectory(lookup.path)) return kPathNotFound;
    if (!::SetCurrentDirectoryW(widePath(lookup.path).c_str())) return lastError();
    forgetListings();
    return 0;
}

bool isDirectory(const std::string& path) {
    const std::wstring wide = widePath(path);
    if (wide.empty() || checkLinks(wide) != 0) return false;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::int16_t forEachName(const std::string& directory,
                         const std::function<void(std::string_view name)>& see) {
    std::string pattern = directory;
    if (pattern.empty()) pattern = ".";
    if (pattern.back() != '\\' && pattern.back() != '/') pattern += separatorFor(directory);
    pattern += '*';
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileExW(widePath(pattern).c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // An empty directory has no names at all, not even "." on some file systems.
        return error == ERROR_FILE_NOT_FOUND ? std::int16_t{0} : errorFromWindows(error);
    }
    do {
        // The entries "." and ".." are passed on as well where the file system lists them.
        see(narrowName(found.cFileName));
    } while (::FindNextFileW(search, &found));
    // Read before FindClose, which may overwrite it; running out of names is the normal end.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    return error == ERROR_NO_MORE_FILES ? std::int16_t{0} : errorFromWindows(error);
}

}  // namespace dos
