// Runs the whole bulletin generator on any input: the command line, the door
// menu file and a few usage files all come from the input, the screens go to
// the terminal form or the plain form. Nothing may crash or hang; the status
// is 0, 1 for a command line without both names, or 255 with a report; a
// bulletin written is whole; plain output holds no escape sequence; and no
// temporary file stays behind.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bulletin/bulletin_run.h"
#include "bulletin_input/command_text.h"
#include "dos/dos_files.h"
#include "fuzz/input_parts.h"
#include "screen/console.h"
#include "screen/screen.h"
#include "support/scratch_dir.h"
#include "terminal/stream_presenter.h"

namespace {

namespace fs = std::filesystem;

// The input's parts: options, arguments (one a line), vanta.cfg, then the
// usage files of doors 1, 2, ... in ppe/.
constexpr std::size_t kMaxArguments = 8;
constexpr int kMaxUsageFiles = 8;
// Far more than 505 lines of 80 cells with a colour change at every cell.
constexpr std::size_t kOutputLimit = 4 << 20;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "bulletin run fuzz: %s\n", what);
        std::abort();
    }
}

// The command line may name any file, but only below the scratch directory:
// no root directory, no way up, whatever the separator.
std::string confined(std::string_view argument) {
    std::string out(argument);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool startsName = i == 0 || static_cast<unsigned char>(out[i - 1]) <= ' ';
        if (out[i] == '/' || (out[i] == '\\' && startsName)) out[i] = '_';
        if (out[i] == '.' && i > 0 && out[i - 1] == '.') out[i] = '_';
    }
    return out;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readDescriptor(int fd) {
    std::string out;
    require(::lseek(fd, 0, SEEK_SET) == 0, "cannot rewind the output");
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return out;
}

std::string doorLineStart(int door) {
    char start[16];
    std::snprintf(start, sizeof start, "@X0F%3d @X0B", door);
    return start;
}

// A bulletin as the generator writes it: "@CLS@", three box lines and the
// header, then one line for each door numbered from 1, every line ended by
// carriage return and line feed and nothing after the last one. A door's
// name or date may itself hold a carriage return and line feed, so a door
// line runs up to where the next door's line begins.
void checkBulletin(const std::string& bulletin) {
    require(bulletin.rfind("@CLS@\r\n", 0) == 0, "the bulletin does not begin with @CLS@");
    require(bulletin.size() >= 2 && bulletin.compare(bulletin.size() - 2, 2, "\r\n") == 0,
            "the bulletin's last line is not ended");
    std::size_t pos = 0;
    for (int line = 1; line <= 5; ++line) {
        pos = bulletin.find("\r\n", pos);
        require(pos != std::string::npos, "the bulletin lacks its opening lines");
        pos += 2;
    }
    for (int door = 1; pos < bulletin.size(); ++door) {
        require(door <= 500, "the bulletin has more than 500 doors");
        require(bulletin.compare(pos, doorLineStart(door).size(), doorLineStart(door)) == 0,
                "a door line does not begin with its number");
        const std::size_t next = bulletin.find("\r\n" + doorLineStart(door + 1), pos);
        if (next == std::string::npos) break;
        pos = next + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratchDirsInMemoryWherePossible();
    dos::ignoreFileSizeSignal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> parts =
        splitParts(std::string_view(reinterpret_cast<const char*>(data), size));
    const ScratchDir inScratch;

    const std::uint8_t options = parts[0].empty() ? 0 : static_cast<std::uint8_t>(parts[0][0]);
    const StreamStyle style{(options & 1) != 0, (options & 2) != 0};

    std::vector<std::string> arguments{"vantablt"};
    if (parts.size() > 1) {
        std::string_view text = parts[1];
        while (arguments.size() <= kMaxArguments) {
            const std::size_t end = text.find('\n');
            arguments.push_back(confined(text.substr(0, end)));
            if (end == std::string_view::npos) break;
            text.remove_prefix(end + 1);
        }
    }
    std::set<fs::path> written;
    if (parts.size() > 2) {
        writeFile("vanta.cfg", parts[2]);
        written.insert(fs::absolute("vanta.cfg"));
    }
    for (int door = 1; door <= kMaxUsageFiles && door + 2 < static_cast<int>(parts.size());
         ++door) {
        char name[16];
        std::snprintf(name, sizeof name, "ppe/%03d.lst", door);
        writeFile(name, parts[static_cast<std::size_t>(door) + 2]);
        written.insert(fs::absolute(name));
    }
    dos::forgetListings();

    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    const int output = ::memfd_create("vantablt-output", MFD_CLOEXEC);
    require(output >= 0, "no memory file for the output");
    RunResult result;
    {
        StreamPresenter presenter(output, style);
        Screen screen;
        Console console(screen, nullptr, &presenter);
        result = runBulletin(console, static_cast<int>(argv.size()), argv.data());
        presenter.finish();
    }
    const std::string shown = readDescriptor(output);
    ::close(output);

    require(result.status == kExitDone || result.status == kExitBadUse ||
                result.status == kExitFileError,
            "an unknown status");
    require(result.status != kExitFileError || !result.report.empty(),
            "a failure without a report");
    require(shown.size() <= kOutputLimit, "the screens grew without bound");
    if (!style.terminal) {
        require(shown.find('\x1b') == std::string::npos, "an escape sequence in plain output");
    }

    const CommandSplit command = splitArguments(static_cast<int>(argv.size()), argv.data());
    fs::path bulletin;
    // Without both names nothing is run, and that is a failure, not a success.
    const bool help = asksFor(static_cast<int>(argv.size()), argv.data(), "--help");
    require((result.status == kExitBadUse) == (command.shape != CommandShape::Complete && !help),
            "a command line without both names did not end with status 1");
    if (command.shape == CommandShape::Complete && !help) {
        dos::forgetListings();
        bulletin = fs::absolute(dos::findPath(command.typedBulletinName).path);
        if (result.status == kExitDone) {
            require(!shown.empty() && shown.find("Bye!") != std::string::npos,
                    "a complete run did not say Bye!");
            std::error_code error;
            require(fs::is_regular_file(bulletin, error), "a complete run left no bulletin");
            checkBulletin(readFile(bulletin));
        }
    }

    // Only the files of the input and the bulletin: a replaced file leaves
    // no temporary file beside it, whether the run ended well or not.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(".", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory()) continue;
        const fs::path path = fs::absolute(it->path()).lexically_normal();
        require(written.count(path) == 1 || path == bulletin.lexically_normal(),
                "a file that nobody asked for was left behind");
    }
    return 0;
}
