#include "editor/editor_run.h"

#include <optional>

#include "dos/dos_error.h"
#include "dos/text_case.h"
#include "editor/dialog_parts.h"
#include "editor/help_window.h"
#include "editor/list_view.h"
#include "editor/save_warnings.h"
#include "editor/session.h"
#include "menu/door_menu_file.h"

namespace {

// The exit statuses, as the manual page tells them.
constexpr int kUnusableMenuFile = 2;  // vanta.cfg could not be used; nothing was changed
constexpr int kNotSaved = 3;          // a failure or a refusal kept the session's doors unsaved

// A door menu file the editor cannot use is reported on the screen, which
// stays on the terminal after the end. What was changed is told as it is:
// once the backup copy is made, vanta.bak was written.
int reportUnusable(EditorContext& editor, const MenuFileStatus& status, bool backedUp = false) {
    Console& console = editor.console;
    console.setColors(cga::kWhite, cga::kBlack);
    console.clearScreen();
    console.printLine("The door menu file cannot be used:");
    console.printLine(status.reason);
    console.printLine(backedUp ? "vanta.cfg was not changed; vanta.bak holds a copy of it."
                               : "Nothing was changed.");
    console.setColors(cga::kLightGrey, cga::kBlack);
    console.present();
    editor.session.summary = "vantaed3: vanta.cfg not changed";
    editor.session.endingMessage = status.reason;
    return kUnusableMenuFile;
}

// Only a lone y or Y answers yes to a "(y/N)" question.
bool answeredYes(const std::string& answer) {
    return upperCase(answer) == "Y";
}

// A backup copy that failed is told in one line; the operator chooses
// whether to go on without one. False ends the editor with nothing changed.
bool goOnWithoutBackup(EditorContext& editor, const MenuFileStatus& backup) {
    Console& console = editor.console;
    console.setColors(cga::kLightRed, cga::kBlack);
    console.printLine(backup.reason);
    console.setColors(cga::kLightGrey, cga::kBlack);
    if (answeredYes(editor.input.askItem("Go on without a backup (y/N) "))) return true;
    console.printLine("Nothing was changed.");
    console.present();
    editor.session.summary = "vantaed3: vanta.cfg not changed";
    editor.session.endingMessage = backup.reason;
    return false;
}

bool offerConversion(EditorContext& editor) {
    Console& console = editor.console;
    console.clearScreen();
    console.printLine("It seems that this VANTA.CFG is from an older version");
    console.printLine("This editor supports the newer CFG file which contains the path for PPE's");
    console.printLine("I can convert this for you now, if you would like.");
    console.printLine("");
    return !answeredNo(editor.input.askItem("Would you like for me to convert this file (Y/n) "));
}

// The save question; a save that fails says why and may be tried again, and
// vanta.cfg stays whole whatever the answer. A vanta.cfg that another program
// changed since it was read is only replaced when the operator says so.
// False when the operator wanted the doors saved and they were not.
bool askToSave(EditorContext& editor, std::optional<dos::FileIdentity>& identity) {
    Console& console = editor.console;
    SessionState& session = editor.session;
    console.setColors(cga::kWhite, cga::kBlack);
    console.clearScreen();
    showLeftOutDoors(editor, kSaveQuestionRow);
    console.setColors(cga::kWhite, cga::kBlack);
    console.setCursor(kSaveQuestionRow, 5);
    console.printText("Do you wish to save this session (Y/n) ");
    session.summary = "vantaed3: " + notSavedText(session);
    if (answeredNo(editor.input.askItem(""))) return true;
    for (;;) {
        if (doorMenuChangedSince(identity)) {
            if (!answeredYes(editor.input.askItem("vanta.cfg was changed by another program "
                                                  "during this session. Replace it with this "
                                                  "session's doors (y/N) "))) {
                session.endingMessage =
                    "vanta.cfg was changed by another program; this session's doors were not "
                    "saved";
                return false;
            }
            // The operator chose to replace the file as it is now, and only that.
            identity = currentDoorMenuIdentity();
        }
        const MenuFileStatus saved = saveDoorMenu(editor.doors, &identity);
        if (saved.ok()) {
            session.summary = savedSummary(editor);
            return true;
        }
        // Changed again in the moment before the rename: ask again.
        if (saved.error == dos::kFileChanged) continue;
        console.setColors(cga::kLightRed, cga::kBlack);
        console.printLine(saved.reason);
        console.setColors(cga::kWhite, cga::kBlack);
        if (answeredNo(editor.input.askItem("Try to save again (Y/n) "))) {
            session.endingMessage = saved.reason + "; this session's doors were not saved";
            return false;
        }
    }
}

}  // namespace

bool answeredNo(const std::string& answer) {
    return upperCase(answer) == "N";
}

int runEditor(EditorContext& editor) {
    Console& console = editor.console;
    editor.input.setEnding([&editor](const Key& key) { endSessionOnKey(editor, key); });
    editor.input.setHelp([&editor] { drawHelpWindow(editor); });
    console.clearScreen();
    // vanta.cfg is opened and read once; the backup copy is made of the same
    // open file, and its identity tells at save whether another program
    // changed it in the meantime.
    DoorMenuSnapshot snapshot;
    const MenuFileStatus read = readDoorMenuSnapshot(snapshot);
    if (read.error == dos::kFileNotFound) {
        console.printLine("VANTA.CFG  file not found");
        console.printLine("");
        console.printLine("Press any key to Create it");
        waitForAnyKey(editor);
        beginSession(editor);
    } else {
        // A file the table cannot hold, or one that may not be read, is
        // refused with vanta.bak untouched.
        if (!read.ok()) return reportUnusable(editor, read);
        const MenuFileStatus backup = backUpDoorMenu(snapshot);
        if (!backup.ok() && !goOnWithoutBackup(editor, backup)) return kNotSaved;
        if (!snapshot.currentGeneration) {
            if (!offerConversion(editor)) {
                console.clearScreen();
                console.present();
                editor.session.summary = "vantaed3: vanta.cfg not changed";
                return 0;
            }
            const MenuFileStatus converted = convertOlderSnapshot(snapshot, editor.doors);
            if (!converted.ok()) return reportUnusable(editor, converted, backup.ok());
            editor.session.converted = true;
        }
        loadSnapshotDoors(snapshot, editor.doors);
        beginSession(editor);
    }
    snapshot.file.close();

    runListView(editor);

    const bool saved = askToSave(editor, snapshot.identity);
    console.setColors(cga::kLightGrey, cga::kBlack);
    console.printLine("");
    console.present();
    return saved ? 0 : kNotSaved;
}
