/* Shared between the parts of the Dos unit. */
#ifndef VELT_DOS_INTERNAL_H
#define VELT_DOS_INTERNAL_H

#ifndef VELT_LIBRARY_BUILD
#define VELT_LIBRARY_BUILD 1
#endif
#include <time.h>
#include "dos.h"

/* DOS error codes that DosError takes. */
enum { DOS_OK = 0, DOS_FILE_NOT_FOUND = 2, DOS_PATH_NOT_FOUND = 3, DOS_ACCESS_DENIED = 5,
       DOS_INVALID_HANDLE = 6, DOS_NO_MEMORY = 8, DOS_BAD_ENVIRONMENT = 10, DOS_BAD_FORMAT = 11,
       DOS_NO_MORE_FILES = 18 };

/* The program's clock: the system's, moved by what SetDate and SetTime set. */
struct timespec dos_now(void);
/* errno of a failed file operation as a DOS error code. */
int dos_error_of(int err);
/* The file name of a DOS path: backslashes become "/", a drive letter goes,
 * each part is found whatever its case (the library's file-name mapping). */
void dos_map_path(const char *path, char *out, size_t size);

#endif
