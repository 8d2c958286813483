// How vantaview's conversions of a large bulletin compare with iconv's
// conversion of the same file from code page 437 to UTF-8 (the least any
// conversion of it must do): a generated 50 MB bulletin of door lines, every
// program run in turns, their median wall times side by side, and each one's
// peak memory. The goal is at most 1.5 times iconv's time, at most 8 MB of
// memory. A program that prints figures; it is not a test.
//
//   viewer_bench [runs] [megabytes]   (default 7 runs of a 50 MB bulletin)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_run.h"

namespace {

namespace fs = std::filesystem;

// A bulletin as the generator writes them, repeated to the size asked for:
// the frame, the header, door lines with their colour codes.
void writeBulletin(const fs::path& path, std::size_t bytes) {
    std::string screen = "@CLS@\r\n@X78\xDA" + std::string(77, '\xC4') + "\xBF\r\n";
    screen += "@X78\xB3" + std::string(26, ' ') + "@X74  VANTA Door Bulletin  @X7F" +
              std::string(28, ' ') + "\xB3\r\n";
    screen += "@X78\xC0@X7F" + std::string(77, '\xC4') + "\xD9\r\n";
    for (int door = 1; door <= 500; ++door) {
        char number[8];
        std::snprintf(number, sizeof number, "%3d", door);
        screen += std::string("@X0F") + number + " @X0BDoor of the sample board number " + number +
                  "    @X0C     03-14-96@X0D          214\r\n";
    }
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < bytes; written += screen.size())
        out.write(screen.data(), static_cast<std::streamsize>(screen.size()));
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::size_t megabytes =
        argc > 2 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[2]))) : 50;
    const fs::path directory =
        fs::temp_directory_path() / ("viewer_bench." + std::to_string(::getpid()));
    fs::create_directories(directory);
    const fs::path bulletin = directory / "blt9";
    writeBulletin(bulletin, megabytes * 1024 * 1024);
    const std::string viewer = std::string(VANTA_BUILD_DIR) + "/vantaview";

    struct Contender {
        const char* name;
        std::vector<std::string> argv;
        std::vector<double> seconds;
        long peakKilobytes = 0;
        bool failed = false;
    };
    std::vector<Contender> contenders = {
        {"iconv -f CP437 -t UTF-8", {"iconv", "-f", "CP437", "-t", "UTF-8", bulletin.string()}, {}},
        {"vantaview --ansi", {viewer, "--ansi", bulletin.string()}, {}},
        {"vantaview --html", {viewer, "--html", bulletin.string()}, {}},
        {"vantaview --text", {viewer, "--text", bulletin.string()}, {}},
    };
    // In turns, so that a slow moment of the machine falls on all of them.
    for (int run = 0; run < runs; ++run) {
        for (Contender& contender : contenders) {
            const bench::Sample sample = bench::run({}, contender.argv);
            contender.failed = contender.failed || sample.status != 0;
            contender.seconds.push_back(sample.seconds);
            contender.peakKilobytes = std::max(contender.peakKilobytes, sample.peakKilobytes);
        }
    }
    std::error_code ignored;
    fs::remove_all(directory, ignored);

    const double floor = bench::median(contenders[0].seconds);
    std::printf("%zu MB bulletin, %d runs in turns, median wall time and peak memory\n", megabytes,
                runs);
    std::printf("%-26s %10s %10s %12s\n", "", "seconds", "x iconv", "peak MB");
    for (const Contender& contender : contenders) {
        const double seconds = bench::median(contender.seconds);
        std::printf("%-26s %10.3f %10.2f %12.1f%s\n", contender.name, seconds, seconds / floor,
                    static_cast<double>(contender.peakKilobytes) / 1024.0,
                    contender.failed ? "  FAILED" : "");
    }
    std::printf("goal: vantaview at most 1.5 x iconv's time and at most 8 MB of memory\n");
    return 0;
}
