/*
 * Tracks what one editing session did to the door table and words the closing report. beginSession
 * stores the text a save would write and numbers the doors in session.origins; noteAppended and
 * noteInserted keep that vector in step with the table, using 0 for a door that was not there at
 * the start. The summary functions compare those origins with the numbers a save gives out, and
 * leaveEditor prints the stored result once the terminal is given back. beginSession has to run
 * after loading and before the first door is added.
 */
#include "editor/session.h"

#include <cstdio>
#include <optional>

#include "menu/door_line.h"
#include "menu/door_menu_file.h"
#include "terminal/ending_signal.h"

namespace {

constexpr char kProgram[] = "vantaed3: ";
// The runs of moved doors named one by one in the summary; more are counted.
constexpr std::size_t kRunsNamed = 3;

struct MovedRun {
    int first;  // numbers when the session began
    int last;
    int shift;  // the new number less the old
};

// Expects a shift other than 0, which movedDoorsText ensures by skipping doors that keep their
// number. A shift of 1 gives "one higher", -3 gives "3 lower".
std::string shiftText(int shift) {
    const int amount = shift < 0 ? -shift : shift;
    return (amount == 1 ? std::string("one") : std::to_string(amount)) +
           (shift > 0 ? " higher" : " lower");
}

std::string runText(const MovedRun& run) {
    if (run.first == run.last)
        return "door " + std::to_string(run.first) + " now has a number " + shiftText(run.shift);
    return "doors " + std::to_string(run.first) + "-" + std::to_string(run.last) +
           " now have numbers " + shiftText(run.shift);
}

std::string doorCountText(int count) {
    return std::to_string(count) + (count == 1 ? " door" : " doors");
}

}  // namespace

void beginSession(EditorContext& editor) {
    SessionState& session = editor.session;
    session.loadedText = doorMenuText(editor.doors);
    session.origins.clear();
    for (int n = 1; n <= editor.doors.count(); ++n) session.origins.push_back(n);
}

// Compares whole texts instead of keeping a flag, so an edit that is taken back, or a door added
// and then deleted, leaves the session unchanged.
bool sessionChanged(const EditorContext& editor) {
    return doorMenuText(editor.doors) != editor.session.loadedText;
}

void noteAppended(EditorContext& editor) {
    // Call it after the table has grown: the new length comes from the table's count, and the
    // added entries become 0.
    editor.session.origins.resize(static_cast<std::size_t>(editor.doors.count()), 0);
}

void noteInserted(EditorContext& editor, int number) {
    std::vector<int>& origins = editor.session.origins;
    // Door numbers start at 1 and positions at 0. With origins 1, 2, 3, inserting at number 2
    // gives 1, 0, 2, 3; a number past the end is held to the end, since inserting beyond it would
    // be undefined.
    origins.insert(origins.begin() + std::min<std::ptrdiff_t>(number - 1, std::ssize(origins)), 0);
}

// Walks the table counting the doors a save keeps; that count is the door's new number. With
// origins 1, 0, 2, 3 and nothing deleted, old door 2 becomes 3 and old door 3 becomes 4, which
// makes one run, "doors 2-3 now have numbers one higher".
std::string movedDoorsText(const DoorTable& doors, const std::vector<int>& origins) {
    std::vector<MovedRun> runs;
    int movedDoors = 0;
    int saved = 0;
    for (int n = 1; n <= doors.count(); ++n) {
        if (isDeletedDoor(doors.door(n))) continue;
        ++saved;
        // A door beyond the end of origins counts as new, like one with origin 0.
        const int origin = n <= std::ssize(origins) ? origins[n - 1] : 0;
        if (origin == 0 || origin == saved) continue;
        ++movedDoors;
        const int shift = saved - origin;
        // Both tests are needed. With origins 0, 1, 2, 0, 3 and old door 2 deleted, doors 1 and 3
        // both shift by one, but "1-3" would wrongly include the deleted door.
        if (!runs.empty() && runs.back().last + 1 == origin && runs.back().shift == shift) {
            runs.back().last = origin;
        } else {
            runs.push_back({origin, origin, shift});
        }
    }
    if (runs.empty()) return {};
    std::string text;
    for (std::size_t i = 0; i < runs.size() && i < kRunsNamed; ++i) {
        if (i > 0) text += ", ";
        text += runText(runs[i]);
    }
    if (runs.size() > kRunsNamed)
        text += " and " + std::to_string(runs.size() - kRunsNamed) +
                (runs.size() - kRunsNamed == 1 ? " more run of doors" : " more runs of doors");
    // The wording follows the number of doors, not of runs: a single run can hold several doors.
    return text + (movedDoors == 1 ? "; its usage file keeps the old number"
                                   : "; their usage files keep the old numbers");
}

std::string notSavedText(const SessionState& session) {
    return session.converted ? "vanta.cfg converted to the newer generation, nothing else saved"
                             : "vanta.cfg not changed";
}

std::string sessionSaveNote() {
    // No value means there is no file to tell of; an empty date means the file is there but its
    // time could not be put into words, so "of" is dropped.
    const std::optional<std::string> date = sessionSaveDate();
    if (!date) return {};
    const std::string when = date->empty() ? "" : " of " + *date;
    return std::string(kSessionSaveFile) + when + " holds the doors of an interrupted session";
}

std::string savedSummary(const EditorContext& editor) {
    int saved = 0;
    // Counts by the same test that menuText uses to leave doors out, so the number matches the
    // lines written.
    for (int n = 1; n <= editor.doors.count(); ++n) {
        if (!isDeletedDoor(editor.doors.door(n))) ++saved;
    }
    std::string line = kProgram + std::string("saved ") + doorCountText(saved) + " to vanta.cfg";
    const std::string moved = movedDoorsText(editor.doors, editor.session.origins);
    if (!moved.empty()) line += "; " + moved;
    return line;
}

void endSessionOnKey(EditorContext& editor, const Key& key) {
    SessionState& session = editor.session;
    const bool bySignal = key.kind == Key::Kind::Terminate;
    std::string line = kProgram + std::string("ended by ") +
                       (bySignal ? endingSignalName(key.code) : std::string("Ctrl+C")) + "; ";
    // Ctrl+C is the operator's own choice to end without saving; a signal
    // comes from outside, and the doors are kept for the operator to take.
    if (bySignal && sessionChanged(editor)) {
        const MenuFileStatus kept = saveSessionDoors(editor.doors);
        if (kept.ok()) {
            line += "doors kept in vanta.sav, ";
        } else {
            // The reason is kept apart from the summary because leaveEditor sends it to standard
            // error.
            session.endingMessage = kept.reason + "; this session's changes are lost";
        }
    }
    session.summary = line + notSavedText(session);
    leaveEditor(editor);
}

void leaveEditor(EditorContext& editor) {
    SessionState& session = editor.session;
    // The terminal goes back first, so that the lines below are not written to a screen the
    // display still controls.
    if (session.giveTerminalBack) session.giveTerminalBack();
    if (!session.summary.empty()) {
        std::string line = session.summary;
        // A vanta.sav the operator has not yet taken is told at every end.
        const std::string note = sessionSaveNote();
        // A summary that already names vanta.sav, as after a signal with changes, does not get the
        // note as well.
        if (!note.empty() && line.find(kSessionSaveFile) == std::string::npos) line += "; " + note;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    if (!session.endingMessage.empty()) {
        std::fprintf(stderr, "vantaed3: %s\n", session.endingMessage.c_str());
    }
    // Clearing both texts lets leaveEditor be called again without repeating them.
    session.summary.clear();
    session.endingMessage.clear();
}
