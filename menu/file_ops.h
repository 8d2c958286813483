#pragma once
// The existence test and the backup copy that the editor runs around the door
// menu file. Names are DOS names, matched without regard to case; a name is
// taken up to its first NUL and at most its first 79 characters. Neither
// operation asks the operator anything about a failing device: it fails, and
// the copy reports the DOS error number (19 and up for a device). Both keep
// their working storage in fixed buffers and are not re-entrant.

#include <cstdint>
#include <string_view>

// -1 when the file can be opened for reading, 0 otherwise.
std::int16_t fileExists(std::string_view name);

// Copies source to destination in blocks of 2048 bytes and gives the copy the
// source's date and time of last writing. `result` receives 0, or the DOS
// error number of the failure; a failed copy keeps what it wrote so far.
void copyWithDate(std::string_view source, std::string_view destination, std::int16_t& result);
