#pragma once
// The findings as vantacheck writes them: one line each and a summary, or
// one JSON object; and the exit status they add up to.

#include <string>
#include <string_view>

#include "checker/check_options.h"
#include "checker/finding.h"

inline constexpr int kExitClean = 0;          // nothing above a note
inline constexpr int kExitWarnings = 1;       // warnings, no errors
inline constexpr int kExitErrors = 2;         // at least one error
inline constexpr int kExitCouldNotCheck = 3;  // a bad argument: nothing was checked

int exitStatusFor(const Findings& findings);

// "vanta.cfg:3: warning: ..." lines and the summary line; with `quiet`,
// only warnings and errors, and nothing at all when there are none.
std::string textReport(const Findings& findings, bool quiet);

// {"findings": [{"file", "line" (null for a whole file), "severity",
// "message"}], "errors", "warnings", "notes", "status"}; with `quiet`, the
// notes are left out of the list.
std::string jsonReport(const Findings& findings, bool quiet);
