// Reads a door menu file of any bytes, works on the table the way the editor
// does, saves it and reads it again. Nothing may crash, hang, or reach past
// the door table, and the saved file must hold exactly the doors kept.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "dos/dos_files.h"
#include "menu/door_line.h"
#include "menu/door_menu_file.h"
#include "support/scratch_dir.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "door menu fuzz: %s\n", what);
        std::abort();
    }
}

void writeMenuFile(const std::uint8_t* data, std::size_t size) {
    const int fd = ::open("vanta.cfg", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "cannot create the input file");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        require(put > 0, "cannot write the input file");
        done += static_cast<std::size_t>(put);
    }
    ::close(fd);
}

std::string readMenuFile() {
    std::string out;
    const int fd = ::open("vanta.cfg", O_RDONLY | O_CLOEXEC);
    require(fd >= 0, "the saved file is missing");
    char buffer[8192];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return out;
}

// Changes the table as the list view and the dialogs would, numbers taken
// from the input's first bytes, some of them beyond the doors on purpose.
void editTable(DoorTable& table, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size && i < 16; i += 2) {
        const int n = (data[i + 1] * 3) % (kMaxDoors + 20);
        // Text as the dialogs store it: typed characters, no line breaks.
        const char typed = static_cast<char>(' ' + data[i] % 95);
        DoorRecord door{std::string(41, typed), std::string(23, ' '), "5", "Y", "&", "FUZZ    "};
        switch (data[i] % 4) {
            case 0:
                table.append(door);
                break;
            case 1:
                table.insertAt(n, door);
                break;
            case 2:
                table.markDeleted(n);
                break;
            default:
                if (n >= 1 && n <= table.count()) table.door(n).shortcut = door.description;
        }
        require(table.count() >= 0 && table.count() <= kMaxDoors, "the count left the table");
    }
}

bool hasLineBreak(const DoorRecord& door) {
    for (const std::string_view field :
         {std::string_view(door.description), std::string_view(door.ppePath),
          std::string_view(door.category), std::string_view(door.ppeFlag),
          std::string_view(door.highlightCode), std::string_view(door.shortcut)}) {
        if (field.find_first_of("\r\n") != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratchDirsInMemoryWherePossible();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir inScratch;
    writeMenuFile(data, size);
    dos::forgetListings();

    DoorTable table;
    const bool current = isCurrentGeneration();
    MenuFileStatus status = current ? loadDoorMenu(table) : convertOlderDoorMenu(table);
    if (!status.ok()) {
        require(status.error == dos::kTooManyDoors, "a readable file failed to load");
        require(table.count() == 0, "a refused file changed the table");
        return 0;
    }
    if (!current) {
        status = loadDoorMenu(table);
        require(status.ok(), "the converted file failed to load");
    }

    editTable(table, data, size);
    status = saveDoorMenu(table);
    require(status.ok(), "saving failed");

    std::string expected;
    int kept = 0;
    bool lineBreakInside = false;
    for (int n = 1; n <= table.count(); ++n) {
        if (isDeletedDoor(table.door(n))) continue;
        expected += currentLineFromDoor(table.door(n)) + "\r\n";
        ++kept;
        lineBreakInside = lineBreakInside || hasLineBreak(table.door(n));
    }
    require(readMenuFile() == expected, "the saved file is not the table's doors");

    DoorTable reloaded;
    const MenuFileStatus again = loadDoorMenu(reloaded);
    if (lineBreakInside) {
        // A carriage return or line feed kept inside a field by the DOS line
        // rules may end a line where it stands once the line is written anew.
        require(again.ok() || again.error == dos::kTooManyDoors, "the saved file failed to load");
    } else {
        require(again.ok(), "the saved file failed to load");
        require(reloaded.count() == kept, "the saved file lost or gained doors");
    }
    return 0;
}
