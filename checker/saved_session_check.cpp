#include "checker/saved_session_check.h"

#include <ctime>
#include <string>

#include "dos/dos_files.h"

Findings checkSavedSession() {
    dos::FileReader saved;
    if (saved.open(kSavedSessionFile) != 0) return {};
    const auto written = static_cast<std::time_t>(saved.identity().modified.seconds);
    char date[32] = "";
    // The checker runs one thread: the C library's own result is safe to take.
    if (const std::tm* local = std::localtime(&written))
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", local);
    return {{kSavedSessionFile, 0, Severity::Note,
             std::string("holds the doors of an editor session that ended without saving (a "
                         "hang-up or SIGTERM) on ") +
                 date + ": to make them the door menu, cp vanta.sav vanta.cfg"}};
}
