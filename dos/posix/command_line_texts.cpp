#include "dos/command_line_texts.h"

namespace dos {

std::vector<std::string> commandLineTexts(int argc, char** argv) {
    // Linux's arguments are bytes, and names are bytes: nothing to convert.
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace dos
