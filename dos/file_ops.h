#pragma once
// The existence test and the backup copy that the editor runs around the door
// menu file. Names are DOS names, matched without regard to case; a name is
// taken up to its first NUL and at most its first 79 characters. Neither
// operation asks the operator anything about a failing device: it fails, and
// the copy reports the DOS error number (19 and up for a device). Both keep
// their working storage in fixed buffers and are not re-entrant. Files are
// opened under the link rule of file_opening.h.

#include <cstdint>
#include <string_view>

#include "dos/dos_files.h"

namespace dos {

// -1 when the name stands for a regular file that can be opened for reading, 0 otherwise.
std::int16_t fileExists(std::string_view name);

// Copies source to destination in blocks of 2048 bytes and gives the copy the
// source's date and time of last writing. `result` receives 0, or the DOS
// error number of the failure. The destination is replaced whole: a failed
// copy leaves it as it was. A new destination takes the source's permission
// bits (and, for root, its owner and group).
void copyWithDate(std::string_view source, std::string_view destination, std::int16_t& result);

// The same from a source already open for reading, whatever its position;
// 0 or a DOS error number.
std::int16_t copyOpenFileWithDate(const FileReader& source, std::string_view destination);

}  // namespace dos
