/*
 * Reads, converts, backs up and saves the door menu. readDoorMenuSnapshot opens the file, notes
 * its identity and gathers its lines; loadSnapshotDoors or convertOlderSnapshot then fills a table
 * from that snapshot. Saving goes the other way, from menuText, which leaves out deleted doors, to
 * dos::replaceFile. The identity travels with the snapshot so that a later save can name the
 * version it expects to replace. Failures come back as a MenuFileStatus with a reason to show.
 */
#include "menu/door_menu_file.h"

#include <ctime>
#include <string_view>

#include "dos/dos_text.h"
#include "dos/file_ops.h"
#include "dos/file_replacement.h"
#include "menu/door_line.h"

namespace {

MenuFileStatus failure(std::int16_t error, std::string_view doing,
                       std::string_view file = kDoorMenuFile) {
    return {error, std::string(doing) + " " + std::string(file) + ": " + dos::errorName(error)};
}

// The lines of the open file. The first line's length tells the
// generation: a current one is read straight into doors, an older one is
// kept as lines, each cut to what either generation's columns can use. Past
// the table's room (or when no doors are kept) the lines are only counted, so
// that the sysop is told how many doors the file holds.
MenuFileStatus readLines(DoorMenuSnapshot& snapshot, SnapshotDoors doors) {
    dos::TextLineReader reader(snapshot.file);
    const unsigned long long kept = doors == SnapshotDoors::Kept ? kMaxDoors : 0;
    std::string storage;
    std::string_view line;
    unsigned long long count = 0;
    // The limit is one more than a current line, so that a first line of 81 characters or more
    // does not pass for one of exactly 80. The first line gets this limit even when no doors are
    // kept, because its length decides the generation.
    while (reader.readLineView(line, storage,
                               count == 0 || count < kept ? kCurrentLineLength + 1 : 0) &&
           !reader.error()) {
        if (count == 0) snapshot.currentGeneration = line.size() == kCurrentLineLength;
        if (count < kept) {
            if (snapshot.currentGeneration) {
                snapshot.doors.append(doorFromCurrentLine(line.substr(0, kCurrentLineLength)));
            } else {
                snapshot.olderText.append(line);
                // Only the end offsets are stored; olderLine works out each start from the entry
                // before.
                snapshot.olderEnds.push_back(snapshot.olderText.size());
            }
        }
        ++count;
    }
    if (reader.error()) {
        // A read that breaks off must not leave part of a menu that looks like a whole one.
        snapshot.clearDoors();
        return failure(reader.error(), "Cannot read");
    }
    // Exactly kMaxDoors doors still fit. The loop ran on to the end of the file, so the message
    // can give the full count.
    if (count > static_cast<unsigned long long>(kMaxDoors)) {
        snapshot.clearDoors();
        return {dos::kTooManyDoors, "VANTA.CFG holds " + std::to_string(count) +
                                        " doors; the menu has room for " +
                                        std::to_string(kMaxDoors) + "."};
    }
    return {};
}

// The older lines of the snapshot by one generation's columns.
void readOlderLines(const DoorMenuSnapshot& snapshot, std::size_t lineLength,
                    DoorRecord (*doorFromLine)(std::string_view), DoorTable& table) {
    table.clear();
    for (std::size_t i = 0; i < snapshot.olderLineCount(); ++i) {
        table.append(doorFromLine(snapshot.olderLine(i).substr(0, lineLength)));
    }
}

// The file's new contents: one line for each door not deleted.
std::string menuText(const DoorTable& table, bool blankPpePaths) {
    std::string text;
    for (int n = 1; n <= table.count(); ++n) {
        const DoorRecord& door = table.door(n);
        if (isDeletedDoor(door)) continue;
        if (blankPpePaths) {
            // The blanks go into a copy, so the caller's table keeps its paths. A full width of
            // them is needed because currentLineFromDoor writes the path at its own length, and a
            // shorter one would shift the columns after it.
            DoorRecord converted = door;
            converted.ppePath.assign(kPpePathWidth, ' ');
            text += currentLineFromDoor(converted);
        } else {
            text += currentLineFromDoor(door);
        }
        text += "\r\n";
    }
    return text;
}

// version works both ways: it carries the identity expected on disk and, after a successful write,
// receives that of the new file, so that the next save compares with this one. The caller may pass
// null.
MenuFileStatus writeDoorMenu(const std::string& text, std::optional<dos::FileIdentity>* version) {
    const dos::PathLookup lookup = dos::findPath(kDoorMenuFile);
    dos::FileIdentity written;
    dos::ReplacementModel model;
    model.expected = version;
    if (const std::int16_t error = dos::replaceFile(lookup.path, text, model, &written)) {
        return failure(error, "Cannot write");
    }
    if (version) *version = written;
    return {};
}

}  // namespace

std::string_view DoorMenuSnapshot::olderLine(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : olderEnds[i - 1];
    return std::string_view(olderText).substr(start, olderEnds[i] - start);
}

void DoorMenuSnapshot::clearDoors() {
    doors.clear();
    olderText.clear();
    olderEnds.clear();
}

MenuFileStatus readDoorMenuSnapshot(DoorMenuSnapshot& snapshot, SnapshotDoors doors) {
    snapshot.identity.reset();
    snapshot.clearDoors();
    // Set before opening, so a missing, unreadable or empty file counts as the current generation.
    snapshot.currentGeneration = true;
    if (const std::int16_t error = snapshot.file.open(kDoorMenuFile)) {
        return failure(error, "Cannot read");
    }
    // Taken from the open file, not looked up again by name, so it belongs to the very file whose
    // lines are read next.
    snapshot.identity = snapshot.file.identity();
    return readLines(snapshot, doors);
}

MenuFileStatus backUpDoorMenu(const DoorMenuSnapshot& snapshot) {
    if (const std::int16_t error = dos::copyOpenFileWithDate(snapshot.file, kBackupFile)) {
        return failure(error, "Cannot write", kBackupFile);
    }
    return {};
}

void loadSnapshotDoors(DoorMenuSnapshot& snapshot, DoorTable& table) {
    if (snapshot.currentGeneration) {
        // The doors are moved out, so a snapshot serves for one such load.
        table = std::move(snapshot.doors);
    } else {
        // Without a conversion even an older file is cut by the current columns;
        // convertOlderSnapshot is the one that uses the older layout.
        readOlderLines(snapshot, kCurrentLineLength, doorFromCurrentLine, table);
    }
}

MenuFileStatus convertOlderSnapshot(DoorMenuSnapshot& snapshot, DoorTable& table) {
    DoorTable older;
    readOlderLines(snapshot, kOlderLineLength, doorFromOlderLine, older);
    const std::string text = menuText(older, true);
    // The file is written before the caller's table is touched, so a failed write leaves that
    // table as it was.
    const MenuFileStatus status = writeDoorMenu(text, &snapshot.identity);
    if (!status.ok()) return status;
    // The table receives all the older doors, deleted ones included, and can therefore hold more
    // than the snapshot rebuilt below.
    table = std::move(older);
    // The snapshot now holds the file as written: the deleted doors left out.
    snapshot.clearDoors();
    snapshot.currentGeneration = true;
    for (std::size_t start = 0; start < text.size();) {
        // The search cannot fail: menuText ends every line with this pair, and currentLineFromDoor
        // has blanked both bytes inside the lines.
        const std::size_t end = text.find("\r\n", start);
        snapshot.doors.append(
            doorFromCurrentLine(std::string_view(text).substr(start, end - start)));
        start = end + 2;
    }
    return status;
}

std::optional<dos::FileIdentity> currentDoorMenuIdentity() {
    return dos::identityAt(dos::findPath(kDoorMenuFile).path);
}

bool doorMenuChangedSince(const std::optional<dos::FileIdentity>& identity) {
    const std::optional<dos::FileIdentity> now = currentDoorMenuIdentity();
    // A file that appeared or vanished counts as a change; one that was missing then and is
    // missing now does not.
    if (!identity || !now) return identity.has_value() != now.has_value();
    return !(*identity == *now);
}

bool isCurrentGeneration() {
    DoorMenuSnapshot snapshot;
    // The status is left aside: when the file cannot be opened the answer is true.
    readDoorMenuSnapshot(snapshot);
    return snapshot.currentGeneration;
}

MenuFileStatus loadDoorMenu(DoorTable& table) {
    DoorMenuSnapshot snapshot;
    const MenuFileStatus status = readDoorMenuSnapshot(snapshot);
    // After a failed read the caller's table stays untouched.
    if (status.ok()) loadSnapshotDoors(snapshot, table);
    return status;
}

MenuFileStatus convertOlderDoorMenu(DoorTable& table) {
    DoorMenuSnapshot snapshot;
    const MenuFileStatus status = readDoorMenuSnapshot(snapshot);
    if (!status.ok()) return status;
    return convertOlderSnapshot(snapshot, table);
}

MenuFileStatus saveDoorMenu(const DoorTable& table, std::optional<dos::FileIdentity>* version) {
    return writeDoorMenu(menuText(table, false), version);
}

// Built by the same call as in saveDoorMenu, which is what lets sessionChanged compare it with the
// text from the start.
std::string doorMenuText(const DoorTable& table) {
    return menuText(table, false);
}

MenuFileStatus saveSessionDoors(const DoorTable& table) {
    dos::FileReader menu;
    dos::ReplacementModel model;
    // When vanta.cfg opens, it is the pattern for the new file; when it does not, the doors are
    // still saved, with the model's defaults.
    if (menu.openPath(dos::findPath(kDoorMenuFile).path) == 0) model.newFileLike = menu.file();
    const dos::PathLookup lookup = dos::findPath(kSessionSaveFile);
    if (const std::int16_t error = dos::replaceFile(lookup.path, menuText(table, false), model)) {
        return failure(error, "Cannot write", kSessionSaveFile);
    }
    return {};
}

std::optional<std::string> sessionSaveDate() {
    // Only a file the operator could copy over vanta.cfg: a regular file
    // reached under the link rule.
    dos::FileReader kept;
    if (kept.open(kSessionSaveFile) != 0) return std::nullopt;
    const auto seconds = static_cast<std::time_t>(kept.identity().modified.seconds);
    // Starts empty so that a time that cannot be converted gives an empty date, which
    // sessionSaveNote tells apart from having no file.
    char date[32] = "";
    // The programs run one thread: the C library's own result is safe to take.
    if (const std::tm* local = std::localtime(&seconds))
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", local);
    return date;
}
