#include "dos/dos_files.h"

#include <algorithm>
#include <limits>

#include "dos/dos_error.h"
#include "dos/native_read.h"
#include "dos/windows/windows_files.h"

// On Windows the file system itself finds names without regard to case, and
// "\" and "/" both separate directories: a DOS name is a Windows path as it
// stands, and messages name it as it was typed.

namespace dos {

void ignoreFileSizeSignal() {
    // Windows has no file size signal: a write past a quota fails as a full disk.
}

PathLookup findPath(std::string_view dosName) {
    PathLookup out;
    if (dosName.empty()) {
        out.error = kFileNotFound;
        return out;
    }
    out.path = std::string(dosName);
    const std::wstring wide = widePath(out.path);
    if (wide.empty()) {
        out.error = kFileNotFound;
        return out;
    }
    if (::GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) {
        out.exists = true;
        return out;
    }
    out.error = ::GetLastError() == ERROR_PATH_NOT_FOUND ? kPathNotFound : kFileNotFound;
    return out;
}

std::optional<std::string> findEntry(const std::string& directory, const std::string& name) {
    // Only the name itself, never a pattern of names.
    if (name.empty() || name.find_first_of("*?") != std::string::npos) return std::nullopt;
    const std::wstring wide = widePath(directory + separatorFor(directory) + name);
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    ::FindClose(search);
    return narrowName(found.cFileName);
}

char separatorFor(std::string_view directory) {
    return directory.find('\\') != std::string_view::npos ? '\\' : '/';
}

void noteCreated(const std::string&) {
    // No listings are kept: the file system answers for case itself.
}

void forgetListings() {}

// ---- FileReader

std::int16_t FileReader::openPath(const std::string& path) {
    close();
    HANDLE handle = INVALID_HANDLE_VALUE;
    BY_HANDLE_FILE_INFORMATION info{};
    error_ = openRegularFile(path, kDenyNone, handle, info);
    if (error_) return error_;
    adopt(nativeOf(handle), identityOf(info));
    return 0;
}

bool FileReader::isHiddenOrSystem() const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!isOpen() || !::GetFileInformationByHandle(handleOf(file_), &info)) return false;
    return (info.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

long long readSome(NativeFile file, char* out, std::size_t size, std::int16_t& error) {
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(handleOf(file), out, want, &got, nullptr)) {
        // The end of a pipe is its writer going away, not a failure.
        if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
        error = lastError();
        return -1;
    }
    return got;
}

bool restIsHole(NativeFile) {
    // NTFS's sparse files are rare on a BBS's disk: read as they are.
    return false;
}

std::int16_t FileReader::rewind() {
    position_ = 0;
    filled_ = 0;
    afterZeroBlock_ = false;
    if (!isOpen()) return kInvalidHandle;
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(handleOf(file_), start, nullptr, FILE_BEGIN)) error_ = lastError();
    return error_;
}

void FileReader::close() {
    if (isOpen()) ::CloseHandle(handleOf(file_));
    file_ = {};
    position_ = 0;
    filled_ = 0;
}

std::int16_t writeAll(NativeFile file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(handleOf(file), bytes.data() + done, want, &put, nullptr))
            return lastError();
        // A file that takes nothing more is on a full disk.
        if (put == 0) return kDiskFull;
        done += put;
    }
    return 0;
}

std::int16_t writeStandardOutput(std::string_view bytes) {
    return writeAll(nativeOf(::GetStdHandle(STD_OUTPUT_HANDLE)), bytes);
}

}  // namespace dos
