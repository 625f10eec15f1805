/* dos.h: the standard unit Dos of translated programs: date and time, file
 * search and names, the environment, disk space, file times and attributes,
 * Exec, and Intr/MsDos for the commonly used BIOS and DOS services.
 * data/UNITS.md describes what each routine does on this system. */
#ifndef VELT_DOS_H
#define VELT_DOS_H

#include <stdint.h>
#include "velt/rt.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef VELT_DOS_RECORDS
#define VELT_DOS_RECORDS
/* Bits of Registers.Flags. */
enum { fcarry = 0x0001, fparity = 0x0004, fauxiliary = 0x0010,
       fzero = 0x0040, fsign = 0x0080, foverflow = 0x0800 };
/* The registers of Intr and MsDos: al is the low byte of ax. */
typedef struct registers {
    union {
        struct { uint16_t ax, bx, cx, dx, bp, si, di, ds, es, flags; };
        struct { uint8_t al, ah, bl, bh, cl, ch, dl, dh; };
    };
} registers;
typedef struct datetime { uint16_t year, month, day, hour, min, sec; } datetime;
/* fill holds the state of the search between FindFirst and FindNext. */
typedef struct searchrec {
    uint8_t fill[21];
    uint8_t attr;
    int32_t time;
    int32_t size;
    char name[13];
} searchrec;
#endif

/* Mode of a file variable. */
enum { fmclosed = 0xD7B0, fminput = 0xD7B1, fmoutput = 0xD7B2, fminout = 0xD7B3 };
/* File attributes. */
enum { readonly = 0x01, hidden = 0x02, sysfile = 0x04, volumeid = 0x08,
       directory = 0x10, archive = 0x20, anyfile = 0x3F };

typedef char comstr[128];
typedef char pathstr[80];
typedef char dirstr[68];
typedef char namestr[9];
typedef char extstr[5];

#if !defined(__cplusplus) && !defined(VELT_LIBRARY_BUILD)
/* Type identifiers reach the C text as the source spells them. */
typedef registers Registers, REGISTERS;
typedef datetime DateTime, Datetime, DATETIME;
typedef searchrec SearchRec, Searchrec, SEARCHREC;
typedef comstr ComStr, Comstr, COMSTR;
typedef pathstr PathStr, Pathstr, PATHSTR;
typedef dirstr DirStr, Dirstr, DIRSTR;
typedef namestr NameStr, Namestr, NAMESTR;
typedef extstr ExtStr, Extstr, EXTSTR;
#endif

extern int16_t doserror;

int32_t diskfree(uint8_t drive);
int32_t disksize(uint8_t drive);
uint16_t dosexitcode(void);
uint16_t dosversion(void);
int16_t envcount(void);
char *envstr(int16_t index);
void exec(const char *path, const char *cmdline);
char *fexpand(const char *path);
void findfirst(const char *path, uint16_t attr, searchrec *f);
void findnext(searchrec *f);
char *fsearch(const char *path, const char *dirlist);
void fsplit(const char *path, char *dir, char *name, char *ext);
void getcbreak(uint8_t *brk);
void pas_getdate(uint16_t *year, uint16_t *month, uint16_t *day, uint16_t *dayofweek);
char *pas_getenv(const char *name);
void getfattr(velt_file *f, uint16_t *attr);
void getftime(velt_file *f, int32_t *time);
void getintvec(uint8_t intno, void **vector);
void gettime(uint16_t *hour, uint16_t *minute, uint16_t *second, uint16_t *sec100);
void getverify(uint8_t *verify);
void intr(uint8_t intno, registers *regs);
void keep(uint16_t exitcode);
void msdos(registers *regs);
void packtime(const datetime *t, int32_t *p);
void setcbreak(uint8_t brk);
void setdate(uint16_t year, uint16_t month, uint16_t day);
void setfattr(velt_file *f, uint16_t attr);
void setftime(velt_file *f, int32_t time);
void setintvec(uint8_t intno, void *vector);
void settime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t sec100);
void setverify(uint8_t verify);
void swapvectors(void);
void unpacktime(int32_t p, datetime *t);

#if !defined(__cplusplus) && !defined(VELT_LIBRARY_BUILD)
/* A one-character string arrives as a character constant ('x'). */
#define exec(path, cmdline) exec(VELT_STRARG(path), VELT_STRARG(cmdline))
#define fexpand(path) fexpand(VELT_STRARG(path))
#define findfirst(path, attr, f) findfirst(VELT_STRARG(path), (attr), (f))
#define fsearch(path, dirlist) fsearch(VELT_STRARG(path), VELT_STRARG(dirlist))
#define fsplit(path, dir, name, ext) fsplit(VELT_STRARG(path), (dir), (name), (ext))
#define pas_getenv(name) pas_getenv(VELT_STRARG(name))
#endif

#ifdef __cplusplus
}
#endif

#endif
