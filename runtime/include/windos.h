/* The WinDos unit: the Dos services with null-terminated (PChar) names.
 * Its records are Dos's (TRegisters is registers, TDateTime datetime,
 * TSearchRec searchrec) and the routines it shares with Dos are Dos's own
 * functions (velt/dos_shared.h), so that a program may use both units; the
 * routines of its own are built over them. */
#ifndef VELT_WINDOS_H
#define VELT_WINDOS_H

#include <stdint.h>
#include "velt/dos_shared.h"

#ifdef __cplusplus
extern "C" {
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
