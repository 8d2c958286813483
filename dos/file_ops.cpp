#include "dos/file_ops.h"

#include <cstddef>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_copy.h"

namespace dos {
namespace {

inline constexpr std::size_t kNameSize = 80;  // 79 characters and a NUL

char nameBuffer[kNameSize];
char destinationBuffer[kNameSize];

// The name as the DOS program kept it: up to its first NUL, at most 79 characters.
std::string_view keepName(std::string_view name, char (&buffer)[kNameSize]) {
    std::size_t length = 0;
    while (length < name.size() && length < kNameSize - 1 && name[length] != '\0') {
        buffer[length] = name[length];
        ++length;
    }
    buffer[length] = '\0';
    return {buffer, length};
}

// DOS refuses to open a directory as a file with access denied; so is
// anything else that is no regular file.
std::int16_t asDosRefusal(std::int16_t error) {
    return error == kPathFileAccess ? kAccessDenied : error;
}

}  // namespace

std::int16_t fileExists(std::string_view name) {
    if (name.empty()) return 0;
    const std::string_view kept = keepName(name, nameBuffer);
    if (kept.empty()) return 0;
    const PathLookup lookup = findPath(kept);
    if (!lookup.exists) return 0;
    FileReader reader;
    return reader.openPath(lookup.path) ? 0 : -1;
}

std::int16_t copyOpenFileWithDate(const FileReader& source, std::string_view destination) {
    const std::string_view destinationName = keepName(destination, destinationBuffer);
    const PathLookup lookup = findPath(destinationName);
    if (lookup.error == kPathNotFound) return kPathNotFound;
    return asDosRefusal(copyFileWithDate(source, lookup.path));
}

void copyWithDate(std::string_view source, std::string_view destination, std::int16_t& result) {
    if (source.empty() || destination.empty()) {
        result = kFileNotFound;
        return;
    }
    const PathLookup lookup = findPath(keepName(source, nameBuffer));
    if (!lookup.exists) {
        result = lookup.error ? lookup.error : kFileNotFound;
        return;
    }
    FileReader in;
    if (const std::int16_t error = in.openPath(lookup.path)) {
        result = asDosRefusal(error);
        return;
    }
    result = copyOpenFileWithDate(in, destination);
}

}  // namespace dos
