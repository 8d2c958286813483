#pragma once
// Directories under DOS names: moving into one, telling one from a file, and
// looking at every name one holds without keeping the listing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace dos {

// Makes the directory the current one, as a `cd` before a program would; 0 or
// a DOS error number. The kept listings of the old current directory are dropped.
std::int16_t changeDirectory(std::string_view dosName);

// True when a directory stands under the Linux path (a trusted link to one included).
bool isDirectory(const std::string& linuxPath);

// Shows each name of the directory to `see`, one at a time, without keeping
// them: a directory of a million entries costs no more memory than one of ten.
// 0 or a DOS error number.
std::int16_t forEachName(const std::string& linuxDirectory,
                         const std::function<void(std::string_view name)>& see);

}  // namespace dos
