#include "bulletin/usage_file.h"

#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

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
    if (item.date.size() < kDateLength) {
        item.date += c;
    } else {
        item.count.add(c);
    }
}

void readQuotedItem(dos::FileReader& file, UsageItem& item) {
    for (int c = nextByte(file); c != kEnd && c != '"'; c = nextByte(file)) {
        if (c != 0) take(item, static_cast<char>(c));
    }
}

void readPlainItem(dos::FileReader& file, UsageItem& item, int c) {
    bool leading = true;
    bool afterLineFeed = false;
    std::uint64_t pendingBlanks = 0;  // trailing blanks are not part of the item
    for (; c != kEnd && c != ','; c = nextByte(file)) {
        if (c == 0) continue;
        if (c == ascii::kEnter) {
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
            ++pendingBlanks;
            continue;
        }
        for (; pendingBlanks > 0; --pendingBlanks) take(item, ' ');
        take(item, static_cast<char>(c));
    }
}

bool isPlainFile(const std::string& path) {
    struct stat info {};
    // A name that cannot be examined is opened anyway, so that its error is reported.
    return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

// The name exactly as formed, when a plain file stands under it: the usual
// case, and the match that the case-insensitive search would find first,
// without listing a usage directory that may hold thousands of other files.
std::optional<dos::PathLookup> exactPlainFile(const std::string& dosName) {
    std::string linuxPath = dosName;
    std::replace(linuxPath.begin(), linuxPath.end(), '\\', '/');
    struct stat info {};
    if (::stat(linuxPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return dos::PathLookup{linuxPath, true, 0};
}

// Hidden and system files do not count as usage files; only a FAT file
// system keeps these attributes, elsewhere the question fails and is ignored.
bool isHiddenOrSystem(int fd) {
    std::uint32_t attributes = 0;
    if (::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) != 0) return false;
    return (attributes & (ATTR_HIDDEN | ATTR_SYS)) != 0;
}

std::string timesOpenedText(const CountText& count) {
    std::string text = countNumberText(count);
    text.insert(0, 8, ' ');
    return "     " + text.substr(text.size() - 8);
}

}  // namespace

std::string usageFileName(std::string_view path, int door) {
    std::string number = std::to_string(door);
    if (number.size() == 1) number.insert(0, "00");
    if (number.size() == 2) number.insert(0, "0");
    return std::string(path) + number + ".lst";
}

UsageItem readFirstItem(dos::FileReader& file) {
    UsageItem item;
    int c = nextByte(file);
    while (c == ' ' || c == 0) c = nextByte(file);
    if (c == kEnd) {
        item.error = file.error() ? file.error() : dos::kInputPastEnd;
        return item;
    }
    if (c == '"') {
        readQuotedItem(file, item);
    } else {
        readPlainItem(file, item, c);
    }
    item.error = file.error();
    return item;
}

std::string countNumberText(const CountText& count) {
    std::string text = numberText(toSingle(textValue(count.text())));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

DoorUsage readUsage(int door, std::string_view path) {
    DoorUsage usage;
    const std::string name = usageFileName(path, door);
    std::optional<dos::PathLookup> exact = exactPlainFile(name);
    const dos::PathLookup lookup = exact ? *exact : dos::findPath(name);
    usage.file = lookup.path;
    if (!lookup.exists) return usage;
    if (!isPlainFile(lookup.path)) {
        usage.source = UsageSource::NotAFile;
        return usage;
    }
    dos::FileReader file;
    if (const std::int16_t error = file.openPath(lookup.path)) {
        usage.source = UsageSource::Failed;
        usage.failure = {error, lookup.path};
        return usage;
    }
    if (isHiddenOrSystem(file.fd())) {
        usage.source = UsageSource::Hidden;
        return usage;
    }
    usage.item = readFirstItem(file);
    if (usage.item.error) {
        usage.source = UsageSource::Failed;
        usage.failure = {usage.item.error, lookup.path};
        return usage;
    }
    usage.source = UsageSource::Read;
    return usage;
}

FileFailure readDoorUsage(int door, std::string_view path, BulletinTable& table) {
    BulletinRow& row = table.row(door);
    row.lastUsed.clear();
    row.timesOpened.clear();

    const DoorUsage usage = readUsage(door, path);
    if (usage.source == UsageSource::Failed) return usage.failure;
    if (usage.source != UsageSource::Read) return {};
    row.lastUsed = "     " + usage.item.date;
    row.timesOpened = timesOpenedText(usage.item.count);
    return {};
}
