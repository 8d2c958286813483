#pragma once
// vantacheck's command line: vantacheck [--usage DIR] [--quiet]
// [--format=text|json] [BBS-DIRECTORY], --help and --version.

#include <optional>
#include <string>

enum class ReportFormat { Text, Json };

struct CheckOptions {
    std::string bbsDirectory = ".";
    std::optional<std::string> usageDirectory;
    bool quiet = false;  // only warnings and errors
    ReportFormat format = ReportFormat::Text;
    bool help = false;
    bool version = false;
    std::string error;  // why the command line cannot be followed; empty when it can
};

CheckOptions parseCheckOptions(int argc, const char* const argv[]);

// The --help text.
std::string checkUsageText();
