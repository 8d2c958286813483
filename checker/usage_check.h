#pragma once
// The check of the doors' usage files in the directory that vantablt is
// given, as vantablt will read them for the door menu in the current directory.

#include <string_view>

#include "checker/finding.h"

// `directory` as it would stand on vantablt's command line, in DOS or Linux form.
Findings checkUsageFiles(std::string_view directory);

// True for a last-used text of the form MM-DD-YY that names a day of the year.
bool isUsageDate(std::string_view text);
