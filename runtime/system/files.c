/* File variables: assign with the DOS name mapping, open and close, typed
 * and untyped transfers, positions, IOResult and the I/O check switch. */
#define _POSIX_C_SOURCE 200809L
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lib.h"

/* Gives the dialect's file variables their DOS behaviour on top of C streams. Opening maps the DOS
   name, attaches a stream or the variable's hooks, and sets its mode; closing undoes this.
   Routines that can fail report DOS-style codes through velt_io_error, and a kept code turns later
   operations into no-ops until velt_ioresult or velt_raise_deferred clears it. A file opened as
   text becomes a binary one at its first record operation, in binary_ready. Named files opened
   here are also listed in open_files, so that buffered output can be flushed at the end. */
velt_file input, output;
/* Read at each Reset of a typed or untyped file, so a change affects the next open and not files
   already open. */
uint8_t filemode = 2;
/* 1 stops the program at the error itself, 0 keeps the code for velt_ioresult, and a negative
   value means the switch is not known: the code is kept, but the next I/O routine raises it. */
int velt_io_check = -1;

static int inoutres;       /* the I/O error kept for IOResult, 0 none */
static int inoutres_deferred; /* kept while the check switch was unknown */

/* ---- the DOS name mapping ---- */

static int exists(const char *path) {
    struct stat st;
    /* lstat does not follow links, so a symbolic link whose target is gone still counts as a name
       in use. */
    return lstat(path, &st) == 0;
}

/* Appends the spelling of component found in directory dir (of length
 * dirlen in out): the exact name, else the first case-insensitive match in
 * byte order, else the name as written. */
static int add_component(char *out, size_t size, size_t *len, const char *comp, size_t n) {
    char name[VELT_NAME_MAX];
    if (n >= sizeof name) return 0;
    memcpy(name, comp, n);
    name[n] = '\0';
    char dir[VELT_NAME_MAX * 2];
    /* The directory is copied before the separator is added to out; an empty copy stands for the
       current directory. */
    snprintf(dir, sizeof dir, "%.*s", (int)*len, out);
    /* Room for a separator if one is missing, the component and the terminator: "data" plus
       "a.txt" needs 4 + 1 + 5 + 1 = 11 bytes. */
    size_t need = *len + (*len && out[*len - 1] != '/' ? 1 : 0) + n + 1;
    if (need > size) return 0;
    if (*len && out[*len - 1] != '/') out[(*len)++] = '/';
    out[*len] = '\0';
    char candidate[VELT_NAME_MAX * 2];
    snprintf(candidate, sizeof candidate, "%s%s", out, name);
    if (strcmp(name, ".") != 0 && strcmp(name, "..") != 0 && !exists(candidate)) {
        DIR *d = opendir(*dir ? dir : ".");
        if (d) {
            /* readdir gives no particular order, so the smallest match in byte order is kept to
               make the choice repeatable: with "Data" and "DATA" on disk, "data" finds "DATA". */
            char best[VELT_NAME_MAX] = "";
            struct dirent *e;
            while ((e = readdir(d)) != NULL)
                if (strlen(e->d_name) == n && strcasecmp(e->d_name, name) == 0 &&
                    (!*best || strcmp(e->d_name, best) < 0))
                    snprintf(best, sizeof best, "%s", e->d_name);
            closedir(d);
            /* A match has the same length n, so it replaces the name in place and the terminator
               stays valid. */
            if (*best) memcpy(name, best, n);
        }
    }
    memcpy(out + *len, name, n);
    *len += n;
    out[*len] = '\0';
    return 1;
}

/* "C:\DATA\Scores.dat" -> "data/SCORES.DAT" as found on disk: backslashes
 * become slashes, a drive letter is dropped, each component is found
 * whatever its case. Returns 0 when the result does not fit. */
int velt_map_name(const char *dos, char *out, size_t size) {
    char name[VELT_NAME_MAX * 2];
    snprintf(name, sizeof name, "%s", dos);
    for (char *p = name; *p; p++)
        if (*p == '\\') *p = '/';
    const char *p = name;
    /* What follows the drive decides the kind of path: "C:X" becomes the relative "X", while
       "C:\X" becomes "/X". */
    if (((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':') p += 2;
    if (size == 0) return 0;
    size_t len = 0;
    if (*p == '/') out[len++] = '/';
    out[len] = '\0';
    while (*p) {
        while (*p == '/') p++;
        const char *end = strchr(p, '/');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        /* Repeated slashes collapse, and n is 0 after a trailing slash, which therefore adds
           nothing. */
        if (n && !add_component(out, size, &len, p, n)) return 0;
        p += n;
    }
    return 1;
}

/* ---- errors ---- */

static int parent_exists(const char *path) {
    /* A path without a slash lies in the current directory and one whose last slash comes first
       lies in the root; both parents are taken to exist. */
    char dir[VELT_NAME_MAX * 2];
    snprintf(dir, sizeof dir, "%s", path);
    char *slash = strrchr(dir, '/');
    if (!slash) return 1;
    if (slash == dir) return 1;
    *slash = '\0';
    struct stat st;
    return stat(dir, &st) == 0 && S_ISDIR(st.st_mode);
}

/* The writing flag matters just for errors not listed here: they become 101 when writing and 100
   otherwise. A full disk is 101 either way. */
int velt_errno_code(int err, int writing) {
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST: return 5;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return 101;
    default: return writing ? 101 : 100;
    }
}

/* ENOENT covers two DOS errors. If the directory is there, the file is missing (2); if "nodir"
   does not exist, "nodir/x.txt" gives 3. */
static int open_error_code(const char *path, int err) {
    if (err == ENOENT && !parent_exists(path)) return 3;
    return velt_errno_code(err, 0);
}

/* The first error wins: while a code is kept, later ones are dropped, so IOResult reports the
   cause and not its consequences. The deferred flag records the switch as it stood when the error
   happened. */
void velt_io_error(velt_file *f, int code) {
    (void)f;
    if (velt_io_check == 1) velt_runerror(code);
    if (inoutres == 0) {
        inoutres = code;
        inoutres_deferred = velt_io_check < 0;
    }
}

/* The code is cleared before velt_runerror, so I/O done on the way out is not blocked by the same
   error. */
void velt_raise_deferred(void) {
    if (inoutres && inoutres_deferred) {
        int code = inoutres;
        inoutres = 0;
        velt_runerror(code);
    }
}

/* Called on entry to every I/O routine: a kept error either stops the
 * program now (switch unknown) or makes the routine do nothing. */
int velt_io_blocked(velt_file *f) {
    (void)f;
    /* Once this returns, a code still kept was recorded with the switch off and waits for
       velt_ioresult. */
    velt_raise_deferred();
    return inoutres != 0;
}

/* Reading the code also re-enables I/O, so a second call returns 0. It drops the deferred mark
   too: a program that asks for the result is not stopped for that error. */
int velt_ioresult(void) {
    int code = inoutres;
    inoutres = 0;
    inoutres_deferred = 0;
    return code;
}

/* ---- open files, for the flush at the end ---- */

#define MAX_OPEN 256
/* Borrowed addresses of the program's file variables, with NULL for a free slot; nothing here owns
   them. */
static velt_file *open_files[MAX_OPEN];

/* The first pass prevents a second entry for a file that is already listed, and the second takes
   the first free slot. With no free slot the file still works but is left out of the final flush. */
static void remember(velt_file *f) {
    for (int i = 0; i < MAX_OPEN; i++)
        if (open_files[i] == f) return;
    for (int i = 0; i < MAX_OPEN; i++)
        if (!open_files[i]) {
            open_files[i] = f;
            return;
        }
}

static void forget(velt_file *f) {
    for (int i = 0; i < MAX_OPEN; i++)
        if (open_files[i] == f) open_files[i] = NULL;
}

/* Input files are skipped because C defines fflush for output. stdout is flushed separately, as it
   may be in use without an entry in the table. */
void velt_files_flush_all(void) {
    for (int i = 0; i < MAX_OPEN; i++)
        if (open_files[i] && open_files[i]->fp && open_files[i]->mode != VELT_FM_INPUT)
            fflush(open_files[i]->fp);
    fflush(stdout);
}

/* Finds the file variable for a C stream. Slots are matched by fp, so the same stream gets the
   same variable, and its state, on each call; a null fp marks a free slot. */
velt_file *velt_stdio_file(FILE *fp) {
    static velt_file others[8];
    if (fp == stdin) return &input;
    if (fp == stdout) return &output;
    for (int i = 0; i < 8; i++) {
        if (others[i].fp == fp) return &others[i];
        if (!others[i].fp) {
            others[i].fp = fp;
            others[i].assigned = 1;
            others[i].mode = VELT_FM_INOUT;
            others[i].lookahead = -1;
            return &others[i];
        }
    }
    return &output;
}

/* ---- assign, open, close ---- */

static int is_std(const velt_file *f) { return f->fp == stdin || f->fp == stdout; }

void velt_assign(velt_file *f, const char *name) {
    if (velt_io_blocked(f)) return;
    /* The declared record size is believed only if magic confirms it. Both are carried over the
       memset, so that a later Reset without a size still finds a typed file. */
    unsigned declared = f->magic == VELT_FILE_MAGIC ? f->declared_recsize : 0;
    if (f != &input && f != &output) forget(f);
    memset(f, 0, sizeof *f);
    if (declared) {
        f->magic = VELT_FILE_MAGIC;
        f->declared_recsize = declared;
    }
    /* -1 is the empty value of lookahead, so the zero left by memset has to be replaced. */
    f->lookahead = -1;
    f->assigned = 1;
    snprintf(f->name, sizeof f->name, "%s", name);
}

static int check_assigned(velt_file *f) {
    if (!f->assigned) {
        velt_io_error(f, 102);
        return 0;
    }
    return 1;
}

/* Shared by Close and by the routines that reopen a file; on a closed file it does nothing. The
   standard streams are flushed but left open, because other file variables may use them. */
static void close_stream(velt_file *f) {
    if (f->mode == VELT_FM_CLOSED) return;
    if (f->fp && !is_std(f)) {
        /* Buffered data may reach the disk only here, so a failing fclose on a file open for
           writing counts as a write error. */
        if (fclose(f->fp) != 0 && f->mode != VELT_FM_INPUT) velt_io_error(f, 101);
    } else if (f->fp && f->mode != VELT_FM_INPUT) {
        if (fflush(f->fp) != 0) velt_io_error(f, 101);
    }
    if (f->close_hook) f->close_hook(f);
    f->fp = NULL;
    f->mode = VELT_FM_CLOSED;
    f->lookahead = -1;
    f->at_eof = 0;
    forget(f);
}

/* Opens f's mapped name with mode (fopen's); the DOS error on failure. */
static int open_stream(velt_file *f, const char *how) {
    char path[VELT_NAME_MAX * 2];
    if (!velt_map_name(f->name, path, sizeof path)) return 3;
    struct stat st;
    /* Checked before fopen because a directory can be opened for reading on some systems, where
       the failure would show up only at the first read. */
    if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) return 5;
    f->fp = fopen(path, how);
    if (!f->fp) return open_error_code(path, errno);
    return 0;
}

/* An explicit size wins over the declared one. The result 0 is what makes open_file treat the file
   as text. */
static unsigned record_size(velt_file *f, long recsize) {
    if (recsize > 0) return (unsigned)recsize;
    if (f->magic == VELT_FILE_MAGIC && f->declared_recsize) return f->declared_recsize;
    return 0;
}

/* Common path of Reset and Rewrite. A file that is still open is closed first, then the hook, the
   empty name (standard input or output) and the disk file are tried in that order. A file opened
   by its hook gets no stream here and is not listed in open_files. */
static void open_file(velt_file *f, long recsize, int rewriting) {
    if (velt_io_blocked(f) || !check_assigned(f)) return;
    close_stream(f);
    f->recsize = record_size(f, recsize);
    f->kind = f->recsize ? VELT_FK_BINARY : VELT_FK_TEXT;
    f->lookahead = -1;
    f->at_eof = 0;
    if (f->open_hook) {
        int code = f->open_hook(f, rewriting ? VELT_FM_OUTPUT : VELT_FM_INPUT);
        if (code) velt_io_error(f, code);
        else f->mode = rewriting ? VELT_FM_OUTPUT : VELT_FM_INPUT;
        return;
    }
    if (f->name[0] == '\0') {
        f->fp = rewriting ? stdout : stdin;
        f->mode = rewriting ? VELT_FM_OUTPUT : VELT_FM_INPUT;
        remember(f);
        return;
    }
    int code;
    if (rewriting) {
        /* Creates or empties the file, with reading allowed too, since a typed file may be read
           back after Rewrite. */
        code = open_stream(f, "w+b");
    } else {
        /* A typed or untyped file is opened as FileMode asks (0 reading
         * only, 1 and 2 writing too); a text file, which may still be used
         * untyped, is opened for both and falls back to reading only. */
        code = open_stream(f, f->kind == VELT_FK_TEXT || filemode >= 1 ? "r+b" : "rb");
        /* Code 5 covers a file without write permission. Other failures, such as a missing file,
           are not retried. */
        if (code == 5 && f->kind == VELT_FK_TEXT) code = open_stream(f, "rb");
    }
    if (code) {
        f->fp = NULL;
        f->mode = VELT_FM_CLOSED;
        velt_io_error(f, code);
        return;
    }
    /* A binary file is marked for both directions even if FileMode was 0; the stream is then
       read-only, and a write fails with 101. */
    if (f->kind == VELT_FK_TEXT) f->mode = rewriting ? VELT_FM_OUTPUT : VELT_FM_INPUT;
    else f->mode = VELT_FM_INOUT;
    remember(f);
}

void velt_reset(velt_file *f, long recsize) { open_file(f, recsize, 0); }

void velt_rewrite(velt_file *f, long recsize) { open_file(f, recsize, 1); }

void velt_append(velt_file *f) {
    if (velt_io_blocked(f) || !check_assigned(f)) return;
    close_stream(f);
    f->kind = VELT_FK_TEXT;
    f->lookahead = -1;
    f->at_eof = 0;
    if (f->open_hook) {
        int code = f->open_hook(f, VELT_FM_OUTPUT);
        if (code) velt_io_error(f, code);
        else f->mode = VELT_FM_OUTPUT;
        return;
    }
    if (f->name[0] == '\0') {
        f->fp = stdout;
    } else {
        /* "r+b" instead of an append mode, which would create a missing file; here that is error
           2, or 3 without its directory. */
        int code = open_stream(f, "r+b");
        if (code == 0) {
            fseek(f->fp, 0, SEEK_END);
        } else {
            velt_io_error(f, code);
            return;
        }
    }
    f->mode = VELT_FM_OUTPUT;
    remember(f);
}

void velt_close(velt_file *f) {
    if (velt_io_blocked(f)) return;
    if (f->mode == VELT_FM_CLOSED) {
        velt_io_error(f, 103);
        return;
    }
    close_stream(f);
}

/* ---- text output ---- */

void (*velt_before_stdout)(void);

/* Makes no check of mode or kept errors, so callers do that first. A write hook takes the text
   before any stream is looked at. */
void velt_put_text(velt_file *f, const char *s, size_t n) {
    if (f->write_hook) {
        f->write_hook(f, s, (long)n);
        return;
    }
    if (!f->fp) return;
    if (f->fp == stdout && velt_before_stdout) velt_before_stdout();
    if (fwrite(s, 1, n, f->fp) != n) {
        /* The stream's error mark is sticky; left set, a later ferror test would report this
           failure again. */
        clearerr(f->fp);
        velt_io_error(f, 101);
    }
}

/* ---- binary files ---- */

/* An open file used as a binary file: a text-opened one (an untyped file
 * reset or rewritten without a record size) gets records of 128 bytes, or
 * of size when the first transfer tells it. */
static int binary_ready(velt_file *f, size_t size) {
    if (velt_io_blocked(f)) return 0;
    if (f->mode == VELT_FM_CLOSED) {
        velt_io_error(f, 103);
        return 0;
    }
    if (f->kind == VELT_FK_TEXT) {
        /* Standard input and output cannot serve as record files, so they are refused before kind
           and mode are changed. */
        if (is_std(f)) {
            velt_io_error(f, 5);
            return 0;
        }
        f->kind = VELT_FK_BINARY;
        f->mode = VELT_FM_INOUT;
    }
    /* The first operation fixes the record size until the file is reopened. Position calls pass 0,
       so a Seek before any transfer settles on 128. */
    if (!f->recsize) f->recsize = size ? (unsigned)size : 128;
    return 1;
}

/* Stores the count in a variable of the caller's width; a null result means the program gave no
   variable. */
static void store_count(void *result, int size, long n) {
    if (!result) return;
    if (size == 1) *(uint8_t *)result = (uint8_t)n;
    else if (size == 2) *(uint16_t *)result = (uint16_t)n;
    else if (size == 4) *(uint32_t *)result = (uint32_t)n;
    else if (size == 8) *(uint64_t *)result = (uint64_t)n;
}

/* Counts are in whole records: 4 records of 128 bytes asked from a 300-byte file give 2. With a
   result variable a short read is no error; without one it is 100. The count is zeroed first so
   that early returns leave 0. */
void velt_blockread(velt_file *f, void *buf, long count, void *result, int result_size) {
    store_count(result, result_size, 0);
    if (!binary_ready(f, 128) || count <= 0) return;
    size_t n = fread(buf, f->recsize, (size_t)count, f->fp);
    if (ferror(f->fp)) {
        clearerr(f->fp);
        velt_io_error(f, 100);
        return;
    }
    store_count(result, result_size, (long)n);
    if (!result && n < (size_t)count) velt_io_error(f, 100);
}

/* Follows velt_blockread: a short write shows in the result variable if there is one, and is error
   101 otherwise. */
void velt_blockwrite(velt_file *f, const void *buf, long count, void *result, int result_size) {
    store_count(result, result_size, 0);
    if (!binary_ready(f, 128) || count <= 0) return;
    size_t n = fwrite(buf, f->recsize, (size_t)count, f->fp);
    if (n < (size_t)count) {
        clearerr(f->fp);
        if (!result) velt_io_error(f, 101);
    }
    store_count(result, result_size, (long)n);
}

/* One record of a typed file into a variable of size bytes. */
static int read_record(velt_file *f, unsigned char *rec) {
    size_t n = fread(rec, 1, f->recsize, f->fp);
    if (n < f->recsize) {
        /* Clears the end-of-file mark as well, so a later read can succeed once the file has grown
           or been repositioned. */
        clearerr(f->fp);
        velt_io_error(f, 100);
        return 0;
    }
    return 1;
}

static void write_record(velt_file *f, const unsigned char *rec) {
    if (fwrite(rec, 1, f->recsize, f->fp) != f->recsize) {
        clearerr(f->fp);
        velt_io_error(f, 101);
    }
}

/* Stores the low byte first: 300 in two bytes is 2C 01, and -2 is FE FF. The limit of 8 keeps the
   shift below 64 bits; further bytes keep the zeros the caller put there. */
static void encode_integer(unsigned char *rec, size_t size, long long v) {
    for (size_t i = 0; i < size && i < 8; i++) rec[i] = (unsigned char)((unsigned long long)v >> (8 * i));
}

/* The records of WRITE(f, v, ...) on a typed file: each conversion of fmt
 * is one value, stored in the file's record layout. */
void velt_write_records(velt_file *f, const char *fmt, va_list *ap) {
    for (const char *p = fmt; *p; p++) {
        if (*p != '%') continue;
        p++;
        int is_long = 0;
        while (*p && strchr("0123456789.*l", *p)) is_long |= *p++ == 'l';
        unsigned char small[256];
        unsigned char *rec;
        size_t size = 0;
        long long v = 0;
        double x = 0;
        const void *raw = NULL;
        const char *s = NULL;
        switch (*p) {
        /* A long argument is cut to 32 bits, the size of a longint, whatever the host's long is. */
        case 'd': v = is_long ? (int32_t)va_arg(*ap, long) : va_arg(*ap, int); break;
        case 'D': v = (int32_t)va_arg(*ap, long); break;
        case 'c':
        case 'b': v = va_arg(*ap, int); break;
        case 'f': x = va_arg(*ap, double); break;
        case 's': s = va_arg(*ap, const char *); break;
        case '?':
            size = (size_t)va_arg(*ap, int);
            raw = va_arg(*ap, const void *);
            break;
        /* The type of an unknown conversion's argument is not known, so the rest of the list could
           not be read correctly. */
        default: return;
        }
        if (!binary_ready(f, size)) return;
        /* 256 bytes hold the longest string record, a length byte and 255 characters; larger
           records come from the heap and are freed below. */
        rec = f->recsize <= sizeof small ? small : calloc(f->recsize, 1);
        if (!rec) velt_runerror(203);
        /* Values shorter than the record leave a tail, which must reach the file as zeros and not
           as leftover memory. */
        memset(rec, 0, f->recsize);
        /* A 4-byte record needs a real conversion; the first four bytes of a double are not a
           float. */
        if (*p == 'f' && f->recsize == sizeof(float)) {
            float y = (float)x;
            memcpy(rec, &y, sizeof y);
        } else if (*p == 'f') {
            memcpy(rec, &x, f->recsize < sizeof x ? f->recsize : sizeof x);
        } else if (*p == 's') {
            /* A STRING record: the length byte, then the characters. */
            size_t n = strlen(s);
            /* One byte is taken by the length: a 6-byte record stores "ABCDEFG" as 5 followed by
               "ABCDE". */
            if (n > f->recsize - 1) n = f->recsize - 1;
            if (n > 255) n = 255;
            rec[0] = (unsigned char)n;
            memcpy(rec + 1, s, n);
        } else if (raw) {
            memcpy(rec, raw, size < f->recsize ? size : f->recsize);
        } else {
            encode_integer(rec, f->recsize, v);
        }
        write_record(f, rec);
        if (rec != small) free(rec);
    }
}

/* READ(f, v, ...) on a typed file: each (size, address) pair of the
 * arguments gets one record. */
void velt_read_records(velt_file *f, const char *fmt, va_list *ap) {
    for (const char *p = fmt; *p; p++) {
        char letter;
        if (*p == '#') letter = 's';
        else if (*p == '%') {
            p++;
            while (*p == 'l') p++;
            letter = *p;
            if (!letter) return;
        } else continue;
        /* The pair is fetched for each conversion before anything can fail, which keeps the
           argument list in step. */
        size_t size = (size_t)va_arg(*ap, int);
        unsigned char *dst = va_arg(*ap, unsigned char *);
        /* After a failed record that did not stop the program, the kept error ends the loop here
           and the remaining variables stay untouched. */
        if (!binary_ready(f, size)) return;
        unsigned char small[256];
        unsigned char *rec = f->recsize <= sizeof small ? small : malloc(f->recsize);
        if (!rec) velt_runerror(203);
        if (read_record(f, rec)) {
            if (letter == 's') {
                size_t n = rec[0];
                /* The length byte comes from the file, so it is limited by the record and then by
                   the variable: 200 in a 21-byte record becomes 20, and 10 for an 11-byte
                   variable. */
                if (n > f->recsize - 1) n = f->recsize - 1;
                if (size && n > size - 1) n = size - 1;
                memcpy(dst, rec + 1, n);
                dst[n] = '\0';
            } else if (letter == 'f' && size == sizeof(float) && f->recsize == sizeof(double)) {
                double x;
                memcpy(&x, rec, sizeof x);
                float y = (float)x;
                memcpy(dst, &y, sizeof y);
            } else {
                /* Bytes the record does not supply become zero: a one-byte record FF read into
                   four bytes gives FF 00 00 00. */
                memset(dst, 0, size);
                memcpy(dst, rec, size < f->recsize ? size : f->recsize);
            }
        }
        if (rec != small) free(rec);
    }
}

/* ---- positions ---- */

static long file_length(velt_file *f) {
    struct stat st;
    /* fstat sees only what has left the stream's buffer, so pending writes go out first. */
    fflush(f->fp);
    if (fstat(fileno(f->fp), &st) != 0) return 0;
    return (long)st.st_size;
}

void velt_seek(velt_file *f, long n) {
    if (!binary_ready(f, 0)) return;
    /* Records count from 0 and the end itself is allowed, for appending: in a 300-byte file with
       100-byte records, 3 is accepted and 4 is error 100. */
    if (n < 0 || n * (long)f->recsize > file_length(f)) {
        velt_io_error(f, 100);
        return;
    }
    /* C also requires a positioning call or a flush between writing and reading on the same
       stream, which this provides. */
    if (fseek(f->fp, n * (long)f->recsize, SEEK_SET) != 0) velt_io_error(f, 100);
}

int32_t velt_filepos(velt_file *f) {
    if (!binary_ready(f, 0)) return 0;
    long at = ftell(f->fp);
    /* Rounds down to the record that contains the position; if ftell fails the answer is 0 with no
       error recorded. */
    return at < 0 ? 0 : (int32_t)(at / (long)f->recsize);
}

int32_t velt_filesize(velt_file *f) {
    if (!binary_ready(f, 0)) return 0;
    /* An incomplete last record is not counted: 300 bytes in records of 128 give 2. */
    return (int32_t)(file_length(f) / (long)f->recsize);
}

void velt_truncate(velt_file *f) {
    if (!binary_ready(f, 0)) return;
    /* Buffered bytes must be on disk before the cut, or a later flush could write them after it.
       The file then ends at the current position. */
    fflush(f->fp);
    long at = ftell(f->fp);
    if (at < 0 || ftruncate(fileno(f->fp), at) != 0) velt_io_error(f, 101);
}

/* Closed files give 103 and text files open for input 105; binary files are open both ways and
   pass. */
void velt_flush(velt_file *f) {
    if (velt_io_blocked(f)) return;
    if (f->mode == VELT_FM_CLOSED) {
        velt_io_error(f, 103);
        return;
    }
    if (f->mode == VELT_FM_INPUT) {
        velt_io_error(f, 105);
        return;
    }
    if (f->fp && fflush(f->fp) != 0) {
        clearerr(f->fp);
        velt_io_error(f, 101);
    }
}

void velt_settextbuf(velt_file *f, void *buf, long size) {
    /* The stream keeps its own buffer; the program's is not needed. */
    (void)f;
    (void)buf;
    (void)size;
}

/* ---- erase and rename ---- */

void velt_erase(velt_file *f) {
    if (velt_io_blocked(f) || !check_assigned(f)) return;
    char path[VELT_NAME_MAX * 2];
    if (!velt_map_name(f->name, path, sizeof path)) {
        velt_io_error(f, 3);
        return;
    }
    /* Uses the same codes as opening: 2 for a missing file, 3 for a missing directory, 5 when
       permission is refused. */
    if (unlink(path) != 0) velt_io_error(f, open_error_code(path, errno));
}

void velt_rename(velt_file *f, const char *newname) {
    if (velt_io_blocked(f) || !check_assigned(f)) return;
    char from[VELT_NAME_MAX * 2], to[VELT_NAME_MAX * 2];
    if (!velt_map_name(f->name, from, sizeof from) || !velt_map_name(newname, to, sizeof to)) {
        velt_io_error(f, 3);
        return;
    }
    /* rename would silently replace an existing target. Since the new name is mapped without
       regard to case, changing "a.txt" to "A.TXT" finds the file itself and is refused with 5. */
    if (exists(to)) {
        velt_io_error(f, 5);
        return;
    }
    if (rename(from, to) != 0) {
        velt_io_error(f, open_error_code(from, errno));
        return;
    }
    /* The name is kept as the program wrote it and mapped again at the next open; on failure the
       old one stays. */
    snprintf(f->name, sizeof f->name, "%s", newname);
}

/* Just looks at the kept code: unlike velt_io_blocked, it does not raise a deferred error. */
int velt_io_pending(void) { return inoutres != 0; }
