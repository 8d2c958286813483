/*
 * Reads a door's usage file and turns its first item into the two texts of the door's table row.
 * Control runs from readDoorUsage to readUsage, which opens the file and sorts the outcome, and on
 * to readFirstItem, which parses byte by byte while take divides the item into date and count.
 * Only a Failed outcome is returned as a failure; the others without an item leave the row's texts
 * empty.
 */
#include "bulletin_input/usage_file.h"

#include <algorithm>

#include "dos/dos_error.h"
#include "screen/number_text.h"
#include "terminal/keys.h"

namespace {

constexpr int kEnd = -1;

// The next byte, with a Ctrl-Z standing for the end of the data.
int nextByte(dos::FileReader& file) {
    const int c = file.next();
    return c == ascii::kCtrlZ ? kEnd : c;
}

void take(UsageItem& item, char c) {
    // With "01-02-9512" the date becomes "01-02-95" and the count receives "12". The count gets
    // nothing until the date is full, so settled() cannot cut a date short.
    if (item.date.size() < kDateLength) {
        item.date += c;
    } else {
        item.count.add(c);
    }
}

// An item may run on for gigabytes; once nothing more can change what is
// kept of it, the rest is not read.
void readQuotedItem(dos::FileReader& file, UsageItem& item) {
    // Commas, line ends and blanks inside the quotes belong to the item; only NUL bytes are
    // dropped.
    for (int c = nextByte(file); c != kEnd && c != '"' && !item.count.settled();
         c = nextByte(file)) {
        if (c != 0) take(item, static_cast<char>(c));
    }
}

// The caller has already read c, so the loop handles it before fetching another byte.
void readPlainItem(dos::FileReader& file, UsageItem& item, int c) {
    bool leading = true;
    bool afterLineFeed = false;
    std::uint64_t pendingBlanks = 0;  // trailing blanks are not part of the item
    for (; c != kEnd && c != ',' && !item.count.settled(); c = nextByte(file)) {
        if (c == 0) continue;
        if (c == ascii::kEnter) {
            // A carriage return ends the item unless it follows a line feed. That pair is skipped
            // and the item goes on: "12", line feed, carriage return, "34" gives "1234".
            if (!afterLineFeed) break;
            afterLineFeed = false;
            continue;
        }
        if (c == ascii::kLineFeed) {
            afterLineFeed = true;
            continue;
        }
        afterLineFeed = false;
        if (leading && (c == ' ' || c == ascii::kTab)) continue;
        leading = false;
        if (c == ' ') {
            // Blanks are only counted until another character proves them to be inside the item:
            // "A  B" keeps both, "A  ," loses both. A counter keeps memory bounded however long
            // the run.
            ++pendingBlanks;
            continue;
        }
        for (; pendingBlanks > 0; --pendingBlanks) take(item, ' ');
        take(item, static_cast<char>(c));
    }
}

std::string timesOpenedText(const CountText& count) {
    std::string text = countNumberText(count);
    // The padding guarantees at least 8 characters, so the subtraction below cannot wrap: "42"
    // gets six blanks in front, and "1234567890" is cut to "34567890".
    text.insert(0, 8, ' ');
    return "     " + text.substr(text.size() - 8);
}

}  // namespace

std::string usageFileName(std::string_view path, int door) {
    std::string number = std::to_string(door);
    // Door 7 becomes "007" here and no longer matches the next test; 42 becomes "042" there.
    if (number.size() == 1) number.insert(0, "00");
    if (number.size() == 2) number.insert(0, "0");
    return std::string(path) + number + ".lst";
}

UsageItem readFirstItem(dos::FileReader& file) {
    UsageItem item;
    int c = nextByte(file);
    while (c == ' ' || c == 0) c = nextByte(file);
    if (c == kEnd) {
        // A read error takes precedence over the plain end of the data.
        item.error = file.error() ? file.error() : dos::kInputPastEnd;
        return item;
    }
    if (c == '"') {
        readQuotedItem(file, item);
    } else {
        readPlainItem(file, item, c);
    }
    // A read error can also end the item early, so it is recorded even though part of the item was
    // taken.
    item.error = file.error();
    return item;
}

std::string countNumberText(const CountText& count) {
    std::string text = numberText(toSingle(count.value()));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

DoorUsage readUsage(int door, const dos::FileDirectory& usage) {
    DoorUsage out;
    const std::string name = usageFileName("", door);
    out.file = usage.pathOf(name);
    if (!usage.isOpen()) return out;
    dos::FileReader file;
    const std::int16_t error = file.adopt(usage.openFile(name));
    switch (dos::problemOf(error)) {
        case dos::FileProblem::None:
            break;
        case dos::FileProblem::Missing:
            return out;
        case dos::FileProblem::NotRegular:
            out.source = UsageSource::NotAFile;
            return out;
        case dos::FileProblem::UntrustedLink:
            out.source = UsageSource::Untrusted;
            out.failure = {error, out.file};  // which link: a symbolic or a hard one
            return out;
        default:
            out.source = UsageSource::Failed;
            out.failure = {error, out.file};
            return out;
    }
    // Asked of the opened file, before any of its content is read.
    if (dos::isHiddenOrSystem(file.fd(), file.info())) {
        out.source = UsageSource::Hidden;
        return out;
    }
    out.item = readFirstItem(file);
    if (out.item.error) {
        out.source = UsageSource::Failed;
        out.failure = {out.item.error, out.file};
        return out;
    }
    out.source = UsageSource::Read;
    return out;
}

FileFailure readDoorUsage(int door, const dos::FileDirectory& usage, BulletinTable& table,
                          std::vector<std::string>& warnings) {
    BulletinRow& row = table.row(door);
    // Cleared first, so that no early return leaves an earlier usage in the row.
    row.lastUsed.clear();
    row.timesOpened.clear();

    const DoorUsage found = readUsage(door, usage);
    if (found.source == UsageSource::Failed) return found.failure;
    if (found.source == UsageSource::Untrusted) {
        // Another user's link could show a file only root may read to every caller.
        warnings.push_back("vantablt: " + std::string(dos::errorName(found.failure.error)) + ": " +
                           found.file + "; the door is shown without usage");
    }
    if (found.source != UsageSource::Read) return {};
    row.lastUsed = "     " + found.item.date;
    row.timesOpened = timesOpenedText(found.item.count);
    return {};
}
