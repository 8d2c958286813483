// vantacheck: what will go wrong in a BBS directory before the door menu
// editor or tonight's bulletin run finds it. Reads and never writes.

#include <cstdio>

#include "checker/check_report.h"
#include "checker/check_run.h"
#include "dos/program_arguments.h"

int main(int argc, char* argv[]) {
    // The command line as typed, whatever the system keeps it as.
    dos::ProgramArguments arguments = dos::programArguments(argc, argv);
    argc = arguments.count();
    argv = arguments.pointers.data();
    const CheckOutput output = runCheck(argc, argv);
    std::fwrite(output.out.data(), 1, output.out.size(), stdout);
    std::fwrite(output.err.data(), 1, output.err.size(), stderr);
    // A report that did not reach its reader must not pass for a clean check.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("vantacheck: the report could not be written\n", stderr);
        return kExitCouldNotCheck;
    }
    return output.status;
}
