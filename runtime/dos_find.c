/* FindFirst/FindNext, and the attributes and times of files. A directory is
 * read at FindFirst, sorted by name (so that runs repeat), and handed out
 * by FindNext; SearchRec's Fill holds the number of the search. Names match
 * by the DOS rules: the name and the extension (after the last dot) match
 * apart, "?" stands for one character or none at the end, "*" for the rest
 * of its part, letters match in any case; "*.*" matches every name, "*" the
 * names without an extension. Attributes: Directory, ReadOnly (no write
 * permission), Hidden (a name that begins with "."), SysFile (devices,
 * pipes, sockets), Archive (every regular file). */
#define _GNU_SOURCE
#include "dos_internal.h"

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "velt/internal.h"

typedef struct found {
    char name[13];
    uint8_t attr;
    int32_t time, size;
} found;

/* Searches in progress; the oldest is given up when all are taken (DOS has
 * no way to end a search, so a program may leave any number unfinished). */
enum { SEARCHES = 32 };
static struct search {
    found *items;
    int count, next;
    uint32_t id;
} searches[SEARCHES];
static uint32_t last_id;

static int match_part(const char *pat, size_t plen, const char *name, size_t nlen)
{
    size_t i = 0;
    for (; i < plen; i++) {
        if (pat[i] == '*') return 1;
        if (i >= nlen) {
            if (pat[i] != '?') return 0;
            continue;
        }
        if (pat[i] != '?' && toupper((unsigned char)pat[i]) != toupper((unsigned char)name[i])) return 0;
    }
    return i >= nlen;
}

// A file name split at its last dot; "." and ".." have no extension.
static void split_name(const char *s, size_t *base, const char **ext, size_t *elen)
{
    const char *dot = strrchr(s, '.');
    if (!dot || dot == s || strcmp(s, "..") == 0) dot = s + strlen(s);
    *base = (size_t)(dot - s);
    *ext = *dot ? dot + 1 : dot;
    *elen = strlen(*ext);
}

static int dos_match(const char *pattern, const char *name)
{
    size_t pb, pe, nb, ne;
    const char *pext, *next;
    split_name(pattern, &pb, &pext, &pe);
    if (strchr(pattern, '.') == NULL) pe = 0, pext = "";
    split_name(name, &nb, &next, &ne);
    return match_part(pattern, pb, name, nb) && match_part(pext, pe, next, ne);
}

static uint8_t attr_of(const char *name, const struct stat *st)
{
    uint8_t a = 0;
    if (S_ISDIR(st->st_mode)) a |= directory;
    else if (S_ISREG(st->st_mode)) a |= archive;
    else a |= sysfile;
    if (!(st->st_mode & S_IWUSR)) a |= readonly;
    if (name[0] == '.' && strcmp(name, ".") != 0 && strcmp(name, "..") != 0) a |= hidden;
    return a;
}

static int32_t packed_time(time_t t)
{
    struct tm tm;
    localtime_r(&t, &tm);
    datetime d = {(uint16_t)(tm.tm_year + 1900), (uint16_t)(tm.tm_mon + 1), (uint16_t)tm.tm_mday,
                  (uint16_t)tm.tm_hour, (uint16_t)tm.tm_min, (uint16_t)tm.tm_sec};
    if (d.year < 1980) d = (datetime){1980, 1, 1, 0, 0, 0};
    int32_t p;
    packtime(&d, &p);
    return p;
}

static int by_name(const void *a, const void *b)
{
    return strcmp(((const found *)a)->name, ((const found *)b)->name);
}

static struct search *new_search(void)
{
    struct search *s = &searches[0];
    for (int i = 0; i < SEARCHES; i++) {
        if (searches[i].items == NULL) {
            s = &searches[i];
            break;
        }
        if (searches[i].id < s->id) s = &searches[i];
    }
    free(s->items);
    memset(s, 0, sizeof *s);
    s->id = ++last_id;
    return s;
}

static void give(searchrec *f, struct search *s)
{
    if (s->next >= s->count) {
        free(s->items);
        memset(s, 0, sizeof *s);
        memset(f->fill, 0, sizeof f->fill);
        doserror = DOS_NO_MORE_FILES;
        return;
    }
    const found *it = &s->items[s->next++];
    memcpy(f->name, it->name, sizeof f->name);
    f->attr = it->attr;
    f->time = it->time;
    f->size = it->size;
    doserror = DOS_OK;
}

// Names longer than 12 characters do not fit SearchRec's Name and are passed over.
void findfirst(const char *path, uint16_t attr, searchrec *f)
{
    char dir[VELT_NAME_MAX], mapped[VELT_NAME_MAX];
    const char *pattern = path + strlen(path);
    while (pattern > path && pattern[-1] != '\\' && pattern[-1] != '/' && pattern[-1] != ':') pattern--;
    snprintf(dir, sizeof dir, "%.*s", (int)(pattern - path), path);
    if (dir[0] == '\0') strcpy(dir, ".");
    dos_map_path(dir, mapped, sizeof mapped);
    memset(f->fill, 0, sizeof f->fill);
    if ((attr & ~(uint16_t)archive & ~(uint16_t)readonly) == volumeid) { // only the label: there is none
        doserror = DOS_NO_MORE_FILES;
        return;
    }
    DIR *d = opendir(mapped);
    if (!d) {
        doserror = DOS_PATH_NOT_FOUND;
        return;
    }
    struct search *s = new_search();
    int cap = 0;
    for (struct dirent *e; (e = readdir(d)) != NULL;) {
        char full[VELT_NAME_MAX + sizeof e->d_name + 1];
        struct stat st;
        if (strlen(e->d_name) > 12 || !dos_match(*pattern ? pattern : "*.*", e->d_name)) continue;
        snprintf(full, sizeof full, "%s/%s", mapped, e->d_name);
        if (stat(full, &st) != 0 && lstat(full, &st) != 0) continue;
        uint8_t a = attr_of(e->d_name, &st);
        if (a & (hidden | sysfile | directory) & ~attr) continue;
        if (s->count == cap) {
            cap = cap ? cap * 2 : 16;
            found *more = realloc(s->items, (size_t)cap * sizeof *more);
            if (!more) break;
            s->items = more;
        }
        found *it = &s->items[s->count++];
        memcpy(it->name, e->d_name, strlen(e->d_name) + 1);
        it->attr = a;
        it->time = packed_time(st.st_mtime);
        it->size = st.st_size > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)st.st_size;
    }
    closedir(d);
    if (s->count > 1) qsort(s->items, (size_t)s->count, sizeof *s->items, by_name);
    memcpy(f->fill, &s->id, sizeof s->id);
    give(f, s);
}

void findnext(searchrec *f)
{
    uint32_t id;
    memcpy(&id, f->fill, sizeof id);
    for (int i = 0; id != 0 && i < SEARCHES; i++)
        if (searches[i].id == id && searches[i].items) {
            give(f, &searches[i]);
            return;
        }
    doserror = DOS_NO_MORE_FILES;
}

/* ---- attributes and times of a file variable ---- */

static const char *name_of(velt_file *f, char *buf, size_t size)
{
    dos_map_path(f->name, buf, size);
    return buf;
}

void getfattr(velt_file *f, uint16_t *attr)
{
    char path[VELT_NAME_MAX];
    struct stat st;
    name_of(f, path, sizeof path);
    const char *base = strrchr(path, '/');
    if (stat(path, &st) != 0) {
        doserror = (int16_t)dos_error_of(errno);
        *attr = 0;
        return;
    }
    *attr = attr_of(base ? base + 1 : path, &st);
    doserror = DOS_OK;
}

// Only ReadOnly takes effect (the write permissions); Hidden is the name, Archive and SysFile have no counterpart.
void setfattr(velt_file *f, uint16_t attr)
{
    char path[VELT_NAME_MAX];
    struct stat st;
    name_of(f, path, sizeof path);
    if (attr & (volumeid | directory)) {
        doserror = DOS_ACCESS_DENIED;
        return;
    }
    if (stat(path, &st) != 0) {
        doserror = (int16_t)dos_error_of(errno);
        return;
    }
    mode_t m = st.st_mode & 07777;
    if (attr & readonly) m &= ~(mode_t)(S_IWUSR | S_IWGRP | S_IWOTH);
    else m |= S_IWUSR;
    doserror = chmod(path, m) == 0 ? DOS_OK : (int16_t)dos_error_of(errno);
}

// The file must be open, as with DOS.
static int open_name(velt_file *f, char *path, size_t size)
{
    if (f->mode == VELT_FM_CLOSED) {
        doserror = DOS_INVALID_HANDLE;
        return 0;
    }
    name_of(f, path, size);
    return 1;
}

void getftime(velt_file *f, int32_t *time)
{
    char path[VELT_NAME_MAX];
    struct stat st;
    *time = 0;
    if (!open_name(f, path, sizeof path)) return;
    if (f->fp ? fstat(fileno(f->fp), &st) != 0 : stat(path, &st) != 0) {
        doserror = (int16_t)dos_error_of(errno);
        return;
    }
    *time = packed_time(st.st_mtime);
    doserror = DOS_OK;
}

// What is still in the file's buffer is written first, so that the time set stays.
void setftime(velt_file *f, int32_t time)
{
    char path[VELT_NAME_MAX];
    if (!open_name(f, path, sizeof path)) return;
    datetime d;
    unpacktime(time, &d);
    struct tm tm = {0};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.min;
    tm.tm_sec = d.sec;
    tm.tm_isdst = -1;
    struct timespec ts[2] = {{0, UTIME_OMIT}, {mktime(&tm), 0}};
    if (f->fp) fflush(f->fp);
    int r = f->fp ? futimens(fileno(f->fp), ts) : utimensat(AT_FDCWD, path, ts, 0);
    doserror = r == 0 ? DOS_OK : (int16_t)dos_error_of(errno);
}
