/*
 * Reads the door menu file twice: once through the editor's own snapshot reader, which settles the
 * generation, and once line by line to collect findings. checkDoorMenu drives both and hands each
 * line within the table's room to a DoorMenuScan, which remembers what later lines and the closing
 * findings need. The generation's finding can only be worded after the last line, so it is put in
 * front of the others at the end.
 */
#include "checker/door_menu_check.h"

#include <map>
#include <optional>
#include <string_view>

#include "checker/line_text_scan.h"
#include "dos/dos_error.h"
#include "dos/dos_files.h"
#include "dos/dos_text.h"
#include "dos/file_opening.h"
#include "dos/text_case.h"
#include "menu/door_line.h"
#include "menu/door_menu_file.h"
#include "menu/door_table.h"
#include "terminal/cp437.h"

namespace {

// Lines past the table's room are only counted: both programs refuse such a
// file, and its tail need not be read line by line.
constexpr std::uint64_t kLinesLookedAt = kMaxDoors;

// File text is code page 437 while messages are UTF-8, so bytes from the file go through here
// before they enter a message.
std::string quoted(std::string_view cp437Text) {
    return "\"" + utf8FromCp437(cp437Text) + "\"";
}

// Takes both forms whole, so a caller can bring the verb along ("line is", "lines are"). Only a
// count of 1 picks the first; 0 takes the second.
std::string plural(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The characters of columns first to first + width - 1 that the line holds.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    // Columns count from 1, and 0 stands for a field the generation lacks. Without this test, 0 -
    // 1 would wrap to a huge offset and substr would throw. A width past the end is cut short:
    // columns 2 to 6 of "ABC" give "BC".
    if (first == 0 || first > line.size()) return {};
    return line.substr(first - 1, width);
}

// Where the one-character fields and the shortcut begin in a line; a comma
// stands in the column before each field but the description.
struct FieldColumns {
    std::size_t ppePath, category, ppeFlag, highlightCode, shortcut;  // 0: no such field
};
constexpr FieldColumns kCurrentColumns{kPpePathColumn, kCategoryColumn, kPpeFlagColumn,
                                       kHighlightColumn, kShortcutColumn};
constexpr FieldColumns kOlderColumns{0, kOlderCategoryColumn, kOlderPpeFlagColumn,
                                     kOlderHighlightColumn, kOlderShortcutColumn};

// What differs between the two generations, gathered so that the scan needs few branches. The
// defaults describe the current one, which is why generationOf can return {} for it.
struct Generation {
    bool current = true;
    std::size_t lineLength = kCurrentLineLength;
    const FieldColumns* at = &kCurrentColumns;
    DoorRecord (*doorFromLine)(std::string_view) = doorFromCurrentLine;
};

Generation generationOf(bool current) {
    if (current) return {};
    return {false, kOlderLineLength, &kOlderColumns, doorFromOlderLine};
}

class DoorMenuScan {
  public:
    DoorMenuScan(Findings& findings, const Generation& generation)
        : findings_(findings), generation_(generation) {}

    // One line as the reader gave it: the first bytes kept, its whole length.
    void line(std::uint64_t number, std::string_view kept, std::uint64_t length,
              const LineTextScan& text, bool lineFeedsInLines);

    // Both are read again by generationFindings once the last line is in, to word the finding
    // about the generation.
    std::uint64_t firstLineLength = 0;
    std::uint64_t linesOfCurrentLength = 0;

  private:
    void add(std::uint64_t line, Severity severity, std::string message) {
        findings_.push_back({kDoorMenuFile, line, severity, std::move(message)});
    }
    void lengthOf(std::uint64_t number, std::uint64_t length);
    void textOf(std::uint64_t number, const LineTextScan& text, bool lineFeedsInLines);
    void fieldsOf(std::uint64_t number, std::string_view line, const DoorRecord& door);
    void doorOf(std::uint64_t number, const DoorRecord& door);
    void lineBreaksOf(std::uint64_t number, const DoorRecord& door);

    Findings& findings_;
    Generation generation_;
    std::map<std::string, std::uint64_t> shortcuts_;  // shortcut -> the first line with it
};

void DoorMenuScan::line(std::uint64_t number, std::string_view kept, std::uint64_t length,
                        const LineTextScan& text, bool lineFeedsInLines) {
    // Has to be set before lengthOf runs, which reads it for each later line.
    if (number == 1) firstLineLength = length;
    if (length == kCurrentLineLength) ++linesOfCurrentLength;
    lengthOf(number, length);
    textOf(number, text, lineFeedsInLines);
    const DoorRecord door = generation_.doorFromLine(kept);
    // Separators and one-character fields are judged only in a line of the right length. In a
    // shorter or longer one they may stand in other columns, and each would bring a finding of its
    // own on top of the one from lengthOf. The door as the programs would read it is still checked
    // below.
    if (length == generation_.lineLength) fieldsOf(number, kept, door);
    doorOf(number, door);
    lineBreaksOf(number, door);
}

void DoorMenuScan::lengthOf(std::uint64_t number, std::uint64_t length) {
    if (number == 1 || length == generation_.lineLength) return;
    // In a file taken for the older generation only because its first line
    // has the wrong length, lines of the current length are the rule, not the
    // fault; the first line's finding tells of them.
    const bool accidentallyOlder = !generation_.current && firstLineLength != kOlderLineLength;
    if (accidentallyOlder && length == kCurrentLineLength) return;
    add(number, Severity::Warning,
        plural(length, "character", "characters") + " where this generation's lines have " +
            std::to_string(generation_.lineLength) +
            ": the fields are read from fixed columns, so those after the difference take "
            "the wrong characters, and with this line first the editor would take the file "
            "for the " +
            (generation_.current ? "older" : "current") + " generation");
}

void DoorMenuScan::textOf(std::uint64_t number, const LineTextScan& text, bool lineFeedsInLines) {
    // One finding per line names the first such character, and the rest are only counted. For "é",
    // UTF-8 has the two bytes C3 A9, which code page 437 shows as "├⌐", while its own byte for "é"
    // is 130. The character itself goes into the message as UTF-8; only its bytes pass through
    // quoted().
    if (const auto& utf8 = text.firstUtf8()) {
        std::string message = "column " + std::to_string(utf8->column) + ": ";
        std::string character;
        appendUtf8(character, utf8->codePoint);
        message += "\"" + character + "\" is written in UTF-8 (" +
                   plural(utf8->bytes.size(), "byte", "bytes") +
                   "); the BBS shows code page 437, where it reads " + quoted(utf8->bytes);
        if (const auto byte = cp437FromUnicode(utf8->codePoint)) {
            message += " (code page 437 has it as byte " + std::to_string(*byte) + ")";
        }
        if (text.utf8Count() > 1) {
            // The first one is already named, so three in a line give "2 more such characters
            // follow".
            message += "; " + plural(text.utf8Count() - 1, "more such character follows",
                                     "more such characters follow");
        }
        message += "; the columns after it move " + plural(text.utf8Shift(), "place", "places") +
                   " to the right";
        add(number, Severity::Warning, std::move(message));
    }
    if (const auto& control = text.firstControl()) {
        std::string message = "column " + std::to_string(control->column) + ": ";
        // The line feed case comes first because its effect depends on the file: where lines end
        // in CR LF, a lone line feed joins two lines into one door. Elsewhere it would fall
        // through to the general wording.
        if (control->byte == '\n' && lineFeedsInLines) {
            message +=
                "a line feed without a carriage return: in a file with CR LF line ends it "
                "does not end a line, so the text after it is part of this door";
        } else if (control->byte == '\t') {
            message += "a tab, which callers' terminals expand to the next tab stop";
        } else {
            message += "control byte " + std::to_string(control->byte) +
                       " is not text: the BBS sends it to callers' terminals as it stands";
        }
        if (text.controlCount() > 1) {
            message += " (" + plural(text.controlCount() - 1, "more", "more") + " in this line)";
        }
        add(number, Severity::Warning, std::move(message));
    }
}

// Expects a line of the generation's own length, so that each column asked for exists and the
// field tests see one character, not an empty text.
void DoorMenuScan::fieldsOf(std::uint64_t number, std::string_view line, const DoorRecord& door) {
    const FieldColumns& at = *generation_.at;
    // What the editor writes for this door, in the current columns: a field
    // outside its set comes back changed.
    const std::string written = currentLineFromDoor(door);
    const auto writtenAt = [&](std::size_t column) { return columns(written, column, 1); };
    const auto columnOf = [&](std::size_t column) { return std::string(columns(line, column, 1)); };

    const std::string category = columnOf(at.category);
    if (!isCategory(category)) {
        add(number, Severity::Warning,
            "column " + std::to_string(at.category) + ": category " + quoted(category) +
                " is neither a digit 1-9 nor a blank");
    }
    const std::string flag = columnOf(at.ppeFlag);
    if (flag != "!" && flag != " ") {
        // `written` has the current layout even when the line is of the older generation, so the
        // flag is looked up with kCurrentColumns and not with `at`.
        const bool ppe = writtenAt(kCurrentColumns.ppeFlag) == "!";
        add(number, Severity::Warning,
            "column " + std::to_string(at.ppeFlag) + ": PPE flag " + quoted(flag) +
                " is neither \"!\" nor a blank: the editor writes it back as " +
                (ppe ? "\"!\" (a PPE door)" : "a blank (not a PPE door)"));
    }
    const std::string code = columnOf(at.highlightCode);
    if (!isHighlightCode(code)) {
        add(number, Severity::Warning,
            "column " + std::to_string(at.highlightCode) + ": highlight code " + quoted(code) +
                " is none of \"*\", \"&\", \"^\" or a blank: the editor takes it for a blank "
                "(no colour) and writes a blank");
    }
    for (const std::size_t field :
         {at.ppePath, at.category, at.ppeFlag, at.highlightCode, at.shortcut}) {
        // The older generation has no PPE path. Without this skip, field - 1 would wrap to a huge
        // column, the separator would come back empty and a note about that column would be added.
        if (field == 0) continue;
        const std::string separator = columnOf(field - 1);
        if (separator == ",") continue;
        add(number, Severity::Note,
            "column " + std::to_string(field - 1) + ": " + quoted(separator) +
                " where a comma belongs: the editor does not read it and writes a comma");
    }
    const std::string_view shortcut = columns(line, at.shortcut, kShortcutWidth);
    if (upperCase(shortcut) != shortcut) {
        add(number, Severity::Note,
            "column " + std::to_string(at.shortcut) + ": the shortcut " + quoted(shortcut) +
                " is upper-cased by the editor, to " + quoted(upperCase(shortcut)));
    }
}

// Judges the record and not the raw columns, so it also runs for lines of the wrong length, with
// the fields as they were cut from them.
void DoorMenuScan::doorOf(std::uint64_t number, const DoorRecord& door) {
    if (isDeletedDoor(door)) {
        add(number, Severity::Warning,
            "the description " + quoted(trimBlanks(door.description)) +
                " contains \"deleted\": the editor leaves this door out of the file at the "
                "next save, and the doors after it move up one number");
    }
    // The record marks a PPE door with "Y", unlike the "!" in the file. For the current generation
    // an empty path is a fault in the line; an older line has no place for a path, so there it is
    // only worth a note.
    if (upperCase(door.ppeFlag) == "Y" && trimBlanks(door.ppePath).empty()) {
        if (generation_.current) {
            add(number, Severity::Warning,
                "a PPE door with an empty PPE path: the BBS has no PPE program to run for it");
        } else {
            add(number, Severity::Note,
                "a PPE door: the older generation holds no PPE path, so after the conversion "
                "its path is blank until it is set in the editor");
        }
    }
    const std::string shortcut = trimBlanks(door.shortcut);
    if (shortcut.empty()) return;
    const auto [first, added] = shortcuts_.try_emplace(shortcut, number);
    if (!added) {
        add(number, Severity::Warning,
            "the shortcut " + quoted(shortcut) + " is also door " + std::to_string(first->second) +
                "'s: callers who type it reach only one of the two doors");
    }
}

// Gives at most one finding per door, for the first line break met in the order of the array
// below, and counts the others. The PPE flag and the highlight code are not in the array, since
// fieldsOf covers what the editor writes for them.
void DoorMenuScan::lineBreaksOf(std::uint64_t number, const DoorRecord& door) {
    const FieldColumns& at = *generation_.at;
    struct Field {
        std::string_view name;
        std::string_view text;
        std::size_t column;
    };
    // The fields that the editor writes back as they stand.
    const Field fields[] = {{"description", door.description.view(), 1},
                            {"PPE path", door.ppePath.view(), at.ppePath},
                            {"category", door.category.view(), at.category},
                            {"shortcut", door.shortcut.view(), at.shortcut}};
    std::optional<std::pair<const Field*, std::size_t>> first;
    std::uint64_t count = 0;
    // Must loop by reference: `first` keeps the address of the array's element, which is read
    // after the loop, and a copy would be gone by then.
    for (const Field& field : fields) {
        if (field.column == 0) continue;
        for (std::size_t i = 0; i < field.text.size(); ++i) {
            if (!breaksLines(field.text[i])) continue;
            if (!first) first.emplace(&field, i);
            ++count;
        }
    }
    if (!first) return;
    // The index counts from 0 and the field's column from 1, so their sum is the column in the
    // line: index 4 of the description is column 5.
    const auto [field, index] = *first;
    const char byte = field->text[index];
    std::string message = "column " + std::to_string(field->column + index) + ": " +
                          (byte == '\r' ? "a carriage return" : "a line feed") + " in the " +
                          std::string(field->name) +
                          ": written back where it stands, it would end the line there, so the "
                          "editor's next save or conversion writes a blank in its place";
    if (count > 1) message += " (" + plural(count - 1, "more", "more") + " in this door)";
    add(number, Severity::Warning, std::move(message));
}

// What stands after a Ctrl-Z that ended the data: nothing a reader sees.
struct Unread {
    std::uint64_t bytes = 0;
    bool text = false;  // anything but blanks, line ends, NUL and further Ctrl-Z
};

// Reads on from where the line reader left the file, so it may be called only after the last
// readLine, and it uses the file up. A negative value ends the loop. Blanks and padding count as
// bytes but not as text: a tail of 100 further Ctrl-Z gives 100 bytes, `text` stays false and the
// caller reports nothing.
Unread unreadAfterCtrlZ(dos::FileReader& file) {
    Unread unread;
    for (int c = file.next(); c >= 0; c = file.next()) {
        ++unread.bytes;
        if (c != ' ' && c != '\r' && c != '\n' && c != 0 && c != 26) unread.text = true;
    }
    return unread;
}

// Adds exactly one finding. The empty file is handled first, as it has no first line whose length
// could be judged.
void generationFindings(Findings& findings, const Generation& generation, const DoorMenuScan& scan,
                        std::uint64_t lines) {
    if (lines == 0) {
        findings.push_back({kDoorMenuFile, 0, Severity::Note,
                            "holds no doors: the editor starts an empty menu on it, and the "
                            "bulletin lists no doors"});
        return;
    }
    if (generation.current) {
        findings.push_back(
            {kDoorMenuFile, 1, Severity::Note,
             "current generation (line 1 is 80 characters), " + plural(lines, "door", "doors")});
        return;
    }
    if (scan.firstLineLength == kOlderLineLength) {
        findings.push_back({kDoorMenuFile, 1, Severity::Note,
                            "older generation (line 1 is 56 characters), " +
                                plural(lines, "door", "doors") +
                                ": the editor offers to convert it to 80-character lines "
                                "with blank PPE paths"});
        return;
    }
    std::string message = plural(scan.firstLineLength, "character", "characters") +
                          ", neither 80 nor 56: the editor takes the whole file for the older "
                          "generation, offers to convert it and reads every line by the older "
                          "columns";
    if (scan.linesOfCurrentLength > 0) {
        message += " (" + plural(scan.linesOfCurrentLength, "line is", "lines are") +
                   " 80 characters long, as in the current generation)";
    }
    findings.push_back({kDoorMenuFile, 1, Severity::Warning, std::move(message)});
}

// Why the door menu file cannot be opened, and what the programs then do.
std::string unopenedMenu(std::int16_t error) {
    const std::string name = std::string(" (\"") + dos::errorName(error) + "\")";
    switch (dos::problemOf(error)) {
        case dos::FileProblem::Missing:
            return "not found: vantablt stops with \"File not found\", and the editor offers "
                   "to start an empty menu";
        case dos::FileProblem::NotRegular:
            return "not a regular file (a directory, a pipe or a device)" + name +
                   ": both programs refuse it";
        case dos::FileProblem::UntrustedLink:
            // Hard and symbolic links share one problem kind, so the error code itself has to tell
            // them apart.
            if (error == dos::kUntrustedHardLink) {
                return "a hard link to another user's file, which the directory's owner could "
                       "not have made" +
                       name + ": both programs refuse it when root runs them";
            }
            return "a symbolic link that is neither yours nor root's" + name +
                   ": both programs refuse to follow it";
        default:
            return "cannot be read" + name + ": both programs refuse it";
    }
}

}  // namespace

DoorMenuCheck checkDoorMenu() {
    DoorMenuCheck check;
    Findings& findings = check.findings;
    dos::FileReader file;
    if (const std::int16_t error = file.open(kDoorMenuFile)) {
        findings.push_back({kDoorMenuFile, 0, Severity::Error, unopenedMenu(error)});
        return check;
    }

    // The editor's own start-up reading decides the generation and whether
    // the file fits.
    DoorMenuSnapshot snapshot;
    const MenuFileStatus load = readDoorMenuSnapshot(snapshot, SnapshotDoors::OnlyCounted);
    // Too many doors is let through: the first lines are still worth checking, and the error is
    // added after the loop, where the number of lines is known. Any other failure ends the check
    // here.
    if (!load.ok() && load.error != dos::kTooManyDoors) {
        findings.push_back({kDoorMenuFile, 0, Severity::Error, unopenedMenu(load.error)});
        return check;
    }
    snapshot.file.close();
    const Generation generation = generationOf(snapshot.currentGeneration);

    dos::TextLineReader reader(file);
    DoorMenuScan scan(findings, generation);
    std::string kept;
    std::uint64_t lines = 0;
    for (;;) {
        LineTextScan text;
        const bool lookedAt = lines < kLinesLookedAt;
        const dos::TextLineReader::LineLook look =
            lookedAt ? dos::TextLineReader::LineLook(
                           [&text](std::string_view piece) { text.look(piece); })
                     : dos::TextLineReader::LineLook();
        // An error ends the loop even if a line came back with it. That line is not counted, so
        // lines + 1 below names the place where reading stopped.
        if (!reader.readLine(kept, lookedAt ? kCurrentLineLength : 0, look) || reader.error()) {
            break;
        }
        ++lines;
        // The text arrives in pieces, so the scan is closed after the last one and before its
        // length and results are used.
        text.finish();
        if (lookedAt) scan.line(lines, kept, text.length(), text, !reader.unixLineEnds());
    }
    // Findings of the lines read so far are kept, but none about the generation is added, and
    // `readable` is not set.
    if (const std::int16_t error = reader.error()) {
        findings.push_back({kDoorMenuFile, lines + 1, Severity::Error,
                            std::string("cannot be read (") + dos::errorName(error) +
                                "): both programs stop here"});
        return check;
    }
    check.readable = true;

    if (load.error == dos::kTooManyDoors || lines > kLinesLookedAt) {
        findings.push_back({kDoorMenuFile, kLinesLookedAt + 1, Severity::Error,
                            plural(lines, "line", "lines") +
                                ", more than the 500 doors a menu holds: the editor refuses "
                                "the file, and vantablt stops with \"" +
                                dos::errorName(dos::kTooManyDoors) + "\""});
    }
    // The file's generation heads its findings, before those of its lines.
    Findings whole;
    // Needs the totals of the finished scan, so it is built apart and then inserted at the front.
    generationFindings(whole, generation, scan, lines);
    findings.insert(findings.begin(), whole.begin(), whole.end());

    if (reader.unixLineEnds()) {
        findings.push_back({kDoorMenuFile, 1, Severity::Note,
                            "lines end with a line feed alone, as Unix editors write them: "
                            "both programs read them so, and the editor writes CR LF at the "
                            "next save"});
    }
    if (reader.endedAtCtrlZ()) {
        const std::uint64_t at = reader.ctrlZInsideLine() ? lines : lines + 1;
        const Unread unread = unreadAfterCtrlZ(file);
        if (unread.text) {
            findings.push_back({kDoorMenuFile, at, Severity::Warning,
                                "a Ctrl-Z ends the door menu here: the " +
                                    plural(unread.bytes, "byte", "bytes") +
                                    " after it are read by neither program, and the editor's "
                                    "next save drops them"});
        }
    }
    return check;
}
