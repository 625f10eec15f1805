/* What the units Dos and WinDos share: the records Registers, DateTime and
 * SearchRec (WinDos's TRegisters, TDateTime, TSearchRec), the bits of
 * Registers.Flags, DosError, and the routines both units have (Dos's own
 * functions; WinDos passes PChar names where Dos passes strings, which are
 * both char * in C). Included by dos.h and windos.h. */
#ifndef VELT_DOS_SHARED_H
#define VELT_DOS_SHARED_H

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

extern int16_t doserror;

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

#ifdef __cplusplus
}
#endif

#endif
