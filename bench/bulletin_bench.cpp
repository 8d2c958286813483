// How long vantablt takes for a full door menu, against the time the same
// usage files take to read with cat (the I/O floor), and its peak memory.
// A program that prints figures; it is not a test.
//
//   bulletin_bench [runs]     (default 9)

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

namespace {

namespace fs = std::filesystem;

constexpr int kDoors = 500;
constexpr int kOtherFiles = 10000;

struct Sample {
    double seconds = 0;
    int status = -1;
};

// Runs a program in a directory with its output thrown away.
Sample timeRun(const fs::path& directory, const std::vector<std::string>& argv) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        if (::chdir(directory.c_str()) != 0) ::_exit(120);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Sample sample;
    sample.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return sample;
}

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

// vantablt's own peak memory in kilobytes, 0 when it could not be measured.
long peakOfGenerator(const fs::path& root, const std::string& self) {
    int out[2];
    if (::pipe(out) != 0) return 0;
    const std::string program = std::string(VANTA_BUILD_DIR) + "/vantablt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        if (::chdir(root.c_str()) != 0) ::_exit(120);
        ::execl(self.c_str(), self.c_str(), kPeakMode, program.c_str(), "ppe", "gen/blt9",
                static_cast<char*>(nullptr));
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A door menu of 500 doors, a usage file for each, and 10,000 other files in
// the usage directory that the lookups must pass over.
void buildBbs(const fs::path& root) {
    std::string menu;
    for (int door = 1; door <= kDoors; ++door) {
        std::string name = "Benchmark door number " + std::to_string(door);
        name.resize(41, ' ');
        menu += name + ",C:\\PCB\\PPE\\BENCH.PPE   ,1,!,*,BENCH   \r\n";
    }
    writeFile(root / "vanta.cfg", menu);
    fs::create_directories(root / "ppe");
    fs::create_directories(root / "gen");
    for (int door = 1; door <= kDoors; ++door) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.lst", door);
        writeFile(root / "ppe" / name, "03-14-96 " + std::to_string(door * 7) + "\r\n");
    }
    for (int i = 0; i < kOtherFiles; ++i) {
        writeFile(root / "ppe" / ("caller" + std::to_string(i) + ".dat"), "x");
    }
}

struct Figures {
    double generator = 0;  // median seconds
    double floor = 0;
    long peakKilobytes = 0;
};

// Medians of vantablt and of cat over the usage files, run in turns.
bool measure(const fs::path& root, int runs, const std::string& usageSuffix,
             const std::string& self, Figures& figures) {
    const std::string program = std::string(VANTA_BUILD_DIR) + "/vantablt";
    std::vector<std::string> cat = {"cat"};
    for (int door = 1; door <= kDoors; ++door) {
        char name[16];
        std::snprintf(name, sizeof name, "ppe/%03d", door);
        cat.emplace_back(name + usageSuffix);
    }
    std::vector<double> generator;
    std::vector<double> floor;
    for (int run = 0; run < runs; ++run) {
        const Sample sample = timeRun(root, {program, "ppe", "gen/blt9"});
        if (sample.status != 0) {
            std::fprintf(stderr, "vantablt ended with status %d\n", sample.status);
            return false;
        }
        generator.push_back(sample.seconds);
        floor.push_back(timeRun(root, cat).seconds);
    }
    figures.generator = median(generator);
    figures.floor = median(floor);
    figures.peakKilobytes = peakOfGenerator(root, self);
    return true;
}

void print(const char* title, const Figures& figures) {
    std::printf("%s\n", title);
    std::printf("  vantablt median wall time: %.2f ms\n", figures.generator * 1000);
    std::printf("  cat of the %d usage files, median: %.2f ms\n", kDoors, figures.floor * 1000);
    std::printf("  ratio: %.2f (goal: at most 2)\n", figures.generator / figures.floor);
    std::printf("  vantablt peak memory: %.2f MB (goal: at most 8 MB)\n",
                static_cast<double>(figures.peakKilobytes) / 1024.0);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 2 && std::string(argv[1]) == kPeakMode) return reportPeakOf(argv + 2);
    const std::string self = fs::canonical("/proc/self/exe").string();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::string pattern = (fs::temp_directory_path() / "bulletin-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    buildBbs(root);
    std::printf("doors: %d, other files in the usage directory: %d, runs: %d\n", kDoors,
                kOtherFiles, runs);

    Figures asNamed;
    const bool measured = measure(root, runs, ".lst", self, asNamed);
    if (measured) print("usage files named as the generator forms the names (001.lst):", asNamed);

    // Files copied from a DOS machine carry capitals: every name is then
    // matched without regard to case, through the usage directory's listing.
    for (int door = 1; door <= kDoors; ++door) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", door);
        fs::rename(root / "ppe" / (std::string(name) + ".lst"),
                   root / "ppe" / (std::string(name) + ".LST"));
    }
    Figures inCapitals;
    const bool measuredCapitals = measured && measure(root, runs, ".LST", self, inCapitals);
    if (measuredCapitals) print("usage files named in capitals (001.LST):", inCapitals);

    fs::remove_all(root);
    return measuredCapitals ? 0 : 1;
}
