/* The Dos unit: date and time, file names, the environment, disk space, the
 * flags and vectors of DOS, Keep. */
#define _GNU_SOURCE
#include "dos_internal.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "velt/internal.h"

extern char **environ;

int16_t doserror;

static time_t clock_offset; /* seconds that SetDate/SetTime moved the program's clock */
static uint8_t break_flag, verify_flag;
static void *vectors[256], *saved_vectors[256];

/* A string result: one buffer per routine, valid until its next call. */
static char *result(char *buf, size_t size, const char *s)
{
    size_t n = strlen(s);
    if (n >= size) n = size - 1;
    memcpy(buf, s, n);
    buf[n] = '\0';
    return buf;
}

int dos_error_of(int err)
{
    switch (err) {
    case ENOENT: return DOS_FILE_NOT_FOUND;
    case ENOTDIR: return DOS_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EROFS: case EISDIR: return DOS_ACCESS_DENIED;
    case EBADF: return DOS_INVALID_HANDLE;
    case ENOMEM: return DOS_NO_MEMORY;
    default: return DOS_ACCESS_DENIED;
    }
}

void dos_map_path(const char *path, char *out, size_t size)
{
    if (!velt_map_name(path, out, size)) result(out, size, path);
}

/* ---- date and time ---- */

struct timespec dos_now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec += clock_offset;
    return t;
}

static struct tm local_now(void)
{
    struct timespec t = dos_now();
    struct tm tm;
    localtime_r(&t.tv_sec, &tm);
    return tm;
}

void pas_getdate(uint16_t *year, uint16_t *month, uint16_t *day, uint16_t *dayofweek)
{
    struct tm tm = local_now();
    *year = (uint16_t)(tm.tm_year + 1900);
    *month = (uint16_t)(tm.tm_mon + 1);
    *day = (uint16_t)tm.tm_mday;
    *dayofweek = (uint16_t)tm.tm_wday;
}

void gettime(uint16_t *hour, uint16_t *minute, uint16_t *second, uint16_t *sec100)
{
    struct timespec t = dos_now();
    struct tm tm;
    localtime_r(&t.tv_sec, &tm);
    *hour = (uint16_t)tm.tm_hour;
    *minute = (uint16_t)tm.tm_min;
    *second = (uint16_t)tm.tm_sec;
    *sec100 = (uint16_t)(t.tv_nsec / 10000000);
}

// Moves the program's clock so that it shows the given local time (the system clock stays as it is).
static void set_clock(struct tm *want)
{
    want->tm_isdst = -1;
    time_t target = mktime(want);
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    clock_offset = target - t.tv_sec;
}

static int days_in_month(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 ? 28 + leap : days[month - 1];
}

// An invalid date is ignored, as DOS does.
void setdate(uint16_t year, uint16_t month, uint16_t day)
{
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
        return;
    struct tm tm = local_now();
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    set_clock(&tm);
}

void settime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t sec100)
{
    if (hour > 23 || minute > 59 || second > 59 || sec100 > 99) return;
    struct tm tm = local_now();
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    set_clock(&tm);
}

// The packed form of file times: date in the high word (year - 1980, month, day), time in the low (hour, minute, second / 2).
void packtime(const datetime *t, int32_t *p)
{
    uint32_t date = (uint32_t)((t->year - 1980) & 0x7F) << 9 | (uint32_t)(t->month & 0x0F) << 5 | (t->day & 0x1F);
    uint32_t time = (uint32_t)(t->hour & 0x1F) << 11 | (uint32_t)(t->min & 0x3F) << 5 | ((t->sec / 2) & 0x1F);
    *p = (int32_t)(date << 16 | time);
}

void unpacktime(int32_t p, datetime *t)
{
    uint32_t v = (uint32_t)p;
    t->year = (uint16_t)(1980 + ((v >> 25) & 0x7F));
    t->month = (uint16_t)((v >> 21) & 0x0F);
    t->day = (uint16_t)((v >> 16) & 0x1F);
    t->hour = (uint16_t)((v >> 11) & 0x1F);
    t->min = (uint16_t)((v >> 5) & 0x3F);
    t->sec = (uint16_t)((v & 0x1F) * 2);
}

/* ---- file names ---- */

static int is_separator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}

// Dir up to the last separator, Name to the last dot after it, Ext from that dot; each cut to its capacity.
void fsplit(const char *path, char *dir, char *name, char *ext)
{
    size_t len = strlen(path), cut = len;
    while (cut > 0 && !is_separator(path[cut - 1])) cut--;
    size_t dot = len;
    for (size_t i = cut; i < len; i++)
        if (path[i] == '.') dot = i;
    snprintf(dir, sizeof(dirstr), "%.*s", (int)cut, path);
    snprintf(name, sizeof(namestr), "%.*s", (int)(dot - cut), path + cut);
    snprintf(ext, sizeof(extstr), "%s", path + dot);
}

// The absolute form of path: relative to the current directory, "." and ".." taken out, "/" between the parts.
char *fexpand(const char *path)
{
    static char buf[sizeof(pathstr)];
    char full[PATH_MAX + 256] = "";
    const char *p = path;
    if (isalpha((unsigned char)p[0]) && p[1] == ':') p += 2; // the drive: there is one
    if (!is_separator(*p) && getcwd(full, PATH_MAX) == NULL) full[0] = '\0';
    size_t len = strlen(full);
    while (*p) {
        while (is_separator(*p)) p++;
        size_t n = 0;
        while (p[n] && !is_separator(p[n])) n++;
        if (n == 0) break;
        if (n == 2 && p[0] == '.' && p[1] == '.') {
            while (len > 0 && full[len - 1] != '/') len--;
            if (len > 0) len--;
        } else if (!(n == 1 && p[0] == '.') && len + n + 2 < sizeof full) {
            full[len++] = '/';
            memcpy(full + len, p, n);
            len += n;
        }
        full[len] = '\0';
        p += n;
    }
    if (len == 0) strcpy(full, "/");
    else if (is_separator(path[strlen(path) - 1]) && len + 1 < sizeof full) strcat(full, "/");
    return result(buf, sizeof buf, full);
}

static int file_exists(const char *path)
{
    char mapped[VELT_NAME_MAX];
    struct stat st;
    dos_map_path(path, mapped, sizeof mapped);
    return stat(mapped, &st) == 0 && !S_ISDIR(st.st_mode);
}

// The current directory first, then each directory of the list (separated by ";" or ":").
char *fsearch(const char *path, const char *dirlist)
{
    static char buf[sizeof(pathstr)];
    char candidate[512];
    if (file_exists(path)) return result(buf, sizeof buf, path);
    for (const char *d = dirlist; *d;) {
        size_t n = strcspn(d, ";:");
        if (n > 0) {
            int slash = is_separator(d[n - 1]);
            snprintf(candidate, sizeof candidate, "%.*s%s%s", (int)n, d, slash ? "" : "/", path);
            if (file_exists(candidate)) return result(buf, sizeof buf, candidate);
        }
        d += n;
        if (*d) d++;
    }
    return result(buf, sizeof buf, "");
}

/* ---- the environment ---- */

// An exact match first, then one in any case; "" when there is none.
char *pas_getenv(const char *name)
{
    static char buf[256];
    const char *v = getenv(name);
    size_t n = strlen(name);
    for (char **e = environ; !v && n > 0 && e && *e; e++)
        if (strncasecmp(*e, name, n) == 0 && (*e)[n] == '=') v = *e + n + 1;
    return result(buf, sizeof buf, v ? v : "");
}

int16_t envcount(void)
{
    int n = 0;
    while (environ && environ[n]) n++;
    return (int16_t)n;
}

char *envstr(int16_t index)
{
    static char buf[256];
    return result(buf, sizeof buf, index >= 1 && index <= envcount() ? environ[index - 1] : "");
}

/* ---- disks: drive 0 is the current one, 3 (C:) too; any other is not there (-1) ---- */

static int32_t disk_bytes(uint8_t drive, int free_space)
{
    struct statvfs v;
    if ((drive != 0 && drive != 3) || statvfs(".", &v) != 0) return -1;
    double bytes = (double)v.f_frsize * (double)(free_space ? v.f_bavail : v.f_blocks);
    return bytes > 2147483647.0 ? 2147483647 : (int32_t)bytes; // what a longint can hold
}

int32_t diskfree(uint8_t drive)
{
    return disk_bytes(drive, 1);
}

int32_t disksize(uint8_t drive)
{
    return disk_bytes(drive, 0);
}

/* ---- flags, vectors, version ---- */

// DOS 6.22: major version in the low byte.
uint16_t dosversion(void)
{
    return 6 | 22 << 8;
}

void getcbreak(uint8_t *brk)
{
    *brk = break_flag;
}

void setcbreak(uint8_t brk)
{
    break_flag = brk != 0;
}

void getverify(uint8_t *verify)
{
    *verify = verify_flag;
}

void setverify(uint8_t verify)
{
    verify_flag = verify != 0;
}

// The vectors are kept so that a program gets back what it set; no handler is ever called.
void getintvec(uint8_t intno, void **vector)
{
    *vector = vectors[intno];
}

void setintvec(uint8_t intno, void *vector)
{
    vectors[intno] = vector;
}

void swapvectors(void)
{
    for (int i = 0; i < 256; i++) {
        void *v = vectors[i];
        vectors[i] = saved_vectors[i];
        saved_vectors[i] = v;
    }
}

// No program can stay resident here: Keep ends the program as Halt does.
void keep(uint16_t exitcode)
{
    velt_halt(exitcode);
}
