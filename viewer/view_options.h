#pragma once
// The viewer's command line, by the usual Linux conventions: options and at
// most one file in any order ("-" or none for standard input), "--" ending
// the options.

#include <string>
#include <vector>

enum class OutputFormat { Automatic, Terminal, Ansi, Html, HtmlFragment, Text };

struct ViewOptions {
    OutputFormat format = OutputFormat::Automatic;
    std::string input;   // empty or "-": standard input
    std::string output;  // empty: standard output
    std::string title;   // empty: the bulletin's file name
    std::string author;
    bool sauce = true;
    bool brightBackgrounds = false;
    bool page = false;
    bool strict = false;
    bool help = false;
    bool version = false;
    std::string error;  // set when the command line is wrong
};

ViewOptions parseViewOptions(const std::vector<std::string>& arguments);

// The usage text of --help.
const char* viewUsage();
