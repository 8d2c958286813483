#include "checker/check_report.h"

#include <algorithm>
#include <cstdio>

#include "terminal/cp437.h"

namespace {

struct Tally {
    std::uint64_t errors = 0;
    std::uint64_t warnings = 0;
    std::uint64_t notes = 0;
};

Tally tally(const Findings& findings) {
    Tally out;
    for (const Finding& finding : findings) {
        switch (finding.severity) {
            case Severity::Error:
                ++out.errors;
                break;
            case Severity::Warning:
                ++out.warnings;
                break;
            case Severity::Note:
                ++out.notes;
                break;
        }
    }
    return out;
}

std::string counted(std::uint64_t count, std::string_view what) {
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

bool shown(const Finding& finding, bool quiet) {
    return !quiet || finding.severity != Severity::Note;
}

// The length of the well-formed UTF-8 character at the front of the text, or
// 0 when its bytes are none (a stray byte, an overlong form, a surrogate).
std::size_t utf8Length(std::string_view text) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    const std::size_t length = lead < 0xC2   ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80) return 0;
    }
    // The second byte's room where the lead byte alone does not rule out
    // overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = at(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// A JSON string of the text. Messages are UTF-8; a name from the disk or the
// command line may be in no UTF-8, and a byte that is none is taken as the
// DOS name's code page 437 character it likely is, so the report always parses.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else if (byte < 0x80) {
            out += c;
        } else if (const std::size_t length = utf8Length(text.substr(index))) {
            out += text.substr(index, length);
            index += length - 1;
        } else {
            out += utf8FromCp437(text.substr(index, 1));
        }
    }
    return out + "\"";
}

}  // namespace

int exitStatusFor(const Findings& findings) {
    const Tally counts = tally(findings);
    if (counts.errors > 0) return kExitErrors;
    if (counts.warnings > 0) return kExitWarnings;
    return kExitClean;
}

std::string textReport(const Findings& findings, bool quiet) {
    const Tally counts = tally(findings);
    if (quiet && counts.errors == 0 && counts.warnings == 0) return {};
    std::string out;
    for (const Finding& finding : findings) {
        if (!shown(finding, quiet)) continue;
        out += finding.file;
        if (finding.line > 0) out += ":" + std::to_string(finding.line);
        out += std::string(": ") + severityName(finding.severity) + ": " + finding.message + "\n";
    }
    out += "vantacheck: " + counted(counts.errors, "error") + ", " +
           counted(counts.warnings, "warning") + ", " + counted(counts.notes, "note") + "\n";
    return out;
}

std::string jsonReport(const Findings& findings, bool quiet) {
    const Tally counts = tally(findings);
    std::string out = "{\"findings\": [";
    bool first = true;
    for (const Finding& finding : findings) {
        if (!shown(finding, quiet)) continue;
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"file\": " + jsonString(finding.file) + ", \"line\": " +
               (finding.line > 0 ? std::to_string(finding.line) : std::string("null")) +
               ", \"severity\": " + jsonString(severityName(finding.severity)) +
               ", \"message\": " + jsonString(finding.message) + "}";
    }
    // `first` is still true when no entry was written, so an empty list closes as [] on one line.
    out += first ? "]" : "\n]";
    // With one warning and two notes, `quiet` lists a single entry, yet the object says "notes": 2
    // and "status": 1.
    out += ", \"errors\": " + std::to_string(counts.errors) +
           ", \"warnings\": " + std::to_string(counts.warnings) +
           ", \"notes\": " + std::to_string(counts.notes) +
           ", \"status\": " + std::to_string(exitStatusFor(findings)) + "}\n";
    return out;
}
