#include "menu/door_menu_file.h"

#include <string_view>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/dos_text.h"
#include "dos/file_replacement.h"
#include "menu/door_line.h"

namespace {

MenuFileStatus failure(std::int16_t error, std::string_view doing) {
    return {error, std::string(doing) + " vanta.cfg: " + dos::errorName(error)};
}

// Reads the whole file into `table` with the columns of one generation.
// Nothing is stored when the file cannot be read or holds more doors than
// the table has room for.
MenuFileStatus readDoorMenu(DoorTable& table, std::size_t lineLength,
                            DoorRecord (*doorFromLine)(std::string_view)) {
    dos::FileReader file;
    if (const std::int16_t error = file.open(kDoorMenuFile)) return failure(error, "Cannot read");
    dos::TextLineReader reader(file);

    DoorTable read;
    std::string line;
    unsigned long long lines = 0;
    // Past the table's room the lines are only counted, so that the sysop is
    // told how many doors the file holds.
    while (reader.readLine(line, read.isFull() ? 0 : lineLength) && !reader.error()) {
        ++lines;
        if (!read.isFull()) read.append(doorFromLine(line));
    }
    if (reader.error()) return failure(reader.error(), "Cannot read");
    if (lines > static_cast<unsigned long long>(kMaxDoors)) {
        return {dos::kTooManyDoors, "VANTA.CFG holds " + std::to_string(lines) +
                                        " doors; the menu has room for " +
                                        std::to_string(kMaxDoors) + "."};
    }
    table = std::move(read);
    return {};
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

MenuFileStatus writeDoorMenu(const std::string& text) {
    const dos::PathLookup lookup = dos::findPath(kDoorMenuFile);
    if (const std::int16_t error = dos::replaceFile(lookup.path, text)) {
        return failure(error, "Cannot write");
    }
    if (!lookup.exists) dos::noteCreated(lookup.path);
    return {};
}

}  // namespace

bool isCurrentGeneration() {
    dos::FileReader file;
    if (file.open(kDoorMenuFile) != 0) return true;
    dos::TextLineReader reader(file);
    std::string first;
    if (!reader.readLine(first, kCurrentLineLength + 1)) return true;
    return first.size() == kCurrentLineLength;
}

MenuFileStatus loadDoorMenu(DoorTable& table) {
    return readDoorMenu(table, kCurrentLineLength, doorFromCurrentLine);
}

MenuFileStatus convertOlderDoorMenu(DoorTable& table) {
    DoorTable older;
    MenuFileStatus status = readDoorMenu(older, kOlderLineLength, doorFromOlderLine);
    if (!status.ok()) return status;
    status = writeDoorMenu(menuText(older, true));
    if (status.ok()) table = std::move(older);
    return status;
}

MenuFileStatus saveDoorMenu(const DoorTable& table) {
    return writeDoorMenu(menuText(table, false));
}
