#include "dos/windows/windows_files.h"

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <vector>

#include "dos/dos_error.h"

namespace dos {
namespace {

// Standard input, output and errors carry bytes as they are, as on Linux: the
// C library would otherwise turn each line feed into a carriage return and a
// line feed on the way out, and back on the way in. Every program reads or
// writes through this file, so this is set before main runs.
const bool g_binaryStreams = [] {
    for (int stream : {0, 1, 2}) ::_setmode(stream, _O_BINARY);
    return true;
}();

std::wstring converted(UINT codePage, DWORD flags, std::string_view name) {
    if (name.empty()) return {};
    const int size = static_cast<int>(name.size());
    const int length = ::MultiByteToWideChar(codePage, flags, name.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, flags, name.data(), size, out.data(), length);
    return out;
}

// Windows counts time in 100 ns steps from 1601; the layer in seconds from 1970.
constexpr std::int64_t kEpochDifference = 11644473600LL;
constexpr std::int64_t kStepsPerSecond = 10000000LL;

// The owner of the link itself; false when Windows cannot tell.
bool linkOwnerOf(const std::wstring& path, std::vector<unsigned char>& owner) {
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE handle = ::CreateFileW(path.c_str(), READ_CONTROL, kDenyNone, nullptr, OPEN_EXISTING,
                                  flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    PSID sid = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD status = ::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &sid,
                                           nullptr, nullptr, nullptr, &descriptor);
    ::CloseHandle(handle);
    const bool known = status == ERROR_SUCCESS && sid != nullptr && ::IsValidSid(sid);
    if (known) {
        const DWORD length = ::GetLengthSid(sid);
        const auto* bytes = static_cast<const unsigned char*>(sid);
        owner.assign(bytes, bytes + length);
    }
    if (descriptor) ::LocalFree(descriptor);
    return known;
}

// The SID of the user that runs the program.
const std::vector<unsigned char>& runningUser() {
    static const std::vector<unsigned char> user = [] {
        std::vector<unsigned char> out;
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return out;
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
            const auto* bytes = static_cast<const unsigned char*>(sid);
            out.assign(bytes, bytes + ::GetLengthSid(sid));
        }
        ::CloseHandle(token);
        return out;
    }();
    return user;
}

bool isAdministrators(const std::vector<unsigned char>& sid) {
    return ::IsWellKnownSid(const_cast<unsigned char*>(sid.data()), WinBuiltinAdministratorsSid) ||
           ::IsWellKnownSid(const_cast<unsigned char*>(sid.data()), WinLocalSystemSid);
}

// Whether the entry is a symbolic link or a junction (other reparse points,
// such as files kept in the cloud, are files as any other); false when it
// does not exist.
bool isLink(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    ::FindClose(search);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
    return found.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
           found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT;
}

}  // namespace

std::wstring widePath(std::string_view name) {
    std::wstring out = converted(CP_UTF8, MB_ERR_INVALID_CHARS, name);
    if (out.empty() && !name.empty()) out = converted(CP_ACP, 0, name);
    return out;
}

std::string narrowName(std::wstring_view name) {
    if (name.empty()) return {};
    const int size = static_cast<int>(name.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, name.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, name.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

std::int16_t errorFromWindows(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return kGeneralFailure;  // a failure that Windows did not explain
        // Another program holds the file in a way that excludes ours: DOS's
        // sharing and lock violations, reported as the denied access they are.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
        case ERROR_PRIVILEGE_NOT_HELD:
            return kAccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_FILE_TOO_LARGE:
            return kDiskFull;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_CANT_RESOLVE_FILENAME:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return kPathNotFound;
        case ERROR_NO_DATA:  // a pipe whose reader went away
        case ERROR_BROKEN_PIPE:
            return kWriteFault;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return kGeneralFailure;
        default:
            break;
    }
    // Up to 31, Windows' numbers are the DOS error numbers themselves.
    if (error <= 31) return static_cast<std::int16_t>(error);
    return kGeneralFailure;
}

FileTime fileTimeOf(const FILETIME& time) {
    const std::int64_t steps = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    std::int64_t seconds = steps / kStepsPerSecond;
    std::int64_t rest = steps % kStepsPerSecond;
    return {seconds - kEpochDifference, static_cast<std::int32_t>(rest * 100)};
}

FILETIME windowsTimeOf(const FileTime& time) {
    const std::int64_t steps =
        (time.seconds + kEpochDifference) * kStepsPerSecond + time.nanoseconds / 100;
    const auto bits = static_cast<std::uint64_t>(steps);
    return {static_cast<DWORD>(bits & 0xFFFFFFFFu), static_cast<DWORD>(bits >> 32)};
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    FileIdentity out;
    out.device = info.dwVolumeSerialNumber;
    out.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    out.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) |
                                         info.nFileSizeLow);
    out.modified = fileTimeOf(info.ftLastWriteTime);
    return out;
}

std::int16_t checkLinks(const std::wstring& path) {
    // The whole path, so that every directory on the way is looked at.
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return lastError();
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return lastError();
    full.resize(length);
    // Past the root ("C:\" or "\\server\share\"), each separator ends a component.
    std::size_t start = 0;
    if (full.size() >= 3 && full[1] == L':') {
        start = 3;
    } else if (full.rfind(L"\\\\", 0) == 0) {
        start = full.find(L'\\', full.find(L'\\', 2) + 1);
        if (start == std::wstring::npos) return 0;
        ++start;
    }
    for (std::size_t end = start; end <= full.size(); ++end) {
        if (end < full.size() && full[end] != L'\\' && full[end] != L'/') continue;
        if (end == start) {
            ++start;
            continue;
        }
        start = end + 1;
        if (const std::int16_t error = checkLink(full.substr(0, end))) return error;
    }
    return 0;
}

std::int16_t checkLink(const std::wstring& entry) {
    if (!isLink(entry)) return 0;
    std::vector<unsigned char> linkOwner;
    if (!linkOwnerOf(entry, linkOwner)) return kUntrustedLink;
    // Anyone else's link is refused, whatever it leads to: whether its owner
    // could have read or replaced what lies there is not ours to judge.
    return linkOwner == runningUser() || isAdministrators(linkOwner) ? 0 : kUntrustedLink;
}

std::int16_t openRegularFile(const std::string& path, DWORD share, HANDLE& file,
                             BY_HANDLE_FILE_INFORMATION& info) {
    file = INVALID_HANDLE_VALUE;
    const std::wstring wide = widePath(path);
    if (wide.empty()) return kFileNotFound;
    if (const std::int16_t error = checkLinks(wide)) return error;
    return openCheckedFile(wide, share, file, info);
}

std::int16_t openCheckedFile(const std::wstring& wide, DWORD share, HANDLE& file,
                             BY_HANDLE_FILE_INFORMATION& info) {
    file = INVALID_HANDLE_VALUE;
    // Backup semantics let a directory be opened, so that it is told apart
    // from a missing file and refused as no regular file.
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    // A device (CON, NUL, COM1), a pipe or a directory is no file to read.
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::CloseHandle(handle);
        return kPathFileAccess;
    }
    file = handle;
    return 0;
}

}  // namespace dos
