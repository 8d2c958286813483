/*
 * Opens the entry at a path for its attributes alone and builds its FileIdentity, or gives none
 * when the name, link check, open or query fails.
 */
#include "dos/file_opening.h"

#include "dos/windows/windows_files.h"

namespace dos {

std::optional<FileIdentity> identityAt(const std::string& path) {
    const std::wstring wide = widePath(path);
    if (wide.empty() || checkLinks(wide) != 0) return std::nullopt;
    // Backup semantics let a directory be opened, so it has an identity too.
    HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kDenyNone, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    if (!known) return std::nullopt;
    return identityOf(info);
}

}  // namespace dos
