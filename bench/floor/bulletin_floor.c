/* The floor for the bulletin generator: only the system work that the same
 * bulletin needs, and nothing the generator's rules add. It reads the door
 * names in one streamed pass, each usage file with open, fstat, read and
 * close (one directory listing, keeping only the names that can match, when
 * the usage files are not named as formed), and writes the bulletin as a
 * durable whole-file replacement. It knows only the benchmark's inputs (usage
 * items "MM-DD-YY count" with whole counts), so its output can be compared
 * byte for byte with the generator's.
 *
 *   bulletin_floor USAGE-DIRECTORY BULLETIN      (in the BBS directory)
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

enum { kDoors = 500, kNameLength = 41, kChunk = 1 << 18 };

static char names[kDoors + 1][kNameLength + 1];
static int doorCount;
static char chunk[kChunk];

/* Door names: the first 41 bytes of each line, the rest of a line skipped
 * with memchr. */
static int readNames(void) {
    int fd = open("vanta.cfg", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    int kept = 0, inLine = 0;
    for (;;) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) break;
        char* p = chunk;
        char* end = chunk + got;
        while (p < end) {
            if (*p == '\n' && !inLine) { /* the line feed after a line's return */
                ++p;
                continue;
            }
            if (!inLine) {
                if (doorCount == kDoors) break;
                ++doorCount;
                inLine = 1;
                kept = 0;
            }
            while (kept < kNameLength && p < end && *p != '\r') names[doorCount][kept++] = *p++;
            names[doorCount][kept] = 0;
            char* cr = memchr(p, '\r', (size_t)(end - p));
            if (!cr) {
                p = end;
                break;
            }
            p = cr + 1;
            inLine = 0;
        }
    }
    close(fd);
    return 0;
}

static char usagePaths[kDoors + 1][64];
static int listed;

/* One listing of the usage directory, keeping only names that can be a usage
 * file of this menu: seven characters, three digits, ".lst" in any case. */
static void listUsageDirectory(const char* dir) {
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    listed = 1;
    if (fd < 0) return;
    for (;;) {
        long got = syscall(SYS_getdents64, fd, chunk, sizeof chunk);
        if (got <= 0) break;
        for (long at = 0; at < got;) {
            struct dirent64* entry = (struct dirent64*)(chunk + at);
            at += entry->d_reclen;
            const char* n = entry->d_name;
            if (strlen(n) != 7 || n[3] != '.' || strcasecmp(n + 4, "lst") != 0) continue;
            if (n[0] < '0' || n[0] > '9' || n[1] < '0' || n[1] > '9' || n[2] < '0' || n[2] > '9')
                continue;
            int door = (n[0] - '0') * 100 + (n[1] - '0') * 10 + (n[2] - '0');
            if (door < 1 || door > doorCount || usagePaths[door][0]) continue;
            snprintf(usagePaths[door], sizeof usagePaths[door], "%s/%s", dir, n);
        }
    }
    close(fd);
}

static char bulletin[1 << 20];
static size_t bulletinSize;

static void put(const char* text) {
    size_t n = strlen(text);
    memcpy(bulletin + bulletinSize, text, n);
    bulletinSize += n;
}

static void putHeading(void) {
    char rule[78];
    memset(rule, '\xC4', 77);
    rule[77] = 0;
    put("@CLS@\r\n@X78\xDA");
    put(rule);
    put("\xBF\r\n@X78\xB3                          @X74  VANTA Door Bulletin  @X7F"
        "                            \xB3\r\n@X78\xC0@X7F");
    put(rule);
    put("\xD9\r\n@X0F          Door Name                               Last Used      "
        "Times Opened\r\n");
}

/* One door's line; the usage item is "MM-DD-YY count". */
static void putDoor(int door, const char* item, ssize_t length) {
    char line[160];
    char used[16] = "", times[48] = "";
    if (length > 9) {
        char count[32];
        int n = 0;
        for (ssize_t i = 9; i < length && item[i] >= '0' && item[i] <= '9' && n < 30; ++i)
            count[n++] = item[i];
        count[n] = 0;
        snprintf(used, sizeof used, "     %.8s", item);
        snprintf(times, sizeof times, "     %8s", count);
    }
    snprintf(line, sizeof line, "@X0F%3d @X0B%s@X0C%s@X0D%s\r\n", door, names[door], used, times);
    put(line);
}

int main(int argc, char* argv[]) {
    if (argc != 3 || readNames() != 0) return 255;
    const char* dir = argv[1];
    putHeading();
    char item[4096];
    char screen[kDoors * (kNameLength + 2)];
    size_t screenSize = 0;
    for (int door = 1; door <= doorCount; ++door) {
        char path[64];
        const char* name = path;
        if (listed) {
            name = usagePaths[door];
        } else {
            snprintf(path, sizeof path, "%s/%03d.lst", dir, door);
        }
        ssize_t got = 0;
        int fd = name[0] ? open(name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC) : -1;
        if (fd < 0 && !listed) {
            listUsageDirectory(dir);
            if (usagePaths[door][0])
                fd = open(usagePaths[door], O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd >= 0) {
            struct stat info;
            if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = read(fd, item, sizeof item);
            close(fd);
        }
        putDoor(door, item, got);
        size_t n = strlen(names[door]);
        memcpy(screen + screenSize, names[door], n);
        screenSize += n;
        screen[screenSize++] = '\n';
    }
    if (write(1, screen, screenSize) < 0) return 255;

    /* The bulletin replaced whole: a temporary file beside it, synced, renamed
     * over the old one, and the directory synced. */
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.XXXXXX", argv[2]);
    int out = mkostemp(temporary, O_CLOEXEC);
    if (out < 0) return 255;
    if (write(out, bulletin, bulletinSize) != (ssize_t)bulletinSize || fsync(out) != 0) return 255;
    close(out);
    if (rename(temporary, argv[2]) != 0) return 255;
    char directory[4096];
    snprintf(directory, sizeof directory, "%s", argv[2]);
    char* slash = strrchr(directory, '/');
    if (slash) {
        *slash = 0;
    } else {
        strcpy(directory, ".");
    }
    int dirFd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return 0;
}
