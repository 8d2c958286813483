#pragma once
// A BBS directory for the tests of file systems: a door menu of two doors,
// the usage directory and the bulletin's directory, and the nightly run of
// the bulletin generator in it.

#include <filesystem>
#include <string>

#include "support/door_lines.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

inline const std::string kBulletinProgram = std::string(VANTA_BUILD_DIR) + "/vantablt";
inline const std::string kEditor = std::string(VANTA_BUILD_DIR) + "/vantaed3";

inline const std::string kMenu =
    linesOf({currentLine("Legend of the Red Dragon"), currentLine("Usurper")});

// Fills the directory and gives the run that writes gen/blt9 there.
inline ProgramRun bulletinRunIn(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory / "ppe");
    std::filesystem::create_directories(directory / "gen");
    scratch::writeFile(directory / "vanta.cfg", kMenu);
    ProgramRun run;
    run.argv = {kBulletinProgram, "ppe", "gen/blt9"};
    run.workingDirectory = directory.string();
    run.discardOutput = true;
    return run;
}
