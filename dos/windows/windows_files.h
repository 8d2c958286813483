#pragma once
// What the Windows implementation of the file layer shares among its files:
// names turned into wide-character paths, Windows' error numbers (which are
// DOS's own numbering) turned into the layer's, identities and dates from
// handles, and the link rule. For dos/windows/ only.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/file_opening.h"

namespace dos {

// A name as the program got it (UTF-8 when it is valid UTF-8, else in the
// ANSI code page that the command line came in) as a wide-character path.
std::wstring widePath(std::string_view name);
// A name that Windows gave (a directory entry) as UTF-8.
std::string narrowName(std::wstring_view name);

// The layer's error number for a Windows error number.
std::int16_t errorFromWindows(DWORD error);
inline std::int16_t lastError() {
    return errorFromWindows(::GetLastError());
}

inline HANDLE handleOf(NativeFile file) {
    return reinterpret_cast<HANDLE>(file.value);
}
inline NativeFile nativeOf(HANDLE handle) {
    return NativeFile{reinterpret_cast<std::intptr_t>(handle)};
}

FileTime fileTimeOf(const FILETIME& time);
FILETIME windowsTimeOf(const FileTime& time);
FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info);

// The link rule on a whole path: every component that is a symbolic link or
// a junction must be owned by the running user or by the Administrators. 0,
// kUntrustedLink, or the error met on the way.
std::int16_t checkLinks(const std::wstring& path);
// The same for one entry alone, in a directory already checked.
std::int16_t checkLink(const std::wstring& entry);

// The share modes of DOS: deny-none for reading (other programs may read,
// write and replace the file meanwhile) and deny-write for a copy's source.
inline constexpr DWORD kDenyNone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
inline constexpr DWORD kDenyWrite = FILE_SHARE_READ | FILE_SHARE_DELETE;

// Opens a regular file for reading under the link rule, with the share mode
// given; `file` receives the handle, `info` what Windows tells of it. 0 or an error.
std::int16_t openRegularFile(const std::string& path, DWORD share, HANDLE& file,
                             BY_HANDLE_FILE_INFORMATION& info);

// The same for a path whose links were already checked.
std::int16_t openCheckedFile(const std::wstring& path, DWORD share, HANDLE& file,
                             BY_HANDLE_FILE_INFORMATION& info);

}  // namespace dos
