/*
 * Builds and recognises temporary names; both functions must keep to one pattern.
 */
#include "dos/temporary_names.h"

#include <string_view>

#include "dos/file_replacement.h"

namespace dos {
namespace {

inline constexpr std::string_view kTemporaryEnd = ".tmp";

}  // namespace

std::string temporaryName(const std::string& target, int place) {
    return "." + target + "." + std::to_string(place) + std::string(kTemporaryEnd);
}

bool isTemporaryNameOf(std::string_view name, std::string_view target) {
    // "." target "." digits ".tmp"
    if (name.size() < target.size() + 2 + kTemporaryEnd.size() + 1) return false;
    // The length check above keeps the indexes below in range: a.cfg needs at least 12 characters.
    if (name[0] != '.' || name.substr(1, target.size()) != target) return false;
    if (name[target.size() + 1] != '.') return false;
    if (name.substr(name.size() - kTemporaryEnd.size()) != kTemporaryEnd) return false;
    // For .a.cfg.3.tmp and a.cfg this takes 12 - 5 - 2 - 4 = 1 character from index 7: "3".
    const std::string_view digits =
        name.substr(target.size() + 2, name.size() - target.size() - 2 - kTemporaryEnd.size());
    if (digits.empty()) return false;
    // Any run of digits passes, even a number beyond kTemporaryPlaces.
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace dos
