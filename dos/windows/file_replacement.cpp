#include "dos/file_replacement.h"

#include <aclapi.h>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/temporary_names.h"
#include "dos/windows/windows_files.h"

namespace dos {
namespace {

// Marks an open file for removal when its last handle closes; true when Windows took it.
bool removeOnClose(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

bool lockWhole(HANDLE file) {
    OVERLAPPED whole{};
    return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                        MAXDWORD, &whole) != 0;
}

// Removes a temporary file that a killed save left. A save that still runs
// holds its file open to itself alone and locked, so only a file that can be
// opened and locked at once is taken; true when the name is free afterwards.
bool removeIfLeft(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool plain =
        ::GetFileInformationByHandle(file, &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    const bool removed = plain && lockWhole(file) && removeOnClose(file);
    ::CloseHandle(file);
    return removed;
}

// The temporary file: open to this save alone (others may not even read it)
// and locked while it is written, and removed again unless it was moved over
// the target.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::wstring directory) : directory_(std::move(directory)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (file_ == INVALID_HANDLE_VALUE) return;
        if (!moved_) removeOnClose(file_);
        ::CloseHandle(file_);
    }

    // Creates a file beside the target in the first place that no running
    // save holds, taking over a place that a killed save left.
    std::int16_t create(const std::string& target) {
        for (int place = 0; place < kTemporaryPlaces; ++place) {
            const std::wstring candidate = directory_ + widePath(temporaryName(target, place));
            HANDLE file = open(candidate);
            if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS &&
                removeIfLeft(candidate)) {
                file = open(candidate);
            }
            if (file == INVALID_HANDLE_VALUE) {
                const DWORD error = ::GetLastError();
                if (error == ERROR_FILE_EXISTS || error == ERROR_SHARING_VIOLATION ||
                    error == ERROR_ACCESS_DENIED) {
                    continue;
                }
                return errorFromWindows(error);
            }
            if (!lockWhole(file)) {
                removeOnClose(file);
                ::CloseHandle(file);
                continue;
            }
            file_ = file;
            path_ = candidate;
            place_ = place;
            return 0;
        }
        return kAccessDenied;
    }

    int place() const { return place_; }
    HANDLE handle() const { return file_; }

    // Makes the contents durable; 0 or a DOS error number.
    std::int16_t sync() { return ::FlushFileBuffers(file_) ? 0 : lastError(); }

    // Moves the file over the target, written through to the disk before it returns.
    std::int16_t moveOver(const std::wstring& target) {
        if (!::MoveFileExW(path_.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return lastError();
        }
        moved_ = true;
        return 0;
    }

  private:
    static HANDLE open(const std::wstring& path) {
        // Shared for removal only: this save moves it by its name while it
        // holds it, and nobody else can open it to read, write or lock it.
        return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE | WRITE_DAC,
                             FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    }

    std::wstring directory_;  // with its closing separator, or empty for the current one
    std::wstring path_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    int place_ = -1;
    bool moved_ = false;
};

// Whether the entry is still the version that a save may replace; none
// stands for a file that is still missing.
bool stillTheVersion(const std::wstring& target, const std::optional<FileIdentity>& expected) {
    HANDLE file = ::CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES, kDenyNone, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return !expected && ::GetLastError() == ERROR_FILE_NOT_FOUND;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    return known && expected && *expected == identityOf(info);
}

// Who may do what with the new file: what the old one allowed (its access
// list, as the permission bits are kept on Linux), else the model's.
void keepAccessOf(HANDLE from, HANDLE to) {
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(from, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                          &access, nullptr, &descriptor) == ERROR_SUCCESS &&
        access != nullptr) {
        ::SetSecurityInfo(to, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, access,
                          nullptr);
    }
    if (descriptor) ::LocalFree(descriptor);
}

// The final path of a trusted link, so that what it leads to is replaced
// and the link stays; the path itself when it is no link.
std::wstring finalPath(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kDenyNone, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    std::wstring out(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, out.data(), static_cast<DWORD>(out.size()), 0);
    if (length >= out.size()) {
        out.assign(length + 1, L'\0');
        length = ::GetFinalPathNameByHandleW(file, out.data(), static_cast<DWORD>(out.size()), 0);
    }
    ::CloseHandle(file);
    if (length == 0 || length >= out.size()) return path;
    out.resize(length);
    return out;
}

bool isLinkEntry(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

std::int16_t replaceFileWith(const std::string& path, const ContentWriter& write,
                             const ReplacementModel& model, FileIdentity* written) {
    std::wstring target = widePath(path);
    if (target.empty()) return kFileNotFound;
    if (const std::int16_t error = checkLinks(target)) return error;
    DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (isLinkEntry(attributes)) {
        target = finalPath(target);
        attributes = ::GetFileAttributesW(target.c_str());
    }
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_PATH_NOT_FOUND) return kPathNotFound;
        if (error != ERROR_FILE_NOT_FOUND) return errorFromWindows(error);
    }
    HANDLE old = INVALID_HANDLE_VALUE;
    if (exists) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kPathFileAccess;
        // A device or a pipe is no file to replace; a file we may not write
        // stays protected, as it would be against writing in place.
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return kAccessDenied;
        old = ::CreateFileW(target.c_str(), GENERIC_WRITE | READ_CONTROL, kDenyNone, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (old == INVALID_HANDLE_VALUE) return lastError();
        if (::GetFileType(old) != FILE_TYPE_DISK) {
            ::CloseHandle(old);
            return kPathFileAccess;
        }
    }

    const std::size_t separator = target.find_last_of(L"\\/:");
    const std::wstring directory =
        separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
    const std::string name =
        narrowName(separator == std::wstring::npos ? target : target.substr(separator + 1));
    TemporaryFile temporary(directory);
    std::int16_t error = temporary.create(name);
    if (!error) {
        for (int place = 0; place < kTemporaryPlaces; ++place) {
            if (place != temporary.place())
                removeIfLeft(directory + widePath(temporaryName(name, place)));
        }
        const HANDLE like = exists ? old : handleOf(model.newFileLike);
        if (like != INVALID_HANDLE_VALUE) keepAccessOf(like, temporary.handle());
        // A hidden or system file stays one.
        const DWORD kept =
            exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) : 0;
        FILE_BASIC_INFO basic{};
        if (kept != 0 && ::GetFileInformationByHandleEx(temporary.handle(), FileBasicInfo, &basic,
                                                        sizeof basic)) {
            basic.FileAttributes |= kept;
            ::SetFileInformationByHandle(temporary.handle(), FileBasicInfo, &basic, sizeof basic);
        }
    }
    if (old != INVALID_HANDLE_VALUE) ::CloseHandle(old);
    if (error) return error;

    if ((error = write(nativeOf(temporary.handle())))) return error;
    if (model.modified) {
        const FILETIME modified = windowsTimeOf(*model.modified);
        if (!::SetFileTime(temporary.handle(), nullptr, nullptr, &modified)) return lastError();
    }
    if ((error = temporary.sync())) return error;
    if (written) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(temporary.handle(), &info)) return lastError();
        *written = identityOf(info);
    }
    if (model.expected && !stillTheVersion(target, *model.expected)) return kFileChanged;
    return temporary.moveOver(target);
}

std::int16_t replaceFile(const std::string& path, std::string_view contents,
                         const ReplacementModel& model, FileIdentity* written) {
    return replaceFileWith(
        path, [contents](NativeFile file) { return writeAll(file, contents); }, model, written);
}

}  // namespace dos
