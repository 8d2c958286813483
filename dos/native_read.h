#pragma once
// The one read of an open file that the file layer's readers are built on,
// as each system makes it. For the file layer's own implementation only.

#include <cstddef>
#include <cstdint>

#include "dos/file_opening.h"

namespace dos {

// Reads up to `size` bytes, through interruptions: the count, 0 at the end of
// the data, or -1 after a failure, whose DOS error number goes to `error`.
long long readSome(NativeFile file, char* out, std::size_t size, std::int16_t& error);

// After a whole block of NULs: true when the rest of the file is a hole of a
// sparse file, and the file is then at its end; false where the system cannot
// tell, or data follows.
bool restIsHole(NativeFile file);

}  // namespace dos
