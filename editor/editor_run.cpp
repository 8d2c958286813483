#include "editor/editor_run.h"

#include <memory>

#include "dos/dos_error.h"
#include "dos/text_case.h"
#include "editor/dialog_parts.h"
#include "editor/list_view.h"
#include "menu/door_menu_file.h"
#include "menu/file_ops.h"

namespace {

constexpr int kUnusableMenuFile = 2;

// A door menu file the editor cannot use is reported on the screen, which
// stays on the terminal after the end, and nothing is changed.
int reportUnusable(EditorContext& editor, const MenuFileStatus& status) {
    Console& console = editor.console;
    console.setColors(cga::kWhite, cga::kBlack);
    console.clearScreen();
    console.printLine("The door menu file cannot be used:");
    console.printLine(status.reason);
    console.printLine("Nothing was changed.");
    console.setColors(cga::kLightGrey, cga::kBlack);
    console.present();
    return kUnusableMenuFile;
}

// Reads the whole door menu file into a scratch table: whether it can be used at all.
MenuFileStatus probeDoorMenu() {
    const auto scratch = std::make_unique<DoorTable>();
    return loadDoorMenu(*scratch);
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
// vanta.cfg stays whole whatever the answer.
void askToSave(EditorContext& editor) {
    Console& console = editor.console;
    console.setColors(cga::kWhite, cga::kBlack);
    console.clearScreen();
    console.setCursor(10, 5);
    console.printText("Do you wish to save this session (Y/n) ");
    if (answeredNo(editor.input.askItem(""))) return;
    for (;;) {
        const MenuFileStatus saved = saveDoorMenu(editor.doors);
        if (saved.ok()) return;
        console.setColors(cga::kLightRed, cga::kBlack);
        console.printLine(saved.reason);
        console.setColors(cga::kWhite, cga::kBlack);
        if (answeredNo(editor.input.askItem("Try to save again (Y/n) "))) return;
    }
}

}  // namespace

bool answeredNo(const std::string& answer) {
    return upperCase(answer) == "N";
}

int runEditor(EditorContext& editor) {
    Console& console = editor.console;
    console.clearScreen();
    if (fileExists(kDoorMenuFile) == 0) {
        // A directory or an unreadable file in vanta.cfg's place is no missing file.
        const MenuFileStatus probe = probeDoorMenu();
        if (!probe.ok() && probe.error != dos::kFileNotFound) return reportUnusable(editor, probe);
        console.printLine("VANTA.CFG  file not found");
        console.printLine("");
        console.printLine("Press any key to Create it");
        waitForAnyKey(editor);
    } else {
        // Read the whole file once before anything is written, so that a file
        // the table cannot hold is refused with vanta.bak untouched.
        const MenuFileStatus probe = probeDoorMenu();
        if (!probe.ok()) return reportUnusable(editor, probe);
        std::int16_t copied = 0;
        copyWithDate(kDoorMenuFile, kBackupFile, copied);
        if (!isCurrentGeneration()) {
            if (!offerConversion(editor)) {
                console.clearScreen();
                console.present();
                return 0;
            }
            const MenuFileStatus converted = convertOlderDoorMenu(editor.doors);
            if (!converted.ok()) return reportUnusable(editor, converted);
        }
        const MenuFileStatus loaded = loadDoorMenu(editor.doors);
        if (!loaded.ok()) return reportUnusable(editor, loaded);
    }

    runListView(editor);

    askToSave(editor);
    console.setColors(cga::kLightGrey, cga::kBlack);
    console.printLine("");
    console.present();
    return 0;
}
