/* dos.h: the standard unit Dos of translated programs: date and time, file
 * search and names, the environment, disk space, file times and attributes,
 * Exec, and Intr/MsDos for the commonly used BIOS and DOS services.
 * data/UNITS.md describes what each routine does on this system. */
#ifndef VELT_DOS_H
#define VELT_DOS_H

#include "velt/dos_shared.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Records, Flags bits, DosError and the routines WinDos shares are in velt/dos_shared.h. */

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

uint16_t dosexitcode(void);
int16_t envcount(void);
char *envstr(int16_t index);
void exec(const char *path, const char *cmdline);
char *fexpand(const char *path);
char *fsearch(const char *path, const char *dirlist);
void fsplit(const char *path, char *dir, char *name, char *ext);
char *pas_getenv(const char *name);
void keep(uint16_t exitcode);
void swapvectors(void);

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
