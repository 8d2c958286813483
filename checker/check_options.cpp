/*
 * Builds a CheckOptions from the arguments in one pass from left to right. The pass stops at the
 * first fault and leaves its message in `error`, which callers must look at before the other
 * fields, since those then hold only what came before the fault. The help text spells out the same
 * options and has to be kept in step by hand.
 */
#include "checker/check_options.h"

#include <string_view>

namespace {

constexpr std::string_view kUsagePrefix = "--usage=";
constexpr std::string_view kFormatPrefix = "--format=";

}  // namespace

CheckOptions parseCheckOptions(int argc, const char* const argv[]) {
    CheckOptions options;
    bool directoryGiven = false;
    bool optionsEnded = false;
    // bbsDirectory starts as ".", so its value cannot tell whether a directory was given. The
    // separate flag can, and a given "." counts as well: `. /bbs` is an error.
    const auto takeDirectory = [&](std::string_view argument) {
        if (directoryGiven) {
            options.error =
                "only one BBS directory can be checked, not also '" + std::string(argument) + "'";
            return;
        }
        directoryGiven = true;
        options.bbsDirectory = argument;
    };
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const std::string_view argument = argv[i];
        // The test for an empty argument must come before argument[0] is read. An empty argument,
        // a lone "-" and, once "--" has passed, even "-q" are taken as directories.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            takeDirectory(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--quiet" || argument == "-q") {
            options.quiet = true;
        } else if (argument == "--usage") {
            if (i + 1 == argc) {
                options.error = "--usage needs the usage directory after it";
            } else {
                // The next argument is taken whatever it looks like: `--usage --quiet` makes
                // "--quiet" the directory and leaves quiet off. Moving `i` on keeps the loop from
                // reading it again as an option.
                options.usageDirectory = argv[++i];
            }
        } else if (argument.starts_with(kUsagePrefix)) {
            options.usageDirectory = std::string(argument.substr(kUsagePrefix.size()));
        } else if (argument.starts_with(kFormatPrefix)) {
            const std::string_view format = argument.substr(kFormatPrefix.size());
            if (format == "text") {
                options.format = ReportFormat::Text;
            } else if (format == "json") {
                options.format = ReportFormat::Json;
            } else {
                options.error = "unknown format '" + std::string(format) + "' (text or json)";
            }
        } else {
            options.error = "unknown option '" + std::string(argument) + "'";
        }
    }
    // Tested after the loop, so `--usage=` and `--usage ""` meet the same rule. A later --usage
    // replaces an earlier one, and only the last value is judged.
    if (options.error.empty() && options.usageDirectory && options.usageDirectory->empty()) {
        options.error = "--usage needs a directory, not an empty text";
    }
    return options;
}

std::string checkUsageText() {
    return "Usage: vantacheck [--usage DIR] [--quiet] [--format=text|json] [BBS-DIRECTORY]\n"
           "Checks the door menu file vanta.cfg in BBS-DIRECTORY (the current directory\n"
           "when none is given), and with --usage the doors' usage files in DIR, for what\n"
           "the door menu editor or the bulletin generator will do with them. Reads and\n"
           "never writes.\n"
           "\n"
           "  --usage DIR          the usage directory as vantablt is given it (DOS or Linux\n"
           "                       form; a relative one is taken from BBS-DIRECTORY)\n"
           "  --quiet              report only warnings and errors\n"
           "  --format=text|json   one line per finding (the default), or one JSON object\n"
           "  --help, --version\n"
           "\n"
           "Exit status: 0 nothing above a note, 1 warnings, 2 errors, 3 nothing checked.\n";
}
