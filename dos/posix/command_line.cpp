/*
 * Copies the arguments into strings it owns before pointAtTexts runs.
 */
#include "dos/command_line.h"

namespace dos {

CommandLine::CommandLine(int argc, char** argv) : texts_(argv, argv + argc) {
    pointAtTexts();
}

}  // namespace dos
