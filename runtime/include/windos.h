/* The WinDos unit: the Dos services with null-terminated (PChar) names.
 * Its records are Dos's (TRegisters is registers, TDateTime datetime,
 * TSearchRec searchrec) and the routines it shares with Dos are Dos's own
 * functions, so that a program may use both units; the routines of its
 * own are built over them. */
#ifndef VELT_WINDOS_H
#define VELT_WINDOS_H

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

typedef registers tregisters;
typedef datetime tdatetime;
typedef searchrec tsearchrec;

#include "velt/pchar.h"

#if !defined(__cplusplus) && !defined(VELT_LIBRARY_BUILD)
/* Type identifiers reach the C text as the source spells them. */
typedef registers TRegisters, Tregisters, TREGISTERS;
typedef datetime TDateTime, Tdatetime, TDATETIME;
typedef searchrec TSearchRec, Tsearchrec, TSEARCHREC;
#endif

/* File attributes, FileSplit's result bits, the sizes of name buffers. */
enum { fareadonly = 0x01, fahidden = 0x02, fasysfile = 0x04, favolumeid = 0x08,
       fadirectory = 0x10, faarchive = 0x20, faanyfile = 0x3F };
enum { fcextension = 0x0001, fcfilename = 0x0002, fcdirectory = 0x0004, fcwildcards = 0x0008 };
enum { fspathname = 79, fsdirectory = 67, fsfilename = 8, fsextension = 4 };

extern int16_t doserror;

/* Shared with Dos (the same declarations as in dos.h). */
int32_t diskfree(uint8_t drive);
int32_t disksize(uint8_t drive);
uint16_t dosversion(void);
void findfirst(const char *path, uint16_t attr, searchrec *f);
void findnext(searchrec *f);
void getcbreak(uint8_t *brk);
void pas_getdate(uint16_t *year, uint16_t *month, uint16_t *day, uint16_t *dayofweek);
void getfattr(velt_file *f, uint16_t *attr);
void getftime(velt_file *f, int32_t *time);
void getintvec(uint8_t intno, void **vector);
void gettime(uint16_t *hour, uint16_t *minute, uint16_t *second, uint16_t *sec100);
void getverify(uint8_t *verify);
void intr(uint8_t intno, registers *regs);
void msdos(registers *regs);
void packtime(const datetime *t, int32_t *p);
void setcbreak(uint8_t brk);
void setdate(uint16_t year, uint16_t month, uint16_t day);
void setfattr(velt_file *f, uint16_t attr);
void setftime(velt_file *f, int32_t time);
void setintvec(uint8_t intno, void *vector);
void settime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t sec100);
void setverify(uint8_t verify);
void unpacktime(int32_t p, datetime *t);

/* WinDos's own.  Buffers are as large as the fs... sizes say (plus the
 * terminating null); a nil part of FileSplit is not stored. */
char *fileexpand(char *dest, const char *name);
char *filesearch(char *dest, const char *name, const char *list);
uint16_t filesplit(const char *path, char *dir, char *name, char *ext);
char *getcurdir(char *dir, uint8_t drive);
void setcurdir(const char *dir);
void createdir(const char *dir);
void removedir(const char *dir);
int16_t getargcount(void);
char *getargstr(char *dest, int16_t index, uint16_t maxlen);
char *getenvvar(const char *varname);

#ifdef __cplusplus
}
#endif

#endif
