#include "dos/stream_input.h"

#include "dos/dos_error.h"
#include "dos/windows/windows_files.h"

namespace dos {

StreamInput::~StreamInput() {
    if (owned_ && fd_ != -1) ::CloseHandle(handleOf(NativeFile{fd_}));
}

InputRefusal StreamInput::open(const std::string& path) {
    const std::wstring wide = widePath(path);
    // Under the link rule, as every other file: another user's link cannot put
    // an administrator's file on a page.
    if (!wide.empty()) {
        if (const std::int16_t refused = checkLinks(wide)) {
            error_ = refused;
            return InputRefusal::Error;
        }
    }
    // A named pipe or a device (CON, NUL, COM1) is opened only to be looked
    // at; nothing is read from it.
    HANDLE handle = wide.empty()
                        ? INVALID_HANDLE_VALUE
                        : ::CreateFileW(wide.c_str(), GENERIC_READ, kDenyNone, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error_ = wide.empty() ? kFileNotFound : lastError();
        return InputRefusal::Error;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk = ::GetFileType(handle) == FILE_TYPE_DISK;
    if (!disk || !::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::CloseHandle(handle);
        error_ = kPathFileAccess;
        return disk ? InputRefusal::Directory : InputRefusal::NotPlain;
    }
    // Kernel handles fit in 32 bits on 64-bit Windows, for 32-bit programs to share them.
    fd_ = static_cast<int>(nativeOf(handle).value);
    owned_ = true;
    return InputRefusal::None;
}

void StreamInput::useStandardInput() {
    fd_ = static_cast<int>(nativeOf(::GetStdHandle(STD_INPUT_HANDLE)).value);
    owned_ = false;
}

std::size_t StreamInput::read(char* out, std::size_t size) {
    if (fd_ == -1 || error_) return 0;
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(size < (1u << 30) ? size : (1u << 30));
    if (!::ReadFile(handleOf(NativeFile{fd_}), out, want, &got, nullptr)) {
        // A pipe whose writer went away has simply ended.
        if (::GetLastError() != ERROR_BROKEN_PIPE) error_ = lastError();
        return 0;
    }
    return got;
}

}  // namespace dos
