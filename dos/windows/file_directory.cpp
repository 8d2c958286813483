#include "dos/file_directory.h"

#include "dos/dos_error.h"
#include "dos/windows/windows_files.h"

namespace dos {

void FileDirectory::close() {
    if (isOpen()) ::CloseHandle(handleOf(directory_));
    directory_ = {};
}

std::int16_t FileDirectory::openFound() {
    const std::wstring wide = widePath(path_);
    if (const std::int16_t error = checkLinks(wide)) return error;
    // Held open, without denying anything, so that the directory the files
    // are opened in cannot be swapped for a link meanwhile.
    HANDLE handle = ::CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY, kDenyNone, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_ACCESS_DENIED ? kAccessDenied : kPathNotFound;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ::CloseHandle(handle);
        return kPathNotFound;
    }
    directory_ = nativeOf(handle);
    return 0;
}

std::int16_t FileDirectory::openFile(const std::string& name, FileReader& reader) const {
    reader.close();
    // Only a name of the directory itself, never a path or a pattern.
    if (name.empty() || name.find_first_of("\\/:*?") != std::string::npos) return kFileNotFound;
    const std::wstring wide = widePath(pathOf(name));
    if (const std::int16_t error = checkLink(wide)) return error;
    HANDLE handle = INVALID_HANDLE_VALUE;
    BY_HANDLE_FILE_INFORMATION info{};
    if (const std::int16_t error = openCheckedFile(wide, kDenyNone, handle, info)) {
        return error == kPathNotFound ? kFileNotFound : error;
    }
    reader.adopt(nativeOf(handle), identityOf(info));
    return 0;
}

}  // namespace dos
