/* The routines and variables of the Crt unit, and its start: it takes over
 * the standard files input and output, so that what the program writes goes
 * through the screen and what it reads comes from the keyboard. */
#define _POSIX_C_SOURCE 200809L
#include "crt_internal.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "velt/internal.h"

uint8_t checkbreak = 1, checkeof = 0, checksnow = 0, directvideo = 1;
uint16_t lastmode = co80;
void *saveint1b;
uint8_t textattr = 0x07;
uint16_t windmin = 0, windmax = (24 << 8) | 79;

static uint8_t normal_attr = 0x07;
static int pending_scan = -1; /* the scan code of an extended key, for the next ReadKey */
static int end_reported;      /* ReadKey has given #26 for the end of input once */

static void full_window(void)
{
    windmin = 0;
    windmax = (uint16_t)((crt_scr.rows - 1) << 8 | (crt_scr.cols - 1));
}

// Output through the screen: the model always, and standard output too when it is not a terminal.
static long crt_write(velt_file *f, const char *buf, long n)
{
    (void)f;
    crt_lock();
    crt_put_text(buf, (size_t)n);
    crt_unlock();
    if (!crt_out_tty) fwrite(buf, 1, (size_t)n, stdout);
    else crt_take_over(); // the terminal is cleared before anything else can write to it
    return n;
}

/* ---- reading lines: the keys echo on the screen, Backspace takes back,
 * Enter ends the line; Ctrl-Z ends the input when CheckEOF is set ---- */
static char line[256];
static int line_len, line_pos, line_eof;

static void echo(const char *s, size_t n)
{
    crt_lock();
    crt_put_text(s, n);
    crt_unlock();
}

static void edit_line(void)
{
    line_len = line_pos = 0;
    crt_refresh();
    for (;;) {
        int k = crt_next_key();
        if (k < 0 || (k == 26 && checkeof)) {
            line_eof = 1;
            return;
        }
        if (k == 13) {
            echo("\n", 1);
            line[line_len++] = '\n';
            return;
        }
        if (k == 8) {
            if (line_len > 0) {
                line_len--;
                echo("\b \b", 3);
            }
        } else if (k < EXT_KEY_BASE && k >= ' ' && line_len < (int)sizeof line - 2) {
            line[line_len++] = (char)k;
            echo(line + line_len - 1, 1);
        }
        crt_refresh();
    }
}

static long crt_read(velt_file *f, char *buf, long n)
{
    (void)f;
    if (!crt_in_tty) { // bytes as they come, through the same queue as ReadKey's
        long k = 0;
        fflush(stdout);
        while (k < n && (k == 0 || crt_key_waiting())) {
            int c = crt_next_key();
            if (c < 0) break;
            buf[k++] = (char)c;
            if (c == '\n') break;
        }
        return k;
    }
    if (line_pos == line_len) {
        if (line_eof) return 0;
        edit_line();
        if (line_len == 0) return 0;
    }
    long k = line_len - line_pos < n ? line_len - line_pos : n;
    memcpy(buf, line + line_pos, (size_t)k);
    line_pos += (int)k;
    return k;
}

// Reset, Rewrite and Append of a file of the screen open nothing: it stays the screen.
static int crt_open(velt_file *f, int mode)
{
    (void)f;
    (void)mode;
    return 0;
}

static void route_through_screen(velt_file *f)
{
    f->write_hook = crt_write;
    f->read_hook = crt_read;
    f->open_hook = crt_open;
}

void assigncrt(velt_file *f)
{
    velt_assign(f, "");
    route_through_screen(f);
}

/* ---- ports: the keyboard controller (60h data, 64h status) and the CRT
 * controller's cursor registers (3D4h index, 3D5h data; 3B4h/3B5h in mode 7) ---- */
static int (*next_port_in)(unsigned port, int width);
static int (*next_port_out)(unsigned port, unsigned value, int width);
static int crtc_index;
static int last_scan;

static int crtc_read(int reg)
{
    uint8_t *bios = crt_scr.mem + 0x400;
    unsigned at = (unsigned)(crt_cursor_y() * crt_scr.cols + crt_cursor_x());
    switch (reg) {
    case 0x0A: return bios[0x61];
    case 0x0B: return bios[0x60];
    case 0x0E: return (int)(at >> 8);
    case 0x0F: return (int)(at & 0xFF);
    default: return 0;
    }
}

static void crtc_write(int reg, unsigned v)
{
    uint8_t *bios = crt_scr.mem + 0x400;
    unsigned at = (unsigned)(crt_cursor_y() * crt_scr.cols + crt_cursor_x());
    if (reg == 0x0A) bios[0x61] = (uint8_t)v;
    else if (reg == 0x0B) bios[0x60] = (uint8_t)v;
    else if (reg == 0x0E) at = (at & 0xFF) | (v & 0xFF) << 8;
    else if (reg == 0x0F) at = (at & 0xFF00) | (v & 0xFF);
    if ((reg == 0x0E || reg == 0x0F) && at < (unsigned)(crt_scr.cols * crt_scr.rows))
        crt_set_cursor((int)at % crt_scr.cols, (int)at / crt_scr.cols);
}

static int crtc_port(unsigned port)
{
    return port == 0x3D4 || port == 0x3D5 || port == 0x3B4 || port == 0x3B5;
}

static int crt_port_in(unsigned port, int width)
{
    if (port == 0x60) {
        int k = crt_peek_key();
        if (k >= 0) last_scan = k >= EXT_KEY_BASE ? k & 0xFF : crt_key_scan(k);
        return last_scan;
    }
    if (port == 0x64) return 0x1C | (crt_key_waiting() ? 1 : 0);
    if (crtc_port(port)) return (port & 1) ? crtc_read(crtc_index) : crtc_index;
    return next_port_in ? next_port_in(port, width) : -1;
}

static int crt_port_out(unsigned port, unsigned value, int width)
{
    if (!crtc_port(port)) return next_port_out ? next_port_out(port, value, width) : 0;
    if (port & 1) {
        crtc_write(crtc_index, value & 0xFF);
    } else {
        crtc_index = (int)(value & 0xFF);
        if (width == 2) crtc_write(crtc_index, value >> 8); // OUT DX, AX: index and data at once
    }
    return 1;
}

static void crt_finish(void)
{
    crt_term_finish();
}

int crt_started;

// Crt's start: from the program's start when it names Crt, else from the first video or keyboard service of Intr.
void crt_start(void)
{
    if (crt_started) return;
    crt_started = 1;
    crt_screen_init(velt_membase());
    full_window();
    crt_term_start();
    route_through_screen(&output);
    route_through_screen(&input);
    next_port_in = velt_port_hook;
    next_port_out = velt_port_out_hook;
    velt_port_hook = crt_port_in;
    velt_port_out_hook = crt_port_out;
    if (crt_out_tty) velt_before_stdout = crt_refresh; // text past the screen (Assign(Output, '')) follows it
    velt_at_cleanup(crt_finish);
}

/* ---- the window and the cursor ---- */

void window(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2)
{
    if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > crt_scr.cols || y2 > crt_scr.rows) return;
    windmin = (uint16_t)((y1 - 1) << 8 | (x1 - 1));
    windmax = (uint16_t)((y2 - 1) << 8 | (x2 - 1));
    crt_set_cursor(x1 - 1, y1 - 1);
}

void gotoxy(uint8_t x, uint8_t y)
{
    int x1, y1, x2, y2;
    crt_window_bounds(&x1, &y1, &x2, &y2);
    if (x < 1 || y < 1 || x1 + x - 1 > x2 || y1 + y - 1 > y2) return;
    crt_set_cursor(x1 + x - 1, y1 + y - 1);
}

int wherex(void)
{
    int x1, y1, x2, y2;
    crt_window_bounds(&x1, &y1, &x2, &y2);
    return crt_cursor_x() - x1 + 1;
}

int wherey(void)
{
    int x1, y1, x2, y2;
    crt_window_bounds(&x1, &y1, &x2, &y2);
    return crt_cursor_y() - y1 + 1;
}

void clrscr(void)
{
    int x1, y1, x2, y2;
    crt_window_bounds(&x1, &y1, &x2, &y2);
    crt_lock();
    crt_scroll(x1, y1, x2, y2, 0, textattr);
    crt_set_cursor(x1, y1);
    crt_unlock();
}

void clreol(void)
{
    int x1, y1, x2, y2;
    crt_window_bounds(&x1, &y1, &x2, &y2);
    int x = crt_cursor_x(), y = crt_cursor_y();
    if (x < x1 || x > x2 || y < y1 || y > y2) return;
    crt_lock();
    crt_scroll(x, y, x2, y, 0, textattr);
    crt_unlock();
}

// InsLine (n -1) and DelLine (n 1): the window's lines from the cursor's down move by one.
static void shift_lines_below(int n)
{
    int x1, y1, x2, y2;
    crt_window_bounds(&x1, &y1, &x2, &y2);
    int y = crt_cursor_y();
    if (y < y1 || y > y2) return;
    crt_lock();
    crt_scroll(x1, y, x2, y2, n, textattr);
    crt_unlock();
}

void insline(void)
{
    shift_lines_below(-1);
}

void delline(void)
{
    shift_lines_below(1);
}

/* ---- colours and modes ---- */

void textcolor(uint8_t color)
{
    textattr = (uint8_t)((textattr & 0x70) | (color & 0x8F));
}

void textbackground(uint8_t color)
{
    textattr = (uint8_t)((textattr & 0x8F) | ((color & 0x07) << 4));
}

void highvideo(void)
{
    textattr |= 0x08;
}

void lowvideo(void)
{
    textattr &= 0xF7;
}

void normvideo(void)
{
    textattr = normal_attr;
}

// Modes 0..3 and 7; Font8x8 added gives 50 lines; anything else is taken as CO80.
void textmode(int16_t mode)
{
    int m = mode & 0xFF;
    if (m > 3 && m != 7) m = 3;
    crt_lock();
    crt_screen_set_mode(m, (mode & font8x8) ? 50 : 25);
    crt_unlock();
    lastmode = (uint16_t)mode;
    full_window();
    textattr = normal_attr;
}

/* ---- the keyboard ---- */

uint8_t keypressed(void)
{
    crt_refresh();
    return pending_scan >= 0 || crt_key_waiting();
}

// At the end of standard input ReadKey gives #26 (Ctrl-Z) once; reading
// on is a run-time error (100, disk read error), so no loop waits for ever.
char readkey(void)
{
    if (pending_scan >= 0) {
        char c = (char)pending_scan;
        pending_scan = -1;
        return c;
    }
    crt_refresh();
    int k = crt_next_key();
    if (k < 0) {
        if (end_reported) velt_runerror(100);
        end_reported = 1;
        return 26;
    }
    if (k >= EXT_KEY_BASE) {
        pending_scan = k & 0xFF;
        return 0;
    }
    return (char)k;
}

void delay(uint16_t ms)
{
    crt_refresh();
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L}, rest;
    while (nanosleep(&t, &rest) < 0 && errno == EINTR) t = rest;
}

// The speaker is not emulated: Sound and NoSound are silent.
void sound(uint16_t hz)
{
    (void)hz;
}

void nosound(void)
{
}
