#pragma once
// What each system gives for programArguments(): the command line's
// arguments as texts, the program's name first.

#include <string>
#include <vector>

namespace dos {

std::vector<std::string> commandLineTexts(int argc, char** argv);

}  // namespace dos
