/*
 * Turns the argument list, program name already removed, into one ViewOptions that main acts on. A
 * single pass over the arguments sorts each into the bulletin, an option with a value or a plain
 * switch, and the combinations that depend on two options are checked after it. Failures travel in
 * the error field, not as a return code or exception: the first message ends the pass and skips
 * the later checks. The caller must therefore look at the error before it uses any other field.
 */
#include "viewer/view_options.h"

#include <string_view>

namespace {

// Automatic doubles as "no format chosen yet", so the first format option is taken as it is.
// Naming the same format again is harmless, while "--html --text" fails and the message names
// --text, the later one.
bool setFormat(ViewOptions& options, OutputFormat format, std::string_view name) {
    if (options.format != OutputFormat::Automatic && options.format != format) {
        options.error = "only one of --ansi, --html, --html-fragment and --text may be given (" +
                        std::string(name) + ")";
        return false;
    }
    options.format = format;
    return true;
}

}  // namespace

// Asking for help does not end the pass: "--help --bogus" still gives an error, and main reports
// that instead of the usage.
ViewOptions parseViewOptions(const std::vector<std::string>& arguments) {
    ViewOptions options;
    bool optionsEnded = false;
    bool haveInput = false;
    bool haveOutput = false;
    for (std::size_t index = 0; index < arguments.size() && options.error.empty(); ++index) {
        const std::string& argument = arguments[index];
        // A lone "-" has size 1 and so counts as the bulletin, which the usage text gives as
        // standard input. After "--" a name such as "-notes" is a bulletin too.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        // Options may stand before or after the bulletin, as in other Linux
        // programs; only "--" ends them.
        if (!isOption) {
            if (haveInput) {
                options.error = "only one bulletin may be given (" + argument + ")";
                break;
            }
            haveInput = true;
            options.input = argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // An option that takes a value: "--name VALUE", "--name=VALUE", "-oVALUE".
        auto value = [&](std::string_view longName, std::string_view shortName,
                         std::string& into) -> bool {
            // True means that the argument was this option, even when its value is missing; the
            // error then tells the two apart, and the argument does not go on to be called
            // unknown.
            std::string_view text = argument;
            if (!shortName.empty() && text.starts_with(shortName) &&
                text.size() > shortName.size() && !text.starts_with("--")) {
                into = text.substr(shortName.size());
                return true;
            }
            if (text == longName || (!shortName.empty() && text == shortName)) {
                if (index + 1 >= arguments.size()) {
                    options.error = "option " + argument + " needs a value";
                    return true;
                }
                // Moves the loop's own index, so the value is not read again as an argument. It is
                // taken whatever it looks like: "-o --html" writes to a file named "--html".
                into = arguments[++index];
                return true;
            }
            // The "=" must follow the name directly, so "--titles=A" is no match, while
            // "--title=A=B" gives "A=B".
            if (text.starts_with(longName) && text.size() > longName.size() &&
                text[longName.size()] == '=') {
                into = text.substr(longName.size() + 1);
                return true;
            }
            return false;
        };
        // A second output would silently win over the first.
        const bool hadOutput = haveOutput;
        if (value("--output", "-o", options.output)) {
            haveOutput = true;
            // Keeps the message about the missing value, which the checks below would otherwise
            // replace.
            if (!options.error.empty()) continue;
            if (options.output.empty()) {
                options.error = "empty output file name";
            } else if (hadOutput) {
                options.error = "only one output file may be given (" + options.output + ")";
            }
            continue;
        }
        if (value("--title", "", options.title) || value("--author", "", options.author)) continue;
        if (argument == "--ansi") {
            setFormat(options, OutputFormat::Ansi, argument);
        } else if (argument == "--html") {
            setFormat(options, OutputFormat::Html, argument);
        } else if (argument == "--html-fragment") {
            setFormat(options, OutputFormat::HtmlFragment, argument);
        } else if (argument == "--text") {
            setFormat(options, OutputFormat::Text, argument);
        } else if (argument == "--no-sauce") {
            options.sauce = false;
        } else if (argument == "--ice") {
            options.brightBackgrounds = true;
        } else if (argument == "--page") {
            options.page = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            options.error = "unknown option " + argument;
        }
    }
    // Checked only now because options come in any order: "--page --html" and "--html --page" must
    // fail alike.
    if (options.error.empty() && options.page && options.format != OutputFormat::Automatic &&
        options.format != OutputFormat::Terminal) {
        options.error = "--page is for the terminal only";
    }
    // An output file with no format option leaves the format Automatic, which passes the check
    // above.
    if (options.error.empty() && options.page && !options.output.empty()) {
        options.error = "--page is for the terminal only";
    }
    return options;
}

// A string literal that the caller must not free. It is printed with fputs, so a percent sign in
// it would need no doubling.
const char* viewUsage() {
    return "Usage: vantaview [OPTION]... [FILE]\n"
           "Shows a bulletin written in the host's display codes (@X colours, @CLS@)\n"
           "as callers see it, or converts it. With no FILE, or when FILE is -, the\n"
           "bulletin is read from standard input.\n"
           "\n"
           "Output (one at most; the default is the terminal when standard output is\n"
           "one, plain text otherwise):\n"
           "      --ansi            an ANSI art file: code page 437, colour sequences,\n"
           "                        CR LF, a SAUCE record\n"
           "      --html            a standalone HTML page\n"
           "      --html-fragment   only the page's block, to paste into a page\n"
           "      --text            plain UTF-8 text without the codes\n"
           "\n"
           "  -o, --output=FILE     write to FILE, replacing it whole\n"
           "      --page            on the terminal, a screen at a time\n"
           "      --ice             background colours 8-F are bright, not blinking\n"
           "      --no-sauce        no SAUCE record at the end of the ANSI file\n"
           "      --title=TEXT      the title of the page and the SAUCE record\n"
           "                        (default: the bulletin's file name)\n"
           "      --author=TEXT     the author in the SAUCE record\n"
           "      --strict          refuse a bulletin that is not clean display codes\n"
           "      --help            show this help and exit\n"
           "      --version         show the version and exit\n"
           "\n"
           "Exit status: 0 done, 1 bad use or a file that cannot be read or written,\n"
           "2 bad input with --strict.\n";
}
