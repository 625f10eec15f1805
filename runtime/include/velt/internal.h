/* The library's interface for the standard units (Dos, Crt, Printer, Graph
 * ...): emulated memory, file hooks, run-time errors, start and cleanup
 * chains, the file-name mapping. Described in runtime/README.md. */
#ifndef VELT_INTERNAL_H
#define VELT_INTERNAL_H

#include "velt/rt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the emulated real-mode memory: 1 MiB plus the 64 KiB that a
 * segment near the top can reach. */
#define VELT_MEM_SIZE (0x100000u + 0x10000u)

void velt_bios_ticks_update(void);
/* Starts the thread that keeps the tick counter current (velt_init does). */
void velt_start_ticker(void);
void velt_io_error(velt_file *f, int code);
int velt_io_blocked(velt_file *f);
void velt_at_cleanup(void (*fn)(void));
void velt_at_start(void (*fn)(void));
extern int (*velt_port_hook)(unsigned port, int width);
/* Port output: returns 0 when the port is not handled (the write is then
 * ignored). */
extern int (*velt_port_out_hook)(unsigned port, unsigned value, int width);
int velt_map_name(const char *dos, char *out, size_t size);
/* Sets up the standard files and the emulated memory; called by main and
 * by tests that use the library without the library's main. */
void velt_init(int argc, char *argv[]);
/* Runs the exit procedures and the cleanup chain and flushes the files:
 * what every way out of the program does before the process ends. */
void velt_finish(void);
/* Called before text of a file without a write hook goes to the stdout
 * stream (Crt brings the terminal up to date first); NULL by default. */
extern void (*velt_before_stdout)(void);
/* Text written to f, through its hook or its stream. */
void velt_put_text(velt_file *f, const char *s, size_t n);

#ifdef __cplusplus
}
#endif

#endif
