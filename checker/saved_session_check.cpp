/*
 * Turns the date from sessionSaveDate() into a single note about the whole file, or into no
 * findings when there is no date.
 */
#include "checker/saved_session_check.h"

#include <optional>
#include <string>

#include "menu/door_menu_file.h"

Findings checkSavedSession() {
    const std::optional<std::string> date = sessionSaveDate();
    if (!date) return {};
    return {{kSessionSaveFile, 0, Severity::Note,
             std::string("holds the doors of an editor session that ended without saving (a "
                         "hang-up or SIGTERM) on ") +
                 *date + ": to make them the door menu, cp vanta.sav vanta.cfg"}};
}
