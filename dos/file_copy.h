#pragma once
// The copy under copyOpenFileWithDate of file_ops.h, as each system makes it.
// For the file layer's own implementation only.

#include <cstdint>
#include <string>

#include "dos/dos_files.h"

namespace dos {

// Replaces the file at `destination` (a path of the system) with a copy of
// the whole of `source`, from its first byte, dated as the source; the
// source's own position is left alone. A new destination takes the source's
// permissions. The source is kept from being written while it is copied, so
// the destination cannot be the source itself. 0 or a DOS error number.
std::int16_t copyFileWithDate(const FileReader& source, const std::string& destination);

}  // namespace dos
