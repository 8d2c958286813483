#pragma once
// What the check found: one thing that will go wrong, or that the sysop may
// want to know, in one file of the BBS directory.

#include <cstdint>
#include <string>
#include <vector>

enum class Severity {
    Note,     // worth knowing; nothing goes wrong
    Warning,  // a program will do something the sysop probably did not mean
    Error,    // a program will fail or lose data
};

struct Finding {
    std::string file;        // as the sysop finds it from the BBS directory
    std::uint64_t line = 0;  // counted from 1; 0 for the file as a whole
    Severity severity = Severity::Note;
    std::string message;  // UTF-8; quoted door menu text shown as the BBS shows it

    friend bool operator==(const Finding&, const Finding&) = default;
};

using Findings = std::vector<Finding>;

// "note", "warning", "error".
const char* severityName(Severity severity);
