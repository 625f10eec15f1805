/* Shared between the parts of the Crt unit: the screen model (crt_screen.c),
 * the terminal (crt_term.c), the keyboard (crt_keys.c) and the routines
 * (crt.c); also used by Dos's Intr (dos_intr.c) for the video and keyboard
 * services. */
#ifndef VELT_CRT_INTERNAL_H
#define VELT_CRT_INTERNAL_H

#ifndef VELT_LIBRARY_BUILD
#define VELT_LIBRARY_BUILD 1
#endif
#include <stddef.h>
#include <signal.h>
#include <stdint.h>
#include "crt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- the screen model: cells of the emulated memory, cursor in the BIOS
 * data area (0040:0050 column, 0040:0051 row), window in WindMin/WindMax ---- */
enum { CRT_MAX_COLS = 80, CRT_MAX_ROWS = 50 };
typedef struct crt_screen {
    uint8_t *mem;   /* the emulated memory (video buffer and BIOS data area) */
    int cols, rows; /* 80x25, 40x25, 80x50 ... */
    int mode;       /* the BIOS video mode: 0..3, 7 */
} crt_screen;
extern crt_screen crt_scr;
extern int crt_blink; /* attribute bit 7 blinks (1, the default) or brightens the background (0) */

void crt_screen_init(uint8_t *mem);
void crt_screen_set_mode(int mode, int rows);
uint8_t *crt_cell(int x, int y); /* 0-based, two bytes: character, attribute */
int crt_cursor_x(void);          /* 0-based screen position */
int crt_cursor_y(void);
void crt_set_cursor(int x, int y);
/* Scroll the rectangle x1..x2, y1..y2 (0-based, inclusive) up (n > 0) or
 * down (n < 0) by |n| lines, filling with blanks of attr; n 0 or more than
 * the height clears it. */
void crt_scroll(int x1, int y1, int x2, int y2, int n, uint8_t attr);
/* Text written through the window at the cursor with TextAttr: CR, LF (which
 * also returns the carriage: C's "\n"), BS and BEL act, other bytes are shown. */
void crt_put_text(const char *s, size_t n);
void crt_window_bounds(int *x1, int *y1, int *x2, int *y2);
int crt_cursor_hidden(void);
void crt_set_cursor_shape(int start, int end);

/* ---- the unit ---- */
extern int crt_started;
void crt_start(void); /* once: the screen, the terminal, the standard files */

/* ---- the terminal ---- */
extern int crt_out_tty; /* standard output is a terminal: render the screen */
extern int crt_in_tty;  /* standard input is a terminal: raw keyboard */
extern volatile sig_atomic_t crt_break_pending; /* Ctrl-C came while CheckBreak was False */
void crt_term_start(void);
void crt_term_finish(void);     /* last update, terminal back as it was */
void crt_term_suspend(void);    /* terminal as it was, for a child (Exec) */
void crt_term_resume(void);     /* raw again, and redraw everything */
void crt_refresh(void);         /* bring the terminal up to date now */
void crt_take_over(void);       /* the first update, now, if it has not been made */
void crt_redraw(void);          /* the next update draws every cell */
void crt_bell(void);
void crt_lock(void);
void crt_unlock(void);
/* The escape sequences that bring a terminal showing `shown` (cols x rows
 * values character | attribute << 8; unknown unless `known`) to the cells
 * `cells`, with the cursor at (cx, cy), hidden when hide; written to out (at
 * most cap bytes; returns the length), and `shown` updated. Clipped to a
 * terminal of term_cols x term_rows. */
size_t crt_render(const uint8_t *cells, uint16_t *shown, int known, int cols, int rows, int term_cols,
                  int term_rows, int cx, int cy, int hide, char *out, size_t cap);
/* CP437 code to UTF-8 (1..3 bytes into out); returns the length. */
int crt_cp437_utf8(uint8_t c, char *out);
/* Unicode code point to CP437, '?' when it has no glyph there. */
int crt_unicode_cp437(uint32_t cp);

/* ---- the keyboard ---- */
/* Decodes one key from the first n bytes a terminal sent: returns the number
 * of bytes it takes (0 when they are the start of a longer sequence) and
 * stores the key in *key: 0..255 a character, 0x100 + scan code an extended
 * key, -1 a sequence that means no key. */
int crt_decode_key(const unsigned char *b, int n, int *key);
int crt_key_waiting(void);  /* 1 when ReadKey would not wait */
int crt_next_key(void);     /* blocks: 0..255, 0x100 + scan, -1 end of input */
int crt_peek_key(void);     /* the key ReadKey would get, -2 when none is waiting */
int crt_key_scan(int ch);   /* scan code of a character key (for INT 16h) */
enum { EXT_KEY_BASE = 0x100 }; /* crt_next_key: EXT_KEY_BASE + scan code */

#ifdef __cplusplus
}
#endif

#endif
