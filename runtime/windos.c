/* The WinDos unit's own routines, over the Dos unit and the system unit:
 * names are mapped as Dos maps them, failures set DosError to the DOS
 * error code, results are cut to the sizes of WinDos's buffers. */
#define _POSIX_C_SOURCE 200809L

#include "windos.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos_internal.h"

extern char **environ;

static char *copy_cut(char *dest, const char *source, size_t max) {
    if (!dest) return NULL;
    size_t n = strlen(source);
    if (n > max) n = max;
    memcpy(dest, source, n);
    dest[n] = '\0';
    return dest;
}

char *fileexpand(char *dest, const char *name) { return copy_cut(dest, fexpand(name ? name : ""), fspathname); }

/* Dest is empty when the file is found in none of the directories. */
char *filesearch(char *dest, const char *name, const char *list) {
    return copy_cut(dest, fsearch(name ? name : "", list ? list : ""), fspathname);
}

uint16_t filesplit(const char *path, char *dir, char *name, char *ext) {
    dirstr d;
    namestr n;
    extstr e;
    fsplit(path ? path : "", d, n, e);
    copy_cut(dir, d, fsdirectory);
    copy_cut(name, n, fsfilename);
    copy_cut(ext, e, fsextension);
    uint16_t found = 0;
    if (*e) found |= fcextension;
    if (*n) found |= fcfilename;
    if (*d) found |= fcdirectory;
    if (strpbrk(n, "*?") || strpbrk(e, "*?")) found |= fcwildcards;
    return found;
}

char *getcurdir(char *dir, uint8_t drive) {
    if (dir) velt_getdir(drive, dir, fsdirectory + 1);
    doserror = 0;
    return dir;
}

/* chdir, mkdir or rmdir of the mapped name; DosError tells how it went
 * (a missing directory is "path not found", 3). */
static void directory_call(const char *dir, int which) {
    char path[4096];
    dos_map_path(dir ? dir : "", path, sizeof path);
    int r = which == 0 ? chdir(path) : which == 1 ? mkdir(path, 0777) : rmdir(path);
    int err = errno;
    doserror = (int16_t)(r == 0 ? 0 : err == ENOENT || err == ENOTDIR ? DOS_PATH_NOT_FOUND : dos_error_of(err));
}

void setcurdir(const char *dir) { directory_call(dir, 0); }
void createdir(const char *dir) { directory_call(dir, 1); }
void removedir(const char *dir) { directory_call(dir, 2); }

int16_t getargcount(void) { return velt_paramcount(); }

char *getargstr(char *dest, int16_t index, uint16_t maxlen) {
    return copy_cut(dest, velt_paramstr(index), maxlen);
}

/* Whether entry is "name=..." with the name in any case of ASCII letters. */
static int names_variable(const char *entry, const char *name) {
    for (; *name; ++entry, ++name) {
        unsigned char a = (unsigned char)*entry, b = (unsigned char)*name;
        if ((a >= 'a' && a <= 'z' ? a - 32 : a) != (b >= 'a' && b <= 'z' ? b - 32 : b)) return 0;
    }
    return *entry == '=';
}

/* The value in the environment itself, found whatever the case of the
 * name; nil when the variable is not there. */
char *getenvvar(const char *varname) {
    if (!varname || !*varname) return NULL;
    char *value = getenv(varname);
    if (value) return value;
    for (char **e = environ; *e; ++e)
        if (names_variable(*e, varname)) return *e + strlen(varname) + 1;
    return NULL;
}
