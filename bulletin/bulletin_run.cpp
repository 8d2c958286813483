/*
 * Runs the generator from command line to closing screen: the arguments are split and checked
 * first, then the door names, each door's usage and finally the bulletin are handled in that
 * order. One BulletinTable carries the data between these steps, and the bulletin is written only
 * after the loop has gone through every door. A file failure ends the run at once with a report in
 * the RunResult, while an unopened usage directory only adds a warning. Text for standard error is
 * returned in the result and not printed here.
 */
#include "bulletin/bulletin_run.h"

#include <memory>
#include <string_view>

#include "bulletin/bulletin_writer.h"
#include "bulletin_input/bulletin_table.h"
#include "bulletin_input/command_text.h"
#include "bulletin_input/door_names.h"
#include "bulletin_input/file_failure.h"
#include "bulletin_input/usage_file.h"
#include "dos/dos_error.h"
#include "dos/file_directory.h"
#include "screen/number_text.h"

namespace {

struct BannerLine {
    std::string_view text;
    int colour;
};

constexpr BannerLine kBanner[] = {
    {"VANTA Bulletin Generator", cga::kLightCyan},
    {"VANTA Written By Dravenport", cga::kLightGreen},
    {"VANTA Bulletin Generator Written by Quillon", cga::kWhite},
};

void showBanner(Console& console) {
    console.clearScreen();
    for (const BannerLine& line : kBanner) {
        console.setColors(line.colour, cga::kBlack);
        const int length = static_cast<int>(line.text.size());
        console.printText(std::string(static_cast<std::size_t>(centringBlanks(length)), ' '));
        console.printLine(line.text);
    }
}

void showUsageScreen(Console& console) {
    console.clearScreen();
    console.setCursor(10, 1);
    console.printLine("Missing command line options");
    console.printLine("");
    console.printLine("Example: VANTABLT C:\\PCB\\PPE  C:\\PCB\\GEN\\BLT9");
    console.printLine("                  ^^^^^^^^^^ - Only the Path to VANTA.CFG");
    console.printLine("");
    console.printLine("Example: VANTABLT C:\\PCB\\PPE  C:\\PCB\\GEN\\BLT9");
    console.printLine("                              ^^^^^^^^^^^^^^^ - Bulletin to be created");
}

// Takes the result gathered so far, so that warnings from earlier doors survive a later failure;
// the default suits a failure before there are any.
RunResult failedWith(const FileFailure& failure, RunResult result = {}) {
    result.status = kExitFileError;
    result.report = failureReport(failure);
    return result;
}

}  // namespace

// A length of 24 gives 56 / 2 = 28 blanks; 27 gives 26.5, which becomes 26. Keep banner lines
// within 80 characters: showBanner casts the count to an unsigned size, so a negative one would
// become huge.
int centringBlanks(int length) {
    // Half of the room left, a half going to the even neighbour.
    return static_cast<int>(nearestWhole((80 - length) / 2.0));
}

// Compares whole arguments at any position, skipping argv[0].
bool asksFor(int argc, const char* const argv[], std::string_view option) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == option) return true;
    }
    return false;
}

RunResult runBulletin(Console& console, int argc, const char* const argv[]) {
    const RunResult badUse{.status = kExitBadUse, .report = {}, .warnings = {}};
    if (asksFor(argc, argv, "--help")) {
        showUsageScreen(console);
        return {};
    }
    const CommandSplit command = splitArguments(argc, argv);
    if (command.shape == CommandShape::NoArguments) {
        showUsageScreen(console);
        return badUse;
    }
    if (command.shape == CommandShape::TooManyArguments) {
        showUsageScreen(console);
        return {.status = kExitBadUse, .report = "vantablt: too many arguments", .warnings = {}};
    }
    // The banner shows only briefly when an argument is missing, since both branches below clear
    // the screen again.
    showBanner(console);
    if (command.shape == CommandShape::OnlyPath) {
        showUsageScreen(console);
        return badUse;
    }
    if (command.shape == CommandShape::MissingBulletinName) {
        console.clearScreen();
        console.printLine("Missing Path and bulletin name to be created");
        return badUse;
    }

    // The door names stay for the whole run; the table is too large for the stack.
    auto table = std::make_unique<BulletinTable>();
    if (const FileFailure failure = readDoorNames(*table); failure.failed()) {
        return failedWith(failure);
    }
    RunResult result;
    dos::FileDirectory usage;
    if (const std::int16_t error = usage.open(command.typedPath)) {
        // The bulletin is still written, every door without usage, as cron
        // jobs expect; the line on standard error tells of the mistyped path.
        result.warnings.push_back("vantablt: " + std::string(dos::errorName(error)) +
                                  ": usage directory " + command.typedPath +
                                  "; the bulletin shows no door usage");
    }
    for (int door = 1; door <= table->doorCount; ++door) {
        // A failure here returns before writeBulletin is called.
        if (const FileFailure failure = readDoorUsage(door, usage, *table, result.warnings);
            failure.failed()) {
            return failedWith(failure, std::move(result));
        }
        // Echoed after the usage was read, so when a door fails, the last name on the screen is
        // that of the door before it.
        console.printLine(table->row(door).name);
    }
    if (const FileFailure failure = writeBulletin(command.typedBulletinName, *table);
        failure.failed()) {
        return failedWith(failure, std::move(result));
    }

    // Until here the names were echoed in white, the colour of the last banner line.
    console.setColors(cga::kLightGrey, cga::kBlack);
    console.clearScreen();
    console.printLine("Bye!");
    return result;
}
