/* printer.h: the standard unit Printer: the text file Lst. Its output goes
 * where the environment variable VELT_PRINTER says: a file name (appended
 * to), or "|command" (piped to that command, e.g. "|lp"); without it, to the
 * file LST.TXT in the current directory. */
#ifndef VELT_PRINTER_H
#define VELT_PRINTER_H

#include "velt/rt.h"

#ifdef __cplusplus
extern "C" {
#endif

extern velt_file lst;

#if !defined(__cplusplus) && !defined(VELT_LIBRARY_BUILD)
extern const char velt_printer_unit;
static const char *const velt_uses_printer __attribute__((used)) = &velt_printer_unit;
#endif

#ifdef __cplusplus
}
#endif

#endif
