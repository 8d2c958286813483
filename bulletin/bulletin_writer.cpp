/*
 * Builds the whole bulletin as one string in memory, heading first and then a line per door, and
 * hands it to the file replacement in a single call. The text functions touch no files, and line
 * ends after door lines are added by writeBulletin, not by bulletinDoorLine.
 */
#include "bulletin/bulletin_writer.h"

#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_replacement.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';

std::string rightAligned(int number, std::size_t width) {
    std::string text = std::to_string(number);
    // 7 in width 3 becomes two blanks and the digit; a number wider than the field is kept whole,
    // not cut.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

std::string bulletinHeading() {
    // 77 matches the title row's 26 + 23 + 28 characters between its verticals; change one and the
    // box no longer closes.
    const std::string rule(77, kHorizontal);
    std::string out = "@CLS@";
    out += kLineEnd;
    out += "@X78" + std::string(1, kTopLeft) + rule + kTopRight;
    out += kLineEnd;
    out += "@X78" + std::string(1, kVertical) + std::string(26, ' ') + "@X74" +
           "  VANTA Door Bulletin  " + "@X7F" + std::string(28, ' ') + kVertical;
    out += kLineEnd;
    out += "@X78" + std::string(1, kBottomLeft) + "@X7F" + rule + kBottomRight;
    out += kLineEnd;
    out += "@X0F" + std::string(10, ' ') + "Door Name" + std::string(31, ' ') + "Last Used" +
           std::string(6, ' ') + "Times Opened";
    out += kLineEnd;
    return out;
}

std::string bulletinDoorLine(int door, const BulletinRow& row) {
    // The row's texts are joined unpadded, so the columns line up only if they already carry their
    // own blanks.
    return "@X0F" + rightAligned(door, 3) + " " + "@X0B" + row.name + "@X0C" + row.lastUsed +
           "@X0D" + row.timesOpened;
}

FileFailure writeBulletin(std::string_view bulletinName, const BulletinTable& table) {
    const dos::PathLookup lookup = dos::findPath(bulletinName);
    // Only a missing path stops here; after any other lookup error the replacement is still tried
    // and reports its own failure.
    if (lookup.error == dos::kPathNotFound) return {dos::kPathNotFound, lookup.path};
    std::string text = bulletinHeading();
    for (int door = 1; door <= table.doorCount; ++door) {
        text += bulletinDoorLine(door, table.row(door));
        text += kLineEnd;
    }
    // Replaced whole: the BBS never shows a caller half a bulletin, and a
    // full disk leaves the old one as it was.
    if (const std::int16_t error = dos::replaceFile(lookup.path, text)) {
        return {error, lookup.path};
    }
    return {};
}
