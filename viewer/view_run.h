#pragma once
// One run of the viewer: the bulletin read once, front to back, through the
// decoder into the chosen output. The exit status says whether it was done.

#include "viewer/view_options.h"

inline constexpr int kViewDone = 0;
inline constexpr int kViewFailed = 1;    // bad use, or a file that cannot be read or written
inline constexpr int kViewBadInput = 2;  // with --strict: the bulletin is not clean display codes

// Runs the viewer; reports go to standard error.
int runView(const ViewOptions& options);
