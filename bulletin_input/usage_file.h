#pragma once
// Door usage files: "NNN.lst" beside each other in the usage directory, one
// per door, written by the BBS host. Only the first item of a file is read:
// its first 8 characters are the date the door was last used, the rest the
// number of times it was opened.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin_input/bulletin_table.h"
#include "bulletin_input/count_text.h"
#include "bulletin_input/file_failure.h"
#include "dos/dos_files.h"
#include "dos/file_directory.h"

inline constexpr std::size_t kDateLength = 8;

// The path (ending in "\") + the door number as three digits + ".lst".
std::string usageFileName(std::string_view path, int door);

struct UsageItem {
    std::string date;        // the item's first 8 characters, all of a shorter item
    CountText count;         // the characters from the 9th on
    std::int16_t error = 0;  // dos::kInputPastEnd when the file holds no item

    // The whole item while it is short enough to be kept whole.
    std::string text() const { return date + count.text(); }
};

// Reads the first item of an open usage file, however long, in bounded memory.
UsageItem readFirstItem(dos::FileReader& file);

// What the bulletin run finds in a door's usage file.
enum class UsageSource {
    Missing,    // no file of that name: the door's usage stays blank
    NotAFile,   // a directory, pipe or device in its place: blank as well
    Untrusted,  // reached through a link that may not be followed: blank, with a warning
    Hidden,     // a hidden or system file: blank as well
    Read,       // the first item was read
    Failed,     // the run stops with `failure`
};

struct DoorUsage {
    UsageSource source = UsageSource::Missing;
    std::string file;     // the Linux path the name led to
    UsageItem item;       // what was read, when the source is Read
    FileFailure failure;  // why the run stops, when Failed; which link, when Untrusted
};

// Finds and reads door n's usage file in the usage directory the way the
// bulletin run does; every file Missing when the directory is not open.
DoorUsage readUsage(int door, const dos::FileDirectory& usage);

// The count as numberText writes it, without its leading blank; the bulletin
// keeps only the last 8 characters of a longer text.
std::string countNumberText(const CountText& count);

// Fills door n's last-used and times-opened texts from its usage file in the
// usage directory, or leaves them empty when the door has none (or the
// directory could not be opened). A usage file reached through a link that
// may not be followed counts as missing, with a warning for standard error.
FileFailure readDoorUsage(int door, const dos::FileDirectory& usage, BulletinTable& table,
                          std::vector<std::string>& warnings);
