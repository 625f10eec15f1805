/* crt.h: the standard unit Crt of translated programs: the 80x25 text
 * screen (held in the emulated memory at B800:0000), its window, colours and
 * cursor, the keyboard, Delay and Sound. data/UNITS.md describes what is
 * emulated and how. */
#ifndef VELT_CRT_H
#define VELT_CRT_H

#include <stdint.h>
#include "velt/rt.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef VELT_COLOR_CONSTANTS
#define VELT_COLOR_CONSTANTS
enum { black, blue, green, cyan, red, magenta, brown, lightgray,
       darkgray, lightblue, lightgreen, lightcyan, lightred, lightmagenta, yellow, white };
#endif
enum { blink = 128 };
/* Text modes of TextMode and LastMode. */
enum { bw40 = 0, co40 = 1, c40 = 1, bw80 = 2, co80 = 3, c80 = 3, mono = 7, font8x8 = 256 };

extern uint8_t checkbreak, checkeof, checksnow, directvideo;
extern uint16_t lastmode;
extern void *saveint1b;
extern uint8_t textattr;
extern uint16_t windmin, windmax;

void assigncrt(velt_file *f);
void clreol(void);
void clrscr(void);
void delay(uint16_t ms);
void delline(void);
void gotoxy(uint8_t x, uint8_t y);
void highvideo(void);
void insline(void);
uint8_t keypressed(void);
void lowvideo(void);
void normvideo(void);
void nosound(void);
char readkey(void);
void sound(uint16_t hz);
void textbackground(uint8_t color);
void textcolor(uint8_t color);
void textmode(int16_t mode);
int wherex(void);
int wherey(void);
void window(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);

/* Where keys come from while another unit owns the display (Graph sets it):
 * wait 0 asks whether a key is waiting (1/0), wait 1 blocks and returns the
 * key: 0..255 a character, 0x100 + scan code an extended key. */
extern int (*velt_crt_key_source)(int wait);

#if !defined(__cplusplus) && !defined(VELT_LIBRARY_BUILD)
/* A program that names Crt gets its screen even when it calls none of these
 * routines: this reference links the unit in, and the unit takes over the
 * standard files at the start. */
extern const char velt_crt_unit;
static const char *const velt_uses_crt __attribute__((used)) = &velt_crt_unit;
#endif

#ifdef __cplusplus
}
#endif

#endif
