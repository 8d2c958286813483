/*
 * Turns a list of findings into an exit status, a plain-text report or a JSON object. Each of the
 * three starts from the same tally of severities, and both reports filter their entries through
 * one test for `quiet`. The tally covers the whole list before that filter, so hidden notes still
 * count in the totals. Findings are written in the order given, so sorting is up to the caller.
 */
#include "checker/check_report.h"

#include <algorithm>
#include <cstdio>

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

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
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
