#pragma once
// The names of the temporary files that replacing a file makes beside it.
// They come from a few numbered places, so that a save finds those that
// killed saves left by trying a few names, never by listing a directory that
// may hold a million callers' files.

#include <string>

namespace dos {

inline constexpr int kTemporaryPlaces = 8;

// The temporary file of `target` (a name in its directory) at one place.
std::string temporaryName(const std::string& target, int place);

}  // namespace dos
