// Preloaded into a program by the tests of file systems that keep no modes,
// owners, locks or dates: refuses one call with one error, as such a file
// system would, and passes every other call on.
//
//   VANTA_REFUSE=fchmod:38     the call and the errno value to fail it with
//   VANTA_REFUSE_LOG=path      each refusal adds a line "fchmod 38" here
//
// The calls: fchmod, fchown, flock, futimens, and fsync told apart by what it
// flushes: "fsync-file" or "fsync-directory".

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Whether `call` is the one to refuse; sets errno to its error when it is.
bool refused(const char* call) {
    const char* setting = std::getenv("VANTA_REFUSE");
    if (setting == nullptr) return false;
    const char* colon = std::strchr(setting, ':');
    if (colon == nullptr || std::string(setting, colon) != call) return false;
    const int error = std::atoi(colon + 1);
    if (const char* log = std::getenv("VANTA_REFUSE_LOG")) {
        if (FILE* out = std::fopen(log, "a")) {
            std::fprintf(out, "%s %d\n", call, error);
            std::fclose(out);
        }
    }
    errno = error;
    return true;
}

// A 32-bit build with a 64-bit time_t calls the C library's futimens by
// another name, which is the one this definition takes as well.
#ifdef __USE_TIME_BITS64
constexpr char kFutimens[] = "__futimens64";
#else
constexpr char kFutimens[] = "futimens";
#endif

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fchmod(int fd, mode_t mode) {
    if (refused("fchmod")) return -1;
    return real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) {
    if (refused("fchown")) return -1;
    return real<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}

int flock(int fd, int operation) {
    if (refused("flock")) return -1;
    return real<int (*)(int, int)>("flock")(fd, operation);
}

int futimens(int fd, const struct timespec times[2]) {
    if (refused("futimens")) return -1;
    return real<int (*)(int, const struct timespec*)>(kFutimens)(fd, times);
}

int fsync(int fd) {
    struct stat info {};
    const bool directory = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    if (refused(directory ? "fsync-directory" : "fsync-file")) return -1;
    return real<int (*)(int)>("fsync")(fd);
}

}  // extern "C"
