#pragma once
// The answers of a dialog turned into door record fields.

#include <string>
#include <string_view>

std::string normalCategory(std::string_view answer);
std::string normalPpeFlag(std::string_view answer);
std::string normalHighlightCode(std::string_view answer);
std::string normalShortcut(std::string_view answer);
