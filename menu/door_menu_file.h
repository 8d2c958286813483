#pragma once
// The door menu file in the current directory: one line per door, line n is
// door n. The current generation has 80-character lines with a PPE path, the
// older one 56-character lines without. The name is matched without regard to
// case, so VANTA.CFG or Vanta.cfg is the same file; a new one is vanta.cfg.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_opening.h"
#include "menu/door_menu_format.h"
#include "menu/door_table.h"

inline constexpr char kBackupFile[] = "vanta.bak";
// Where a session that a hang-up or a shutdown ended keeps its doors.
inline constexpr char kSessionSaveFile[] = "vanta.sav";

struct MenuFileStatus {
    std::int16_t error = 0;  // 0, a DOS error number, or dos::kTooManyDoors
    std::string reason;      // for the sysop, e.g. "Cannot write vanta.cfg: Disk full"
    bool ok() const { return error == 0; }
};

// The door menu file as the editor found it at start-up: opened once and read
// once, and held open so that the backup copy is made of the very file that
// was read. Its identity tells at save whether another program changed it.
struct DoorMenuSnapshot {
    dos::FileReader file;
    std::optional<dos::FileIdentity> identity;  // none while there is no file
    bool currentGeneration = true;
    // The doors of a file of the current generation, read by the current
    // columns as its lines came.
    DoorTable doors;
    // A file of the older generation is kept as each line's first 81
    // characters, enough to read the columns of either generation: they
    // stand one after another in olderText, line i ending at olderEnds[i].
    std::string olderText;
    std::vector<std::size_t> olderEnds;

    std::size_t olderLineCount() const { return olderEnds.size(); }
    std::string_view olderLine(std::size_t i) const;
    void clearDoors();
};

// Opens and reads the file. kFileNotFound when there is none; a directory, a
// pipe or a link that may not be followed in its place is no missing file.
// A file of more lines than the table has room for is refused. A check of
// the file that wants only its generation and whether it fits keeps no doors.
enum class SnapshotDoors { Kept, OnlyCounted };
MenuFileStatus readDoorMenuSnapshot(DoorMenuSnapshot& snapshot,
                                    SnapshotDoors doors = SnapshotDoors::Kept);

// Copies the file that the snapshot read to vanta.bak, with its date and time.
MenuFileStatus backUpDoorMenu(const DoorMenuSnapshot& snapshot);

// The snapshot's doors by the current columns, whichever generation the
// file is of; they move from the snapshot into the table.
void loadSnapshotDoors(DoorMenuSnapshot& snapshot, DoorTable& table);

// The snapshot's doors by the older columns, written back in the current
// generation with every PPE path blank. On failure the table and the file
// are unchanged; on success the snapshot holds the new file's lines and
// identity.
MenuFileStatus convertOlderSnapshot(DoorMenuSnapshot& snapshot, DoorTable& table);

// True when the file is no longer the one that `identity` describes: another
// program replaced, changed, removed or created it.
bool doorMenuChangedSince(const std::optional<dos::FileIdentity>& identity);

// What the file is now (none when there is none).
std::optional<dos::FileIdentity> currentDoorMenuIdentity();

// True when the first line is exactly 80 characters long. A file that holds
// no line at all is an empty menu of the current generation; a file that
// cannot be read is left for loadDoorMenu to report.
bool isCurrentGeneration();

// Reads every line by the current columns; the count becomes the number of
// lines. On failure the table is unchanged.
MenuFileStatus loadDoorMenu(DoorTable& table);

// Reads every line by the older columns and rewrites the file in the current
// generation, every PPE path blank. On failure the table and the file are
// unchanged.
MenuFileStatus convertOlderDoorMenu(DoorTable& table);

// Replaces the file with doors 1 to count, leaving out deleted ones. On
// failure the old file is unchanged. `version`, when given, is the version of
// the file that may be replaced: another program's save in the moment before
// the rename fails with dos::kFileChanged. On success it receives the new
// file's identity.
MenuFileStatus saveDoorMenu(const DoorTable& table,
                            std::optional<dos::FileIdentity>* version = nullptr);

// What saveDoorMenu writes for the table.
std::string doorMenuText(const DoorTable& table);

// Writes what saveDoorMenu would to vanta.sav beside vanta.cfg, replaced
// whole under the same link rule; a new vanta.sav takes vanta.cfg's
// permission bits. vanta.cfg itself is not touched.
MenuFileStatus saveSessionDoors(const DoorTable& table);

// When vanta.sav was last written, in local time as "2027-01-02 03:14" (empty
// when the date cannot be told), if there is one (a regular file).
std::optional<std::string> sessionSaveDate();
