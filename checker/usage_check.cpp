/*
 * Reads the usage directory the way a bulletin run would and turns what that run would stumble
 * over into findings. checkUsageFiles() first settles the path, opens the directory and reads the
 * door names, and each of these steps ends the check if it fails. A UsageScan then looks at the
 * file of every door in the menu, checkMovedDoors() adds the files whose door changed its number,
 * and a last pass over the directory's names finds files numbered beyond the menu. All of them
 * work on the same opened directory and door table.
 */
#include "checker/usage_check.h"

#include <map>
#include <memory>
#include <string>

#include "bulletin_input/bulletin_table.h"
#include "bulletin_input/command_text.h"
#include "bulletin_input/door_names.h"
#include "bulletin_input/usage_file.h"
#include "checker/moved_doors.h"
#include "dos/dos_directories.h"
#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/file_directory.h"
#include "dos/file_opening.h"
#include "dos/text_case.h"
#include "terminal/cp437.h"

namespace {

// The width of the bulletin's count column; item() warns about a count written longer than this.
constexpr std::size_t kCountColumns = 8;

std::string quoted(std::string_view cp437Text) {
    return "\"" + utf8FromCp437(cp437Text) + "\"";
}

// A long text shown by its beginning.
std::string shortened(std::string_view text) {
    constexpr std::size_t kShown = 24;
    if (text.size() <= kShown) return std::string(text);
    return std::string(text.substr(0, kShown)) + "...";
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The caller must have checked that both characters exist and are digits; nothing is tested here.
int twoDigits(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The door number of a name of the form NNN.lst in any letter case, or 0.
int usageNumber(std::string_view name) {
    // The length is tested first, so the indexing below stays inside the name. Only three-digit
    // names pass: "007.LST" gives 7, while "7.lst" gives 0.
    if (name.size() != 7 || !isDigit(name[0]) || !isDigit(name[1]) || !isDigit(name[2])) return 0;
    std::string extension(name.substr(3));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (extension != ".lst") return 0;
    // "000.lst" gives 0 as well, the same answer as for a name of another form; leftBehind()
    // passes over both.
    return (name[0] - '0') * 100 + twoDigits(name, 1);
}

// The directory as vantablt forms it from its command line, given as its
// own argument beside a bulletin name: as it stands, with a "\" after it.
struct UsagePath {
    std::string path;    // ends with "\"
    bool whole = false;  // vantablt can be given the directory as it was named
};

UsagePath usagePathFor(std::string_view directory) {
    const std::string given(directory);
    // The name is run through the same splitting as a real command line, with a placeholder for
    // the bulletin name, so that the path comes out as the splitting forms it.
    const char* const argv[] = {"vantablt", given.c_str(), "bulletin"};
    const CommandSplit split = splitArguments(3, argv);
    UsagePath out;
    // Any other shape leaves the path empty and whole false, which the caller reports as a
    // directory that cannot be given.
    if (split.shape != CommandShape::Complete) return out;
    out.path = split.typedPath;
    std::string named = given;
    // A final backslash is added only where there is none, so a name typed with or without it
    // compares equal to the formed path. Any other difference means the splitting altered the
    // name.
    if (named.empty() || named.back() != '\\') named += '\\';
    out.whole = named == out.path;
    return out;
}

// Adds to the caller's findings and keeps only references, so the findings, the table and the
// opened directory must all outlive it.
class UsageScan {
  public:
    UsageScan(Findings& findings, const BulletinTable& table, const dos::FileDirectory& usage)
        : findings_(findings), table_(table), usage_(usage) {}

    void door(int number);
    void leftBehind(const std::string& linuxDirectory);

  private:
    void add(const std::string& file, std::uint64_t line, Severity severity, std::string message) {
        findings_.push_back({file, line, severity, std::move(message)});
    }
    std::string doorName(int number) const {
        return "door " + std::to_string(number) + " (" +
               quoted(trimBlanks(table_.row(number).name)) + ")";
    }
    void item(int number, const DoorUsage& usage);

    Findings& findings_;
    const BulletinTable& table_;
    const dos::FileDirectory& usage_;
};

void UsageScan::door(int number) {
    // One read decides everything: its source selects the finding, and only a file that was really
    // read goes on to item().
    const DoorUsage usage = readUsage(number, usage_);
    switch (usage.source) {
        case UsageSource::Missing:
            add(usage.file, 0, Severity::Note,
                "no usage file for " + doorName(number) +
                    ": its usage columns stay blank in the bulletin");
            return;
        case UsageSource::NotAFile:
            add(usage.file, 0, Severity::Warning,
                "not a plain file (a directory, pipe or device) in the place of " +
                    doorName(number) +
                    "'s usage file: vantablt takes the door for one without usage");
            return;
        case UsageSource::Untrusted:
            // Only the hard link error gets the first text; every other error under this source is
            // described as a symbolic link.
            add(usage.file, 0, Severity::Warning,
                std::string(usage.failure.error == dos::kUntrustedHardLink
                                ? "a hard link to another user's file, which the directory's "
                                  "owner could not have made: vantablt does not use it"
                                : "a symbolic link that is neither yours nor root's: vantablt "
                                  "does not follow it") +
                    ", warns, and shows " + doorName(number) + " without usage");
            return;
        case UsageSource::Hidden:
            add(usage.file, 0, Severity::Warning,
                "a hidden or system file: vantablt ignores it, and " + doorName(number) +
                    " gets blank usage");
            return;
        case UsageSource::Failed:
            if (usage.failure.error == dos::kInputPastEnd) {
                add(usage.file, 1, Severity::Error,
                    "holds no item (it is empty, or holds only blanks, or nothing before a "
                    "Ctrl-Z): vantablt stops with \"Input past end of file\" and the bulletin "
                    "is not refreshed");
            } else {
                add(usage.file, 0, Severity::Error,
                    std::string("cannot be read: vantablt stops with \"") +
                        dos::errorName(usage.failure.error) +
                        "\" and the bulletin is not refreshed");
            }
            return;
        case UsageSource::Read:
            item(number, usage);
            return;
    }
}

void UsageScan::item(int number, const DoorUsage& usage) {
    // The three tests here are independent, so one file can get a warning for its date and another
    // for its count.
    if (!isUsageDate(usage.item.date)) {
        add(usage.file, 1, Severity::Warning,
            "the last-used text " + quoted(usage.item.date) + " of " + doorName(number) +
                " is not a date of the form MM-DD-YY; the bulletin shows it as it stands");
    }
    const std::string countText = usage.item.count.text();
    if (countText.find_first_of("0123456789") == std::string::npos) {
        add(usage.file, 1, Severity::Warning,
            "the usage item of " + doorName(number) +
                " holds no count after its date (the item ends at its first comma or line "
                "end): the bulletin shows it opened 0 times");
    }
    const std::string count = countNumberText(usage.item.count);
    // The end of the text is kept, not its beginning: a written count of "123456789" has 9
    // characters and would show as "23456789".
    if (count.size() > kCountColumns) {
        add(usage.file, 1, Severity::Warning,
            "the count " + quoted(shortened(trimBlanks(usage.item.count.text()))) + " of " +
                doorName(number) + " is written " + quoted(count) + ", " +
                std::to_string(count.size()) + " characters: the bulletin's 8 columns keep only " +
                quoted(count.substr(count.size() - kCountColumns)));
    }
}

void UsageScan::leftBehind(const std::string& linuxDirectory) {
    // Sorted by number, so that the report reads in door order.
    std::multimap<int, std::string> beyond;
    // Two names can share a number where letter case tells files apart, such as 501.lst and
    // 501.LST. The multimap keeps both, so each gets its own warning.
    dos::forEachName(linuxDirectory, [&](std::string_view name) {
        const int number = usageNumber(name);
        // Names that are no usage files come back as 0, which is never above the door count, so
        // this one comparison drops them too.
        if (number > table_.doorCount) beyond.emplace(number, std::string(name));
    });
    std::string prefix = linuxDirectory;
    if (prefix.back() != '/') prefix += '/';
    for (const auto& [number, name] : beyond) {
        add(prefix + name, 0, Severity::Warning,
            "numbered beyond the menu's " + std::to_string(table_.doorCount) +
                " doors, so no door reads it: left behind when doors were deleted? Usage files "
                "follow line numbers, so after doors are inserted or deleted the statistics "
                "of the doors after them belong to other doors");
    }
}

// Why the usage directory cannot be opened; vantablt then writes the
// bulletin with every door's usage blank.
std::string unopenedDirectory(std::int16_t error, const dos::FileDirectory& usage) {
    const std::string blank = ": vantablt gives every door blank usage";
    switch (dos::problemOf(error)) {
        case dos::FileProblem::Missing:
        // A path error can stand for a missing name as well as for a file in a directory's place,
        // as errorFromErrno() maps ENOTDIR to "Path not found". Looking the path up again tells
        // the two apart.
        case dos::FileProblem::NotRegular:
            if (dos::findPath(usage.path()).exists) return "not a directory" + blank;
            return "the usage directory does not exist" + blank;
        case dos::FileProblem::UntrustedLink:
            return "reached through a symbolic link that is neither yours nor root's, which "
                   "vantablt does not follow" +
                   blank;
        default:
            return std::string("cannot be opened (\"") + dos::errorName(error) + "\")" + blank;
    }
}

}  // namespace

bool isUsageDate(std::string_view text) {
    // The length must be tested before the fixed positions are read.
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return false;
    for (const std::size_t at : {0, 1, 3, 4, 6, 7}) {
        if (!isDigit(text[at])) return false;
    }
    const int month = twoDigits(text, 0);
    const int day = twoDigits(text, 3);
    const int year = twoDigits(text, 6);
    constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it serves as an index into kDaysIn. February is allowed 29 days
    // here, and the next step takes the 29th back in other than leap years: 02-29-24 passes,
    // 02-29-23 does not.
    if (month < 1 || month > 12 || day < 1 || day > kDaysIn[month - 1]) return false;
    // Two digits of year: 00 is 2000, a leap year like every fourth.
    return !(month == 2 && day == 29 && year % 4 != 0);
}

Findings checkUsageFiles(std::string_view directory) {
    Findings findings;
    const std::string shown(directory);
    const UsagePath usagePath = usagePathFor(directory);
    if (!usagePath.whole) {
        findings.push_back({shown, 0, Severity::Error,
                            "vantablt cannot be given this usage directory: a name of blanks "
                            "only names none, and it shows its usage screen"});
        return findings;
    }
    // The directory opened once, as the bulletin run opens it.
    dos::FileDirectory usage;
    // A nonzero error ends the check here with one finding for the directory, instead of one for
    // each door.
    if (const std::int16_t error = usage.open(usagePath.path)) {
        findings.push_back({shown, 0, Severity::Error, unopenedDirectory(error, usage)});
        return findings;
    }

    // The doors as vantablt counts them; a menu it cannot read stops it
    // before any usage file, and is reported with the door menu.
    auto table = std::make_unique<BulletinTable>();
    if (readDoorNames(*table).failed()) return findings;
    UsageScan scan(findings, *table, usage);
    // Doors are numbered from 1, as are the rows of the table and the usage files.
    for (int door = 1; door <= table->doorCount; ++door) scan.door(door);
    const Findings moved = checkMovedDoors(*table, usage);
    findings.insert(findings.end(), moved.begin(), moved.end());
    scan.leftBehind(usage.path());
    return findings;
}
