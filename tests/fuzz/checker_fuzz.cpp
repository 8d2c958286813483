// vantacheck's checks and reports on any BBS directory: the door menu file,
// the editor's backup of it, a saved session and a few usage files all come
// from the input, and so does the name the usage directory is given by.
// Nothing may crash or hang; the check never writes; the JSON report always
// parses, as UTF-8, and holds the findings the text report lists, with
// counts and a status that add up.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "checker/check_report.h"
#include "checker/check_run.h"
#include "dos/dos_files.h"
#include "fuzz/input_parts.h"
#include "fuzz/json_value.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The input's parts: options, the usage directory's name, vanta.cfg,
// vanta.bak, vanta.sav, then the usage files of doors 1, 2, ... in ppe/. A
// part left out is a file that is not there.
constexpr int kMaxUsageFiles = 8;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "checker fuzz: %s\n", what);
        std::abort();
    }
}

// Every entry below the current directory with its size and time.
std::map<std::string, std::string> snapshot() {
    std::map<std::string, std::string> out;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(".", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        const auto size = it->is_regular_file(ignored) ? it->file_size(ignored) : 0;
        out[it->path().string()] =
            std::to_string(size) + " " +
            std::to_string(it->last_write_time(ignored).time_since_epoch().count());
    }
    return out;
}

std::size_t linesOf(const std::string& text) {
    std::size_t lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

std::uint64_t count(const JsonValue& report, const char* name) {
    const JsonValue* value = report.member(name);
    require(value != nullptr && value->type == JsonValue::Type::Number, "a count is missing");
    return std::stoull(value->text);
}

// The JSON report against the findings it was made of.
void checkJson(const std::string& json, const Findings& findings, bool quiet) {
    const std::optional<JsonValue> parsed = JsonReader::parse(json);
    require(parsed.has_value(), "the JSON report does not parse");
    require(parsed->type == JsonValue::Type::Object, "the JSON report is no object");
    const JsonValue* list = parsed->member("findings");
    require(list != nullptr && list->type == JsonValue::Type::Array, "no list of findings");
    std::uint64_t shown = 0;
    std::map<std::string, std::uint64_t> severities;
    for (const Finding& finding : findings) {
        ++severities[severityName(finding.severity)];
        if (!quiet || finding.severity != Severity::Note) ++shown;
    }
    require(list->items.size() == shown, "the JSON list does not hold the findings shown");
    for (const JsonValue& item : list->items) {
        const JsonValue* file = item.member("file");
        const JsonValue* line = item.member("line");
        const JsonValue* severity = item.member("severity");
        const JsonValue* message = item.member("message");
        require(file && file->type == JsonValue::Type::String, "a finding without its file");
        require(line && (line->type == JsonValue::Type::Null ||
                         (line->type == JsonValue::Type::Number && line->text != "0")),
                "a finding's line is neither null nor a line number");
        require(severity && severity->type == JsonValue::Type::String &&
                    severities.count(severity->text) == 1,
                "a finding with an unknown severity");
        require(!(quiet && severity->text == "note"), "a note in a quiet report");
        require(message && message->type == JsonValue::Type::String && !message->text.empty(),
                "a finding without its message");
    }
    require(count(*parsed, "errors") == severities["error"] &&
                count(*parsed, "warnings") == severities["warning"] &&
                count(*parsed, "notes") == severities["note"],
            "the JSON counts do not add up");
    require(count(*parsed, "status") == static_cast<std::uint64_t>(exitStatusFor(findings)),
            "the JSON status is not the exit status");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratchDirsInMemoryWherePossible();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts =
        splitParts(std::string_view(reinterpret_cast<const char*>(data), size));
    const ScratchDir inScratch;

    const std::uint8_t flags = parts[0].empty() ? 0 : static_cast<std::uint8_t>(parts[0][0]);
    CheckOptions options;
    options.quiet = (flags & 1) != 0;
    // Any name for the usage directory, but only one below the scratch one.
    std::string usage =
        parts.size() > 1 && !parts[1].empty() ? std::string(parts[1].substr(0, 64)) : "ppe";
    for (char& c : usage) {
        if (c == '/' || c == '\\' || c == '.' || c == '\0') c = '_';
    }
    if ((flags & 2) == 0) options.usageDirectory = usage;
    const char* const names[] = {"vanta.cfg", "vanta.bak", "vanta.sav"};
    for (std::size_t i = 0; i < 3 && i + 2 < parts.size(); ++i) writeFile(names[i], parts[i + 2]);
    for (int door = 1; door <= kMaxUsageFiles && door + 4 < static_cast<int>(parts.size());
         ++door) {
        char name[16];
        std::snprintf(name, sizeof name, "/%03d.lst", door);
        writeFile(usage + name, parts[static_cast<std::size_t>(door) + 4]);
    }
    dos::forgetListings();

    const auto before = snapshot();
    const Findings findings = checkBbsDirectory(options);
    require(snapshot() == before, "the check changed the directory");

    checkJson(jsonReport(findings, options.quiet), findings, options.quiet);
    std::size_t shown = 0;
    for (const Finding& finding : findings) {
        require(!finding.file.empty() && !finding.message.empty(), "a finding without a text");
        if (!options.quiet || finding.severity != Severity::Note) ++shown;
    }
    const std::string text = textReport(findings, options.quiet);
    // One line per finding shown and the summary; a quiet clean check is silent.
    const bool silent = options.quiet && exitStatusFor(findings) == kExitClean;
    require(silent ? text.empty() : linesOf(text) >= shown + 1, "the text report lost a finding");
    return 0;
}
