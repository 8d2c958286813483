// vantaview's and vantacheck's command lines from any arguments (the input
// split at NUL bytes, as a shell cannot pass a NUL): no crash, a refusal
// always says why, and what is taken comes from the arguments as given:
// the bulletin and the output file are arguments or their values, at most
// one of each. vantacheck is then run on its arguments in a scratch
// directory: its status is one of its four, a refusal writes no report, and
// a JSON report parses.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "checker/check_options.h"
#include "checker/check_run.h"
#include "fuzz/json_value.h"
#include "support/scratch_dir.h"
#include "viewer/view_options.h"

namespace {

constexpr std::size_t kMaxArguments = 12;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "command line fuzz: %s\n", what);
        std::abort();
    }
}

// True when the text is one of the arguments, or an option's value in one
// of the forms "-oVALUE", "--name=VALUE" or the argument after the option.
bool given(const std::vector<std::string>& arguments, const std::string& text) {
    for (const std::string& argument : arguments) {
        if (argument == text) return true;
        if (argument.size() > text.size() &&
            argument.compare(argument.size() - text.size(), text.size(), text) == 0)
            return true;
    }
    return false;
}

void checkViewOptions(const std::vector<std::string>& arguments) {
    const ViewOptions options = parseViewOptions(arguments);
    const ViewOptions again = parseViewOptions(arguments);
    require(options.error == again.error && options.input == again.input &&
                options.output == again.output,
            "the same arguments read differently");
    if (!options.error.empty()) return;
    require(options.input.empty() || given(arguments, options.input),
            "a bulletin that no argument named");
    require(options.output.empty() || given(arguments, options.output),
            "an output file that no argument named");
    require(!options.page || options.output.empty(), "--page with an output file");
    std::size_t outputs = 0;
    bool ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (ended) continue;
        if (argument == "--") {
            ended = true;
        } else if (argument == "-o" || argument == "--output" || argument == "--title" ||
                   argument == "--author") {
            outputs += argument == "-o" || argument == "--output" ? 1 : 0;
            ++i;  // the value, whatever it looks like
        } else if (argument.starts_with("--output=") ||
                   (argument.starts_with("-o") && !argument.starts_with("--"))) {
            ++outputs;
        }
    }
    require(outputs <= 1, "a second output file was taken");
}

void checkCheckOptions(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"vantacheck"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const int argc = static_cast<int>(argv.size());
    const CheckOptions options = parseCheckOptions(argc, argv.data());
    if (options.error.empty()) {
        require(options.bbsDirectory == "." || given(arguments, options.bbsDirectory),
                "a BBS directory that no argument named");
        require(!options.usageDirectory || given(arguments, *options.usageDirectory),
                "a usage directory that no argument named");
    }

    const CheckOutput output = runCheck(argc, argv.data());
    require(output.status >= 0 && output.status <= 3, "an exit status outside 0-3");
    if (!options.error.empty()) {
        require(output.status == 3 && output.out.empty() && !output.err.empty(),
                "a refused command line without its reason");
        return;
    }
    if (options.help || options.version) return;
    if (options.format == ReportFormat::Json && output.status != 3)
        require(JsonReader::parse(output.out).has_value(), "the JSON report does not parse");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratchDirsInMemoryWherePossible();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty() && arguments.size() < kMaxArguments) {
        const std::size_t end = text.find('\0');
        std::string argument(text.substr(0, end));
        // Names stay below the scratch directory: vantacheck goes into the
        // BBS directory it is given and reads what is there.
        for (char& c : argument) {
            if (c == '/' || c == '\\') c = '_';
        }
        if (argument.find("..") != std::string::npos) argument = "dots";
        arguments.push_back(std::move(argument));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    checkViewOptions(arguments);
    const ScratchDir inScratch;
    checkCheckOptions(arguments);
    return 0;
}
