/* The text screen model. The cells are the emulated video memory (B800:0000,
 * B000:0000 in mode 7), two bytes each: the character and its attribute. The
 * cursor lives where the BIOS keeps it (0040:0050), the window in Crt's
 * WindMin/WindMax, the colour in TextAttr, so a program that changes any of
 * these directly and one that calls the routines see the same screen. */
#include "crt_internal.h"

#include <string.h>

crt_screen crt_scr;
int crt_blink = 1;

enum { BIOS = 0x400 };

static void bios_word(int ofs, unsigned v)
{
    crt_scr.mem[BIOS + ofs] = (uint8_t)v;
    crt_scr.mem[BIOS + ofs + 1] = (uint8_t)(v >> 8);
}

// The video values of the BIOS data area, as a colour adapter in mode 3 keeps them.
static void publish_mode(void)
{
    crt_scr.mem[BIOS + 0x49] = (uint8_t)crt_scr.mode;
    bios_word(0x4A, (unsigned)crt_scr.cols);
    bios_word(0x4C, (unsigned)(crt_scr.cols * crt_scr.rows * 2));
    bios_word(0x4E, 0);
    crt_scr.mem[BIOS + 0x62] = 0;
    bios_word(0x63, crt_scr.mode == 7 ? 0x3B4 : 0x3D4);
    crt_scr.mem[BIOS + 0x84] = (uint8_t)(crt_scr.rows - 1);
    bios_word(0x85, crt_scr.rows > 25 ? 8 : 16);
}

void crt_screen_init(uint8_t *mem)
{
    crt_scr.mem = mem;
    bios_word(0x10, 0x0021); // equipment: a diskette drive, 80x25 colour
    bios_word(0x13, 640);    // KiB of memory below the video buffer
    mem[BIOS + 0x17] = 0x20; // keyboard flags: NumLock on, no key held
    crt_screen_set_mode(3, 25);
    crt_set_cursor_shape(6, 7);
}

void crt_screen_set_mode(int mode, int rows)
{
    crt_scr.mode = mode;
    crt_scr.cols = (mode == 0 || mode == 1) ? 40 : 80;
    crt_scr.rows = rows > 25 ? CRT_MAX_ROWS : 25;
    publish_mode();
    uint8_t *c = crt_cell(0, 0);
    for (int i = 0; i < crt_scr.cols * crt_scr.rows; i++) {
        c[2 * i] = ' ';
        c[2 * i + 1] = 0x07;
    }
    crt_set_cursor(0, 0);
}

uint8_t *crt_cell(int x, int y)
{
    size_t base = crt_scr.mode == 7 ? 0xB0000 : 0xB8000;
    return crt_scr.mem + base + 2 * ((size_t)y * (size_t)crt_scr.cols + (size_t)x);
}

int crt_cursor_x(void)
{
    int x = crt_scr.mem[BIOS + 0x50];
    return x < crt_scr.cols ? x : crt_scr.cols - 1;
}

int crt_cursor_y(void)
{
    int y = crt_scr.mem[BIOS + 0x51];
    return y < crt_scr.rows ? y : crt_scr.rows - 1;
}

void crt_set_cursor(int x, int y)
{
    crt_scr.mem[BIOS + 0x50] = (uint8_t)x;
    crt_scr.mem[BIOS + 0x51] = (uint8_t)y;
}

// The cursor's start and end scan lines; a start with bit 5 set hides it (as on the CRTC).
void crt_set_cursor_shape(int start, int end)
{
    crt_scr.mem[BIOS + 0x61] = (uint8_t)start;
    crt_scr.mem[BIOS + 0x60] = (uint8_t)end;
}

int crt_cursor_hidden(void)
{
    return (crt_scr.mem[BIOS + 0x61] & 0x20) != 0;
}

// The window from WindMin/WindMax, kept inside the screen even when a program stored nonsense there.
void crt_window_bounds(int *x1, int *y1, int *x2, int *y2)
{
    int cols = crt_scr.cols, rows = crt_scr.rows;
    *x1 = windmin & 0xFF;
    *y1 = windmin >> 8;
    *x2 = windmax & 0xFF;
    *y2 = windmax >> 8;
    if (*x2 >= cols) *x2 = cols - 1;
    if (*y2 >= rows) *y2 = rows - 1;
    if (*x1 > *x2) *x1 = *x2;
    if (*y1 > *y2) *y1 = *y2;
}

static void fill_row(int x1, int x2, int y, uint8_t attr)
{
    uint8_t *c = crt_cell(x1, y);
    for (int x = x1; x <= x2; x++, c += 2) {
        c[0] = ' ';
        c[1] = attr;
    }
}

void crt_scroll(int x1, int y1, int x2, int y2, int n, uint8_t attr)
{
    int height = y2 - y1 + 1;
    size_t width = (size_t)(x2 - x1 + 1) * 2;
    if (n == 0 || n >= height || -n >= height) {
        for (int y = y1; y <= y2; y++) fill_row(x1, x2, y, attr);
        return;
    }
    if (n > 0) {
        for (int y = y1; y <= y2 - n; y++) memcpy(crt_cell(x1, y), crt_cell(x1, y + n), width);
        for (int y = y2 - n + 1; y <= y2; y++) fill_row(x1, x2, y, attr);
    } else {
        n = -n;
        for (int y = y2; y >= y1 + n; y--) memcpy(crt_cell(x1, y), crt_cell(x1, y - n), width);
        for (int y = y1; y < y1 + n; y++) fill_row(x1, x2, y, attr);
    }
}

void crt_put_text(const char *s, size_t n)
{
    int x1, y1, x2, y2;
    crt_window_bounds(&x1, &y1, &x2, &y2);
    int x = crt_cursor_x(), y = crt_cursor_y();
    if (x < x1 || x > x2 || y < y1 || y > y2) { // outside the window: the window's corner
        x = x1;
        y = y1;
    }
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)s[i];
        if (c == '\n') {
            x = x1;
            y++;
        } else if (c == '\r') {
            x = x1;
        } else if (c == '\b') {
            if (x > x1) x--;
        } else if (c == '\a') {
            crt_bell();
        } else {
            uint8_t *cell = crt_cell(x, y);
            cell[0] = c;
            cell[1] = textattr;
            if (++x > x2) {
                x = x1;
                y++;
            }
        }
        if (y > y2) {
            crt_scroll(x1, y1, x2, y2, 1, textattr);
            y = y2;
        }
    }
    crt_set_cursor(x, y);
}
