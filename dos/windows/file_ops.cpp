#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_copy.h"
#include "dos/file_replacement.h"
#include "dos/windows/windows_files.h"

namespace dos {
namespace {

inline constexpr DWORD kBlockSize = 2048;

char copyBuffer[kBlockSize];

// Copies the whole of `in`, from its first byte, to `out` block by block; 0
// or a DOS error number. Reads give their offset, so the source's own
// position is left alone.
std::int16_t copyBlocks(HANDLE in, NativeFile out) {
    std::uint64_t offset = 0;
    for (;;) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!::ReadFile(in, copyBuffer, kBlockSize, &got, &at)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
            return lastError();
        }
        if (got == 0) return 0;
        if (const std::int16_t error = writeAll(out, std::string_view(copyBuffer, got)))
            return error;
        if (got < kBlockSize) return 0;
        offset += got;
    }
}

}  // namespace

std::int16_t copyFileWithDate(const FileReader& reader, const std::string& destination) {
    // The source is opened again for the copy, denying others the right to
    // write it meanwhile: the destination cannot be the source itself either,
    // as replacing it would need that right.
    HANDLE source = ::ReOpenFile(handleOf(reader.file()), GENERIC_READ, kDenyWrite, 0);
    if (source == INVALID_HANDLE_VALUE) return lastError();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(source, &info)) {
        const std::int16_t error = lastError();
        ::CloseHandle(source);
        return error;
    }
    if (const std::optional<FileIdentity> existing = identityAt(destination);
        existing && existing->device == info.dwVolumeSerialNumber &&
        existing->file == identityOf(info).file) {
        ::CloseHandle(source);
        return kAccessDenied;
    }
    const FileTime modified = fileTimeOf(info.ftLastWriteTime);
    const ReplacementModel model{nativeOf(source), &modified};
    const std::int16_t error = replaceFileWith(
        destination, [source](NativeFile out) { return copyBlocks(source, out); }, model);
    ::CloseHandle(source);
    return error;
}

}  // namespace dos
