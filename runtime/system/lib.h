/* Helpers shared by the files of the system unit; not installed. */
#ifndef VELT_SYSTEM_LIB_H
#define VELT_SYSTEM_LIB_H

#include <stdarg.h>

#include "velt/internal.h"

#define VELT_TEMP_SIZE 256

/* A growing text buffer for the formatter. */
typedef struct {
    char *data;
    size_t len, cap;
    char small[512];
} velt_buf;

void velt_buf_init(velt_buf *b);
void velt_buf_add(velt_buf *b, const char *s, size_t n);
void velt_buf_free(velt_buf *b);

/* Formats fmt with the dialect's field semantics into b. */
void velt_vformat(velt_buf *b, const char *fmt, va_list *ap);
/* Writes the records of a typed-file write (the same letters) to f. */
void velt_write_records(velt_file *f, const char *fmt, va_list *ap);
void velt_read_records(velt_file *f, const char *fmt, va_list *ap);
/* Copies s into d of size bytes (at most size-1 characters and the NUL). */
void velt_copy_bounded(char *d, size_t size, const char *s);
/* The pending error kept under the unknown check switch, raised now. */
void velt_raise_deferred(void);
int velt_errno_code(int err, int writing);
void velt_files_flush_all(void);
int velt_io_pending(void);

#endif
