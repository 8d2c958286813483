/*
 * Builds an argv-style pointer array over argument texts that the same object owns.
 */
#include "dos/program_arguments.h"

#include "dos/command_line_texts.h"

namespace dos {

ProgramArguments programArguments(int argc, char** argv) {
    ProgramArguments arguments;
    arguments.texts = commandLineTexts(argc, argv);
    // By reference, once texts is complete: a copy's pointer would dangle.
    for (std::string& text : arguments.texts) arguments.pointers.push_back(text.data());
    arguments.pointers.push_back(nullptr);
    return arguments;
}

}  // namespace dos
