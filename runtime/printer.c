/* The Printer unit: Lst, a text file open for output from the start. Where
 * it goes is read from the environment variable VELT_PRINTER when the first
 * text is written: "|command" pipes to that command (e.g. "|lp"); any other
 * value is a file name, appended to; unset or empty, the file LST.TXT in the
 * current directory. A destination that cannot be opened is a run-time error
 * (disk write error, 101). */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define VELT_LIBRARY_BUILD 1
#include "printer.h"
#include "velt/internal.h"

const char velt_printer_unit = 1;
velt_file lst;

static FILE *dest;
static int piped;

static long printer_write(velt_file *f, const char *buf, long n)
{
    (void)f;
    if (!dest) {
        const char *to = getenv("VELT_PRINTER");
        if (!to || !*to) to = "LST.TXT";
        piped = to[0] == '|';
        fflush(NULL);
        dest = piped ? popen(to + 1, "w") : fopen(to, "a");
        if (!dest) velt_runerror(101);
    }
    if (fwrite(buf, 1, (size_t)n, dest) != (size_t)n) velt_runerror(101);
    return n;
}

static void printer_close(void)
{
    if (!dest) return;
    if (piped) pclose(dest);
    else fclose(dest);
    dest = NULL;
}

static void printer_close_file(velt_file *f)
{
    (void)f;
    printer_close();
}

// Rewrite(Lst) and Append(Lst) keep the printer; Reset(Lst) is not possible.
static int printer_open(velt_file *f, int mode)
{
    (void)f;
    return mode == VELT_FM_OUTPUT ? 0 : 5;
}

static void printer_start(void)
{
    strcpy(lst.name, "LST");
    lst.assigned = 1;
    lst.mode = VELT_FM_OUTPUT;
    lst.kind = VELT_FK_TEXT;
    lst.lookahead = -1;
    lst.write_hook = printer_write;
    lst.close_hook = printer_close_file;
    lst.open_hook = printer_open;
    velt_at_cleanup(printer_close);
}

__attribute__((constructor)) static void printer_register(void)
{
    velt_at_start(printer_start);
}
