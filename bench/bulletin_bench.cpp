// How close vantablt comes to the floor: for each kind of BBS directory, the
// generator's median wall time against that of bulletin_floor (a small C
// program that does only the system work the same bulletin needs, and whose
// bulletin is checked to be byte-identical), run in turns, and vantablt's peak
// memory. The same floor is also run linked as the four programs are, with
// the shared C++ runtime and the terminal description library loaded at
// start: what is left between that and vantablt is the generator's own work.
// A program that prints figures; it is not a test.
//
//   bulletin_bench [runs] [--small]   (default 7 runs; --small skips the
//                                      directories of 1,000,000 entries and
//                                      the 1 MB lines)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDoors = 500;

// A forked child's peak memory counts its copy of the parent before the exec
// as well. This program therefore starts itself afresh, small, to run
// vantablt and report the peak of that grandchild alone.
constexpr char kPeakMode[] = "--peak-of";

int reportPeakOf(char* argv[]) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// A program's own peak memory in kilobytes, 0 when it could not be measured.
long peakOf(const fs::path& root, const std::string& self, const std::vector<std::string>& argv) {
    int out[2];
    if (::pipe(out) != 0) return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        if (::chdir(root.c_str()) != 0) ::_exit(120);
        std::vector<char*> args = {const_cast<char*>(self.c_str()), const_cast<char*>(kPeakMode)};
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(self.c_str(), args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::atol(text.c_str());
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty files that the lookups and the bulletin's replacement must pass over.
void addOtherFiles(const fs::path& directory, int count) {
    fs::create_directories(directory);
    for (int i = 0; i < count; ++i) {
        const std::string name = (directory / ("caller" + std::to_string(i) + ".dat")).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
}

// A door menu of 500 doors whose lines are `lineLength` bytes long.
void writeMenu(const fs::path& root, std::size_t lineLength) {
    std::string menu;
    menu.reserve(kDoors * (lineLength + 2));
    for (int door = 1; door <= kDoors; ++door) {
        std::string name = "Benchmark door number " + std::to_string(door);
        name.resize(41, ' ');
        std::string line = name + ",C:\\PCB\\PPE\\BENCH.PPE   ,1,!,*,BENCH   ";
        if (lineLength > line.size()) line.append(lineLength - line.size(), 'x');
        menu += line + "\r\n";
    }
    writeFile(root / "vanta.cfg", menu);
}

void writeUsageFiles(const fs::path& directory, const char* suffix) {
    fs::create_directories(directory);
    for (int door = 1; door <= kDoors; ++door) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d%s", door, suffix);
        writeFile(directory / name, "03-14-96 " + std::to_string(door * 7) + "\r\n");
    }
}

struct Row {
    std::string title;
    std::string usageDirectory;  // as given to the programs
    std::string bulletin;
    double goal = 1.3;
    std::function<void(const fs::path&)> build;
};

struct Figures {
    double generator = 0;  // median seconds
    double floor = 0;
    double runtimeFloor = 0;  // the floor with the programs' shared libraries
    long peakKilobytes = 0;
    long runtimeFloorPeakKilobytes = 0;
};

// Both programs must write the same bulletin, or the floor is no floor.
bool sameBulletin(const fs::path& root, const Row& row) {
    const std::vector<std::string> generator = {bench::program("vantablt"), row.usageDirectory,
                                                row.bulletin};
    const std::vector<std::string> floor = {bench::program("bench/bulletin_floor"),
                                            row.usageDirectory, row.bulletin};
    if (bench::run(root, generator).status != 0) {
        std::fprintf(stderr, "  vantablt failed\n");
        return false;
    }
    const std::string expected = readFile(root / row.bulletin);
    fs::remove(root / row.bulletin);
    if (bench::run(root, floor).status != 0) {
        std::fprintf(stderr, "  bulletin_floor failed\n");
        return false;
    }
    if (readFile(root / row.bulletin) != expected) {
        std::fprintf(stderr, "  the floor's bulletin differs from vantablt's\n");
        return false;
    }
    return true;
}

bool measure(const fs::path& root, const Row& row, int runs, const std::string& self,
             Figures& figures) {
    if (!sameBulletin(root, row)) return false;
    const std::vector<std::string> generator = {bench::program("vantablt"), row.usageDirectory,
                                                row.bulletin};
    const std::vector<std::string> floor = {bench::program("bench/bulletin_floor"),
                                            row.usageDirectory, row.bulletin};
    const std::vector<std::string> runtimeFloor = {bench::program("bench/bulletin_floor_runtime"),
                                                   row.usageDirectory, row.bulletin};
    std::vector<double> generatorTimes;
    std::vector<double> floorTimes;
    std::vector<double> runtimeFloorTimes;
    for (int run = 0; run < runs; ++run) {
        generatorTimes.push_back(bench::run(root, generator).seconds);
        floorTimes.push_back(bench::run(root, floor).seconds);
        runtimeFloorTimes.push_back(bench::run(root, runtimeFloor).seconds);
    }
    figures.generator = bench::median(generatorTimes);
    figures.floor = bench::median(floorTimes);
    figures.runtimeFloor = bench::median(runtimeFloorTimes);
    figures.peakKilobytes = peakOf(root, self, generator);
    figures.runtimeFloorPeakKilobytes = peakOf(root, self, runtimeFloor);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 2 && std::string(argv[1]) == kPeakMode) return reportPeakOf(argv + 2);
    const std::string self = fs::canonical("/proc/self/exe").string();
    int runs = 7;
    bool small = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0) {
            small = true;
        } else {
            runs = std::max(1, std::atoi(argv[i]));
        }
    }
    // In memory where the machine has it: a disk's flush of the bulletin costs
    // both programs the same and would hide the work that differs.
    const fs::path scratch = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (scratch / "bulletin-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;

    std::vector<Row> rows = {
        {"500 doors, 10,500 entries, names as formed", "ppe", "gen/blt9", 1.6,
         [](const fs::path& r) {
             writeMenu(r, 80);
             fs::remove_all(r / "ppe");
             writeUsageFiles(r / "ppe", ".lst");
             addOtherFiles(r / "ppe", 10000);
             fs::create_directories(r / "gen");
         }},
        {"names in capitals, directory of 100,000 entries", "caps", "gen/blt9", 1.3,
         [](const fs::path& r) {
             writeUsageFiles(r / "caps", ".LST");
             addOtherFiles(r / "caps", 100000 - kDoors);
         }},
        {"all usage files missing (10,000 other entries)", "none", "gen/blt9", 1.3,
         [](const fs::path& r) { addOtherFiles(r / "none", 10000); }},
        {"vanta.cfg of 500 lines of 100 KB", "ppe", "gen/blt9", 1.5,
         [](const fs::path& r) { writeMenu(r, 100 * 1024); }},
    };
    if (!small) {
        rows.push_back({"vanta.cfg of 500 lines of 1 MB", "ppe", "gen/blt9", 1.5,
                        [](const fs::path& r) { writeMenu(r, 1024 * 1024); }});
        rows.push_back({"names in capitals, directory of 1,000,000 entries", "big", "gen/blt9", 1.3,
                        [](const fs::path& r) {
                            writeMenu(r, 80);
                            writeUsageFiles(r / "big", ".LST");
                            addOtherFiles(r / "big", 1000000 - kDoors);
                        }});
        rows.push_back({"the bulletin written into a directory of 1,000,000 entries", "ppe",
                        "big/blt9", 1.3, [](const fs::path&) {}});
    }

    std::printf("runs per row: %d (medians, vantablt and the floors in turns)\n", runs);
    std::printf(
        "+runtime: the floor linked with the programs' shared C++ runtime and terminal\n"
        "description library; ratio2 = vantablt against it\n\n");
    std::printf("%-60s %9s %9s %6s %5s %9s %9s %9s %6s\n", "row", "vantablt", "floor", "ratio",
                "goal", "peak", "+runtime", "peak", "ratio2");
    bool ok = true;
    for (const Row& row : rows) {
        row.build(root);
        Figures figures;
        if (!measure(root, row, runs, self, figures)) {
            std::printf("%-60s  (not measured)\n", row.title.c_str());
            ok = false;
            continue;
        }
        std::printf("%-60s %7.2fms %7.2fms %6.2f %5.1f %7.2fMB %7.2fms %7.2fMB %6.2f\n",
                    row.title.c_str(), figures.generator * 1000, figures.floor * 1000,
                    figures.generator / figures.floor, row.goal,
                    static_cast<double>(figures.peakKilobytes) / 1024.0,
                    figures.runtimeFloor * 1000,
                    static_cast<double>(figures.runtimeFloorPeakKilobytes) / 1024.0,
                    figures.generator / figures.runtimeFloor);
        std::fflush(stdout);
    }
    fs::remove_all(root);
    return ok ? 0 : 1;
}
