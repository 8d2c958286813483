#include "menu/door_menu_file.h"

#include <algorithm>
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

// The lines of the open file, each cut to what either generation's columns
// can use. Past the table's room the lines are only counted, so that the
// sysop is told how many doors the file holds.
MenuFileStatus readLines(DoorMenuSnapshot& snapshot) {
    dos::TextLineReader reader(snapshot.file);
    const std::size_t room = static_cast<std::size_t>(kMaxDoors);
    // Room for the lines that fit the table, so that they are read without
    // growing the text on the way.
    const auto fileSize = static_cast<unsigned long long>(snapshot.file.info().st_size);
    snapshot.lineText.reserve(static_cast<std::size_t>(
        std::min<unsigned long long>(fileSize, room * (kCurrentLineLength + 1))));
    snapshot.lineEnds.reserve(room);
    std::string line;
    unsigned long long count = 0;
    while (reader.readLine(line, count < room ? kCurrentLineLength + 1 : 0) && !reader.error()) {
        if (count < room) snapshot.addLine(line);
        ++count;
    }
    if (reader.error()) {
        snapshot.clearLines();
        return failure(reader.error(), "Cannot read");
    }
    snapshot.currentGeneration =
        snapshot.lineCount() == 0 || snapshot.line(0).size() == kCurrentLineLength;
    if (count > static_cast<unsigned long long>(kMaxDoors)) {
        snapshot.clearLines();
        return {dos::kTooManyDoors, "VANTA.CFG holds " + std::to_string(count) +
                                        " doors; the menu has room for " +
                                        std::to_string(kMaxDoors) + "."};
    }
    return {};
}

// The doors of the snapshot by one generation's columns, read into the
// table's own slots.
void readDoors(const DoorMenuSnapshot& snapshot, std::size_t lineLength,
               DoorRecord (*doorFromLine)(std::string_view), DoorTable& table) {
    table.clear();
    for (std::size_t i = 0; i < snapshot.lineCount(); ++i) {
        table.append(doorFromLine(snapshot.line(i).substr(0, lineLength)));
    }
}

// The file's new contents: one line for each door not deleted.
std::string menuText(const DoorTable& table, bool blankPpePaths) {
    std::string text;
    for (int n = 1; n <= table.count(); ++n) {
        const DoorRecord& door = table.door(n);
        if (isDeletedDoor(door)) continue;
        if (blankPpePaths) {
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

MenuFileStatus writeDoorMenu(const std::string& text, std::optional<dos::FileIdentity>* version) {
    const dos::PathLookup lookup = dos::findPath(kDoorMenuFile);
    struct stat info {};
    dos::ReplacementModel model;
    model.expected = version;
    if (const std::int16_t error = dos::replaceFile(lookup.path, text, model, &info)) {
        return failure(error, "Cannot write");
    }
    if (version) *version = dos::identityOf(info);
    return {};
}

}  // namespace

std::string_view DoorMenuSnapshot::line(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : lineEnds[i - 1];
    return std::string_view(lineText).substr(start, lineEnds[i] - start);
}

void DoorMenuSnapshot::clearLines() {
    lineText.clear();
    lineEnds.clear();
}

void DoorMenuSnapshot::addLine(std::string_view line) {
    lineText.append(line);
    lineEnds.push_back(lineText.size());
}

MenuFileStatus readDoorMenuSnapshot(DoorMenuSnapshot& snapshot) {
    snapshot.identity.reset();
    snapshot.clearLines();
    snapshot.currentGeneration = true;
    if (const std::int16_t error = snapshot.file.open(kDoorMenuFile)) {
        return failure(error, "Cannot read");
    }
    snapshot.identity = dos::identityOf(snapshot.file.info());
    return readLines(snapshot);
}

MenuFileStatus backUpDoorMenu(const DoorMenuSnapshot& snapshot) {
    if (const std::int16_t error =
            dos::copyOpenFileWithDate(snapshot.file.fd(), snapshot.file.info(), kBackupFile)) {
        return failure(error, "Cannot write", kBackupFile);
    }
    return {};
}

void loadSnapshotDoors(const DoorMenuSnapshot& snapshot, DoorTable& table) {
    readDoors(snapshot, kCurrentLineLength, doorFromCurrentLine, table);
}

MenuFileStatus convertOlderSnapshot(DoorMenuSnapshot& snapshot, DoorTable& table) {
    DoorTable older;
    readDoors(snapshot, kOlderLineLength, doorFromOlderLine, older);
    const std::string text = menuText(older, true);
    const MenuFileStatus status = writeDoorMenu(text, &snapshot.identity);
    if (!status.ok()) return status;
    table = std::move(older);
    // The snapshot now holds the file as written: the deleted doors left out.
    snapshot.clearLines();
    snapshot.currentGeneration = true;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        snapshot.addLine(std::string_view(text).substr(start, end - start));
        start = end + 2;
    }
    return status;
}

std::optional<dos::FileIdentity> currentDoorMenuIdentity() {
    return dos::identityAt(dos::findPath(kDoorMenuFile).path);
}

bool doorMenuChangedSince(const std::optional<dos::FileIdentity>& identity) {
    const std::optional<dos::FileIdentity> now = currentDoorMenuIdentity();
    if (!identity || !now) return identity.has_value() != now.has_value();
    return !(*identity == *now);
}

bool isCurrentGeneration() {
    DoorMenuSnapshot snapshot;
    readDoorMenuSnapshot(snapshot);
    return snapshot.currentGeneration;
}

MenuFileStatus loadDoorMenu(DoorTable& table) {
    DoorMenuSnapshot snapshot;
    const MenuFileStatus status = readDoorMenuSnapshot(snapshot);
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
