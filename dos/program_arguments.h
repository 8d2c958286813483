#pragma once
// The program's command line as the operator typed it. Linux gives the
// arguments as bytes, which are passed on as they are; Windows keeps them as
// UTF-16 text, which is given as UTF-8 (the narrow arguments of its C
// library hold only what fits the ANSI code page, the rest as "?"). The
// names in them are then read as the file layer reads any name.

#include <string>
#include <vector>

namespace dos {

struct ProgramArguments {
    std::vector<std::string> texts;  // the program's name first
    std::vector<char*> pointers;     // into texts, as argv, ended by a null pointer

    int count() const { return static_cast<int>(texts.size()); }
};

// What main() was given, or on Windows the same command line as text. Kept
// where it was made for the whole run: its pointers lead into its own texts.
ProgramArguments programArguments(int argc, char** argv);

}  // namespace dos
