/*
 * Fills the table from the menu file, one row per line; a failure part way leaves the rows and
 * count reached so far.
 */
#include "bulletin_input/door_names.h"

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/dos_text.h"

FileFailure readDoorNames(BulletinTable& table, const char* menuFile) {
    table.doorCount = 0;
    dos::FileReader file;
    if (const std::int16_t error = file.open(menuFile)) return {error, menuFile};
    dos::TextLineReader lines(file);
    std::string line;
    while (!lines.atEnd()) {
        // Tested before reading, so exactly kMaxDoors lines pass and one more fails.
        if (table.doorCount == kMaxDoors) return {dos::kTooManyDoors, menuFile};
        // Only the name is kept of a line of any length.
        lines.readLine(line, kDescriptionWidth);
        ++table.doorCount;
        table.row(table.doorCount).name = line;
    }
    if (const std::int16_t error = lines.error()) return {error, menuFile};
    return {};
}
