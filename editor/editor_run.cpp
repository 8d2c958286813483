#include "editor/editor_run.h"

#include <optional>

#include "dos/dos_error.h"
#include "dos/text_case.h"
#include "editor/dialog_parts.h"
#include "editor/list_view.h"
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
    console.setColors(cga::kWhite, cga::kBlack);
    console.clearScreen();
    console.setCursor(10, 5);
    console.printText("Do you wish to save this session (Y/n) ");
    if (answeredNo(editor.input.askItem(""))) return true;
    for (;;) {
        if (doorMenuChangedSince(identity)) {
            if (!answeredYes(editor.input.askItem("vanta.cfg was changed by another program "
                                                  "during this session. Replace it with this "
                                                  "session's doors (y/N) "))) {
                return false;
            }
            // The operator chose to replace the file as it is now, and only that.
            identity = currentDoorMenuIdentity();
        }
        const MenuFileStatus saved = saveDoorMenu(editor.doors, &identity);
        if (saved.ok()) return true;
        // Changed again in the moment before the rename: ask again.
        if (saved.error == dos::kFileChanged) continue;
        console.setColors(cga::kLightRed, cga::kBlack);
        console.printLine(saved.reason);
        console.setColors(cga::kWhite, cga::kBlack);
        if (answeredNo(editor.input.askItem("Try to save again (Y/n) "))) return false;
    }
}

}  // namespace

bool answeredNo(const std::string& answer) {
    return upperCase(answer) == "N";
}

int runEditor(EditorContext& editor) {
    Console& console = editor.console;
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
                return 0;
            }
            const MenuFileStatus converted = convertOlderSnapshot(snapshot, editor.doors);
            if (!converted.ok()) return reportUnusable(editor, converted, backup.ok());
        }
        loadSnapshotDoors(snapshot, editor.doors);
    }
    snapshot.file.close();

    runListView(editor);

    const bool saved = askToSave(editor, snapshot.identity);
    console.setColors(cga::kLightGrey, cga::kBlack);
    console.printLine("");
    console.present();
    return saved ? 0 : kNotSaved;
}
