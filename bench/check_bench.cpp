// What a check costs beside the run it comes before: for each kind of BBS
// directory, vantacheck --usage and vantablt on the same directory, their
// median wall times and their peak memory. A program that prints figures;
// it is not a test.
//
//   check_bench [runs]   (default 5 runs)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

#include "bench_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDoors = 500;

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A door menu of 500 doors of 80-character lines; door 250's line is
// `extra` bytes longer.
void writeMenu(const fs::path& root, std::size_t extra) {
    std::string menu;
    for (int door = 1; door <= kDoors; ++door) {
        std::string name = "Benchmark door number " + std::to_string(door);
        name.resize(41, ' ');
        std::string shortcut = "B" + std::to_string(door);
        shortcut.resize(8, ' ');
        menu += name + ",C:\\PCB\\PPE\\BENCH.PPE   ,1,!,*," + shortcut;
        if (door == kDoors / 2) menu.append(extra, 'x');
        menu += "\r\n";
    }
    writeFile(root / "vanta.cfg", menu);
}

// Usage files for doors 1 to `present`, the rest missing, and other names up
// to `entries` in all: each one a hard link to one empty file, so that a
// million of them are made in seconds.
void writeUsage(const fs::path& directory, int present, long entries) {
    fs::create_directories(directory);
    for (int door = 1; door <= present; ++door) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.lst", door);
        writeFile(directory / name, "03-14-96 " + std::to_string(door * 7) + "\r\n");
    }
    const fs::path first = directory / "caller0.dat";
    writeFile(first, "");
    for (long i = 1; i < entries - present - 1; ++i) {
        const fs::path other = directory / ("caller" + std::to_string(i) + ".dat");
        if (::link(first.c_str(), other.c_str()) != 0) {
            std::perror("link");
            return;
        }
    }
}

struct Row {
    std::string title;
    std::function<void(const fs::path&)> build;
};

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // In memory where the machine has it, so that the disk's speed is not measured.
    const fs::path scratch = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (scratch / "check-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    fs::create_directories(root / "gen");

    const std::vector<Row> rows = {
        {"500 doors, 450 usage files, 10,000 entries",
         [](const fs::path& r) {
             writeMenu(r, 0);
             writeUsage(r / "ppe", 450, 10000);
         }},
        {"500 doors, 450 usage files, 1,000,000 entries",
         [](const fs::path& r) {
             fs::remove_all(r / "ppe");
             writeUsage(r / "ppe", 450, 1000000);
         }},
        {"the same, door 250's line 1 GB long (sparse)",
         [](const fs::path& r) {
             writeMenu(r, 0);
             // The line's tail as a hole of NULs, which both programs read and drop.
             std::string menu;
             {
                 std::ifstream in(r / "vanta.cfg", std::ios::binary);
                 menu.assign(std::istreambuf_iterator<char>(in), {});
             }
             const std::size_t cut = menu.find("\r\n", 249 * 82);
             const int fd = ::open((r / "vanta.cfg").c_str(), O_WRONLY | O_TRUNC);
             const std::string head = menu.substr(0, cut);
             const std::string tail = menu.substr(cut);
             const off_t hole = off_t{1} << 30;
             if (::write(fd, head.data(), head.size()) < 0 ||
                 ::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(head.size()) + hole) <
                     0) {
                 std::perror("write");
             }
             ::close(fd);
         }},
    };

    std::printf("%-48s %10s %10s %7s %10s %10s\n", "BBS directory", "check s", "vantablt s",
                "ratio", "check KB", "vantablt KB");
    for (const Row& row : rows) {
        row.build(root);
        const std::vector<std::string> check = {bench::program("vantacheck"), "--quiet", "--usage",
                                                "ppe"};
        const std::vector<std::string> generator = {bench::program("vantablt"), "ppe", "gen/blt9"};
        std::vector<double> checkTimes;
        std::vector<double> generatorTimes;
        long checkPeak = 0;
        long generatorPeak = 0;
        for (int i = 0; i < runs; ++i) {
            const bench::Sample c = bench::run(root, check);
            const bench::Sample g = bench::run(root, generator);
            if (g.status != 0 || c.status > 2) {
                std::fprintf(stderr, "%s: vantacheck ended with %d, vantablt with %d\n",
                             row.title.c_str(), c.status, g.status);
                fs::remove_all(root);
                return 1;
            }
            checkTimes.push_back(c.seconds);
            generatorTimes.push_back(g.seconds);
            checkPeak = std::max(checkPeak, c.peakKilobytes);
            generatorPeak = std::max(generatorPeak, g.peakKilobytes);
        }
        const double c = bench::median(checkTimes);
        const double g = bench::median(generatorTimes);
        std::printf("%-48s %10.3f %10.3f %7.2f %10ld %10ld\n", row.title.c_str(), c, g, c / g,
                    checkPeak, generatorPeak);
        std::fflush(stdout);
    }
    fs::remove_all(root);
    return 0;
}
