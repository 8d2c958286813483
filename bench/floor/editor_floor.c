/* The floor that editor_bench measures the door menu editor against: only
 * the system work a session of the editor needs. It reads vanta.cfg, puts
 * vanta.bak in place as a whole-file replacement (a temporary file, its
 * date, fsync, rename, the directory's fsync), takes the terminal's modes,
 * writes each prepared screen update in one write with one key read between
 * them, and gives the modes back.
 *
 *   editor_floor UPDATES
 *
 * UPDATES holds the updates, each a 4-byte length in the machine's order and
 * its bytes. The first is written at once, each further one after a key. */

#define _GNU_SOURCE
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

static char* readWhole(const char* name, size_t* size) {
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return NULL;
    struct stat status;
    if (fstat(fd, &status) != 0) {
        close(fd);
        return NULL;
    }
    char* bytes = malloc((size_t)status.st_size + 1);
    size_t done = 0;
    while (bytes != NULL && done < (size_t)status.st_size) {
        ssize_t got = read(fd, bytes + done, (size_t)status.st_size - done);
        if (got <= 0) break;
        done += (size_t)got;
    }
    close(fd);
    *size = done;
    return bytes;
}

static int writeWhole(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t put = write(fd, bytes, size);
        if (put <= 0) return -1;
        bytes += put;
        size -= (size_t)put;
    }
    return 0;
}

/* vanta.bak as the editor makes it: the copy with vanta.cfg's date. */
static int backUp(const char* menu, size_t size) {
    struct stat status;
    if (stat("vanta.cfg", &status) != 0) return -1;
    int fd = open("vanta.bak.floor", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    int failed = writeWhole(fd, menu, size) != 0 || futimens(fd, times) != 0 || fsync(fd) != 0;
    close(fd);
    if (failed || rename("vanta.bak.floor", "vanta.bak") != 0) return -1;
    int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    size_t menuSize = 0;
    char* menu = readWhole("vanta.cfg", &menuSize);
    if (menu == NULL || backUp(menu, menuSize) != 0) return 1;
    size_t scriptSize = 0;
    char* script = readWhole(argv[1], &scriptSize);
    if (script == NULL) return 1;

    struct termios saved, raw;
    if (tcgetattr(0, &saved) != 0) return 1;
    raw = saved;
    cfmakeraw(&raw);
    tcsetattr(0, TCSANOW, &raw);
    size_t at = 0;
    int first = 1;
    while (at + 4 <= scriptSize) {
        uint32_t length;
        memcpy(&length, script + at, 4);
        at += 4;
        if (!first) {
            char key[64];
            if (read(0, key, sizeof key) <= 0) break;
        }
        first = 0;
        if (writeWhole(1, script + at, length) != 0) break;
        at += length;
    }
    tcsetattr(0, TCSADRAIN, &saved);
    return 0;
}
