// vantacheck: what will go wrong in a BBS directory before the door menu
// editor or tonight's bulletin run finds it. Reads and never writes.

#include <cstdio>

#include "checker/check_report.h"
#include "checker/check_run.h"
#include "dos/command_line.h"

int main(int argc, char* argv[]) {
    dos::CommandLine line(argc, argv);
    const CheckOutput output = runCheck(line.argc(), line.argv());
    std::fwrite(output.out.data(), 1, output.out.size(), stdout);
    std::fwrite(output.err.data(), 1, output.err.size(), stderr);
    // A report that did not reach its reader must not pass for a clean check.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("vantacheck: the report could not be written\n", stderr);
        return kExitCouldNotCheck;
    }
    return output.status;
}
