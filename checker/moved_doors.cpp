/*
 * Compares the doors of the backup menu with those of the present one and warns about usage files
 * whose number has changed hands. matchDoors() aligns the two lists by trimmed name with a
 * longest-common-subsequence table, and pairGap() fills in the stretches between matches.
 * checkMovedDoors() then walks the old numbers and reports a door that moved or vanished if a
 * usage file still opens under its old number.
 */
#include "checker/moved_doors.h"

#include <memory>
#include <string>

#include "bulletin_input/door_names.h"
#include "bulletin_input/usage_file.h"
#include "dos/text_case.h"
#include "menu/door_menu_file.h"
#include "terminal/cp437.h"

namespace {

std::string trimmedName(const BulletinTable& table, int door) {
    return trimBlanks(table.row(door).name);
}

std::string doorCalled(const BulletinTable& table, int door) {
    return "door " + std::to_string(door) + " '" + utf8FromCp437(trimmedName(table, door)) + "'";
}

// Pairs the doors of two gaps between matched doors: a gap as long on both
// sides is taken for doors changed in place, not removed and added.
void pairGap(std::vector<int>& match, int beforeFrom, int beforeTo, int nowFrom, int nowTo) {
    // Both ranges exclude their end, so adjacent matches give 0 and 0 and pair nothing. In gaps of
    // unequal length the doors keep the 0 that matchDoors() set, which stands for gone.
    if (beforeTo - beforeFrom != nowTo - nowFrom) return;
    for (int i = 0; beforeFrom + i < beforeTo; ++i)
        match[static_cast<std::size_t>(beforeFrom + i - 1)] = nowFrom + i;
}

}  // namespace

std::vector<int> matchDoors(const BulletinTable& before, const BulletinTable& now) {
    const int n = before.doorCount;
    const int m = now.doorCount;
    // The longest run of doors in the same order, by names; at most 501 x 501.
    std::vector<int> longest(static_cast<std::size_t>((n + 1) * (m + 1)), 0);
    const auto at = [m](int i, int j) { return static_cast<std::size_t>(i * (m + 1) + j); };
    // Filled from the end, since each cell builds on the cells after it. The extra last row and
    // column stay 0 for an exhausted list.
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j) {
            longest[at(i, j)] = trimmedName(before, i + 1) == trimmedName(now, j + 1)
                                    ? longest[at(i + 1, j + 1)] + 1
                                    : std::max(longest[at(i + 1, j)], longest[at(i, j + 1)]);
        }
    }
    std::vector<int> match(static_cast<std::size_t>(n), 0);
    int i = 0;
    int j = 0;
    int gapBefore = 1;
    int gapNow = 1;
    // Old A, B, C against new A, C gives {1, 0, 2}: B is stepped over because skipping it keeps
    // the match of C.
    while (i < n && j < m) {
        if (trimmedName(before, i + 1) == trimmedName(now, j + 1)) {
            pairGap(match, gapBefore, i + 1, gapNow, j + 1);
            match[static_cast<std::size_t>(i)] = j + 1;
            ++i;
            ++j;
            gapBefore = i + 1;
            gapNow = j + 1;
        } else if (longest[at(i + 1, j)] >= longest[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    // The doors after the last match form a gap too; without this call a renamed last door would
    // count as removed.
    pairGap(match, gapBefore, n + 1, gapNow, m + 1);
    return match;
}

Findings checkMovedDoors(const BulletinTable& now, const dos::FileDirectory& usage) {
    Findings findings;
    auto before = std::make_unique<BulletinTable>();
    // No backup, or one that cannot be read: nothing to compare with.
    if (readDoorNames(*before, kBackupFile).failed()) return findings;
    const std::vector<int> match = matchDoors(*before, now);
    for (int door = 1; door <= before->doorCount; ++door) {
        const int movedTo = match[static_cast<std::size_t>(door - 1)];
        if (movedTo == door) continue;
        const std::string name = usageFileName("", door);
        if (usage.openFile(name).error != 0) continue;
        std::string message = "belonged to " + doorCalled(*before, door) + ", ";
        message += movedTo == 0 ? std::string("which is no longer in the menu")
                                : "now door " + std::to_string(movedTo);
        message += door <= now.doorCount ? "; it is now shown for " + doorCalled(now, door)
                                         : std::string("; no door reads it now");
        findings.push_back({usage.pathOf(name), 0, Severity::Warning, std::move(message)});
    }
    return findings;
}
