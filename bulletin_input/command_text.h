#pragma once
// The bulletin generator's command line: one text, split at its first blank
// into the path of the door usage files and the bulletin's name.

#include <string>
#include <string_view>

struct CommandText {
    std::string text;   // in capitals, as the generator reads it
    std::string typed;  // the same bytes with the letters as typed
};

// The command-line tail without its leading blanks, cut at the first carriage
// return or NUL byte, in capitals. The letters a-z are the only bytes changed,
// so positions in `text` are positions in `typed`.
CommandText takeCommandText(std::string_view tail);

enum class CommandShape {
    NoArguments,          // the usage screen without a banner
    OnlyPath,             // no blank: the usage screen after the banner
    MissingBulletinName,  // nothing but blanks after the first blank
    TooManyArguments,     // more than the path and the bulletin name
    Complete,
};

struct CommandSplit {
    CommandShape shape = CommandShape::NoArguments;
    std::string path;          // ends with "\"
    std::string bulletinName;  // blanks inside and at its end kept
    // The same two as typed: files are found, and a new bulletin created, under these.
    std::string typedPath;
    std::string typedBulletinName;
};

CommandSplit splitCommandText(const CommandText& command);

// The command line as Linux hands it over, already split by the shell (argv[0]
// is the program). Two arguments are the path and the bulletin name, each
// exactly as given, blanks and all; a single argument is the whole command
// text, split at its first blank as above.
CommandSplit splitArguments(int argc, const char* const argv[]);
