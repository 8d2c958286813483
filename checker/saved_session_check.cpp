#include "checker/saved_session_check.h"

#include <ctime>
#include <string>

#include "dos/dos_files.h"

Findings checkSavedSession() {
    dos::FileReader saved;
    if (saved.open(kSavedSessionFile) != 0) return {};
    const std::time_t written = saved.info().st_mtim.tv_sec;
    std::tm local{};
    char date[32] = "";
    if (::localtime_r(&written, &local) != nullptr)
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    return {{kSavedSessionFile, 0, Severity::Note,
             std::string("holds the doors of an editor session that ended without saving (a "
                         "hang-up or SIGTERM) on ") +
                 date + ": to make them the door menu, cp vanta.sav vanta.cfg"}};
}
