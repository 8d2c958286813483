/*
 * Copies the bundled sample directory into a fresh temporary directory, runs the generator there
 * and hands out the path of the file it writes. The work sits in the initialiser of a static, so
 * later calls reuse its result, even the empty path that a failed step leaves.
 */
#include "e2e/sample_bulletin.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

// The scratch copy of the sample, removed when the test program ends.
struct SampleCopy {
    std::filesystem::path directory;
    ~SampleCopy() {
        std::error_code ignored;
        if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
    }
};

}  // namespace

std::string sampleBulletinPath() {
    // Defined before the path, so that it already exists when the initialiser below stores the
    // directory that its destructor removes.
    static SampleCopy copy;
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantaview-sample-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return std::string();
        const std::filesystem::path directory = pattern;
        copy.directory = directory;
        std::filesystem::copy(std::filesystem::path(VANTA_SOURCE_DIR) / "sample/bbs", directory,
                              std::filesystem::copy_options::recursive);
        ProgramRun run;
        run.argv = {std::string(VANTA_BUILD_DIR) + "/vantablt", "ppe", "blt9"};
        run.workingDirectory = directory.string();
        if (runInPipeline(run).status != 0) return std::string();
        return (directory / "blt9").string();
    }();
    return path;
}

std::string sampleBulletin() {
    return scratch::readFile(sampleBulletinPath());
}
