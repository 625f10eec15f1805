/* The terminal behind the screen model. When standard output is a terminal,
 * the model's changes reach it as ANSI/VT100 escape sequences: only the cells
 * that differ from what the terminal shows are written, attributes become the
 * 16 standard colours, characters go out as UTF-8 from code page 437, and
 * the cursor is left where the program put it. Updates happen at every Crt
 * call and from a refresh thread (so that direct writes into video memory
 * show too). Standard input, when a terminal, is put in raw mode without
 * echo. Every way out (normal end, Halt, run-time error, SIGINT, SIGTERM,
 * SIGHUP, SIGQUIT) puts the terminal back as it was. */
#define _POSIX_C_SOURCE 200809L
#include "crt_internal.h"

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

int crt_out_tty, crt_in_tty;

static pthread_mutex_t screen_lock = PTHREAD_MUTEX_INITIALIZER;
static struct termios saved_modes;
static int modes_saved;              /* raw mode is on */
static int taken_over;               /* the terminal shows our screen */
static volatile sig_atomic_t resized = 1;
static volatile sig_atomic_t finished;
static uint16_t shown[CRT_MAX_COLS * CRT_MAX_ROWS]; /* what the terminal shows */
static int shown_valid;
static int shown_cx = -1, shown_cy = -1, shown_hidden = -1;
static int term_cols = 80, term_rows = 25;
static int suspended;                /* a child (Exec) has the terminal */

/* Cancels a sequence cut short, resets colours, shows the cursor, turns
 * line wrapping back on. */
static const char restore_text[] = "\x18\033[0m\033[?25h\033[?7h";

static const uint16_t cp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

int crt_cp437_utf8(uint8_t c, char *out)
{
    unsigned cp = cp437[c];
    if (cp < 0x80) {
        out[0] = (char)cp;
        return 1;
    }
    if (cp == 0xA0) { // the last code is a blank that does not break
        out[0] = ' ';
        return 1;
    }
    if (cp < 0x800) {
        out[0] = (char)(0xC0 | (cp >> 6));
        out[1] = (char)(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = (char)(0xE0 | (cp >> 12));
    out[1] = (char)(0x80 | ((cp >> 6) & 0x3F));
    out[2] = (char)(0x80 | (cp & 0x3F));
    return 3;
}

int crt_unicode_cp437(uint32_t cp)
{
    if (cp >= 0x20 && cp < 0x7F) return (int)cp;
    for (int c = 128; c < 256; c++)
        if (cp437[c] == cp) return c;
    return '?';
}

/* DOS colour numbers (blue 1, red 4) in ANSI order (red 1, blue 4). */
static const char ansi_colour[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// Bit 7 is blink (SGR 5), or, with blinking turned off (INT 10h AX=1003h), a bright background (SGR 100-107).
static size_t put_sgr(char *out, uint8_t attr)
{
    int fg = attr & 0x0F, bg = (attr >> 4) & 7, high = (attr & 0x80) != 0;
    return (size_t)sprintf(out, "\033[0;%c%c;%s%c%sm", fg >= 8 ? '9' : '3', ansi_colour[fg & 7],
                           high && !crt_blink ? "10" : "4", ansi_colour[bg], high && crt_blink ? ";5" : "");
}

size_t crt_render(const uint8_t *cells, uint16_t *shown_cells, int known, int cols, int rows, int tcols,
                  int trows, int cx, int cy, int hide, char *out, size_t cap)
{
    size_t len = 0;
    int at_x = -1, at_y = -1; // where the terminal's cursor stands, -1 unknown
    int attr_now = -1;        // the terminal's current attribute, -1 unknown
    int vis_cols = cols < tcols ? cols : tcols, vis_rows = rows < trows ? rows : trows;
    if (cap < 64) return 0;
    cap -= 48; // room for the cursor at the end
    len += (size_t)sprintf(out, "\033[?25l");
    for (int y = 0; y < vis_rows && len < cap; y++) {
        for (int x = 0; x < vis_cols && len < cap; x++) {
            const uint8_t *c = cells + 2 * (y * cols + x);
            uint16_t v = (uint16_t)(c[0] | c[1] << 8);
            if (known && shown_cells[y * cols + x] == v) continue;
            if (at_x != x || at_y != y) len += (size_t)sprintf(out + len, "\033[%d;%dH", y + 1, x + 1);
            if (attr_now != c[1]) len += put_sgr(out + len, c[1]);
            len += (size_t)crt_cp437_utf8(c[0], out + len);
            shown_cells[y * cols + x] = v;
            attr_now = c[1];
            at_x = x + 1;
            at_y = y;
        }
    }
    if (cx >= vis_cols) cx = vis_cols - 1;
    if (cy >= vis_rows) cy = vis_rows - 1;
    len += (size_t)sprintf(out + len, "\033[%d;%dH%s", cy + 1, cx + 1, hide ? "" : "\033[?25h");
    return len;
}

void crt_lock(void)
{
    pthread_mutex_lock(&screen_lock);
}

void crt_unlock(void)
{
    pthread_mutex_unlock(&screen_lock);
}

static void write_all(const char *p, size_t n)
{
    while (n > 0) {
        ssize_t k = write(STDOUT_FILENO, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return;
        p += k;
        n -= (size_t)k;
    }
}

static void query_size(void)
{
    struct winsize ws;
    resized = 0;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        term_cols = ws.ws_col;
        term_rows = ws.ws_row;
    }
    shown_valid = 0;
}

// The screen as it is at the start: a program that has shown nothing leaves the terminal alone.
static int pristine(void)
{
    const uint8_t *c = crt_cell(0, 0);
    for (int i = 0; i < crt_scr.cols * crt_scr.rows; i++)
        if (c[2 * i] != ' ' || c[2 * i + 1] != 0x07) return 0;
    return crt_cursor_x() == 0 && crt_cursor_y() == 0;
}

// Called with the lock held. The first update clears the terminal and turns line wrapping off.
static void refresh_locked(void)
{
    static char out[CRT_MAX_COLS * CRT_MAX_ROWS * 24 + 256];
    if (!crt_out_tty || finished || suspended) return;
    if (!taken_over && pristine()) return;
    if (resized) query_size();
    size_t len = 0;
    if (!taken_over) {
        len += (size_t)sprintf(out, "\033[?7l\033[0m\033[2J");
        taken_over = 1;
    }
    int cx = crt_cursor_x(), cy = crt_cursor_y(), hide = crt_cursor_hidden();
    if (shown_valid && cx == shown_cx && cy == shown_cy && hide == shown_hidden) {
        // Nothing to do unless a cell changed: compare before building a text.
        int n = crt_scr.cols * crt_scr.rows, same = 1;
        const uint8_t *c = crt_cell(0, 0);
        for (int i = 0; i < n && same; i++) same = shown[i] == (uint16_t)(c[2 * i] | c[2 * i + 1] << 8);
        if (same && len == 0) return;
    }
    len += crt_render(crt_cell(0, 0), shown, shown_valid, crt_scr.cols, crt_scr.rows, term_cols, term_rows, cx, cy,
                      hide, out + len, sizeof out - len);
    shown_valid = 1;
    shown_cx = cx;
    shown_cy = cy;
    shown_hidden = hide;
    write_all(out, len);
}

void crt_take_over(void)
{
    crt_lock();
    if (!taken_over) refresh_locked();
    crt_unlock();
}

void crt_redraw(void)
{
    crt_lock();
    shown_valid = 0;
    crt_unlock();
}

void crt_refresh(void)
{
    crt_lock();
    refresh_locked();
    crt_unlock();
}

void crt_bell(void)
{
    if (crt_out_tty) write_all("\a", 1);
}

// The refresh thread: 50 updates a second at most, and only when something changed.
static void *refresher(void *arg)
{
    (void)arg;
    struct timespec period = {0, 20 * 1000 * 1000};
    while (!finished) {
        nanosleep(&period, NULL);
        crt_refresh();
    }
    return NULL;
}

static void raw_mode(void)
{
    struct termios raw = saved_modes;
    raw.c_iflag &= ~(tcflag_t)(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT);
    raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE; // Ctrl-Z is a key (#26), as on DOS
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
}

// Async-signal-safe: only write and tcsetattr.
static void restore_terminal(void)
{
    if (taken_over) write(STDOUT_FILENO, restore_text, sizeof restore_text - 1);
    if (modes_saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes);
}

volatile sig_atomic_t crt_break_pending;

// With CheckBreak False, Ctrl-C is a key (#3), as on DOS, not the end of the program.
static void on_fatal_signal(int sig)
{
    if (sig == SIGINT && !checkbreak) {
        crt_break_pending = 1;
        return;
    }
    finished = 1;
    restore_terminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

static void on_resize(int sig)
{
    (void)sig;
    resized = 1;
}

void crt_term_start(void)
{
    const char *term = getenv("TERM");
    crt_in_tty = isatty(STDIN_FILENO);
    crt_out_tty = isatty(STDOUT_FILENO) && !(term && strcmp(term, "dumb") == 0); // a dumb terminal gets plain text
    if (crt_in_tty && tcgetattr(STDIN_FILENO, &saved_modes) == 0) {
        modes_saved = 1;
        raw_mode();
    }
    if (!crt_in_tty && !crt_out_tty) return;
    static const int fatal[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_fatal_signal;
    for (size_t i = 0; i < sizeof fatal / sizeof fatal[0]; i++) sigaction(fatal[i], &sa, NULL);
    if (crt_out_tty) {
        sa.sa_handler = on_resize;
        sa.sa_flags = SA_RESTART;
        sigaction(SIGWINCH, &sa, NULL);
        // The thread takes no signals: they reach the program's own thread, as without it.
        sigset_t all, old;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &old);
        pthread_t t;
        if (pthread_create(&t, NULL, refresher, NULL) == 0) pthread_detach(t);
        pthread_sigmask(SIG_SETMASK, &old, NULL);
    }
}

void crt_term_finish(void)
{
    crt_lock();
    refresh_locked();
    finished = 1;
    restore_terminal();
    taken_over = 0;
    modes_saved = 0;
    crt_unlock();
}

void crt_term_suspend(void)
{
    crt_lock();
    refresh_locked();
    if (taken_over) write_all(restore_text, sizeof restore_text - 1);
    if (modes_saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_modes);
    suspended = 1;
    crt_unlock();
}

void crt_term_resume(void)
{
    crt_lock();
    suspended = 0;
    if (modes_saved) raw_mode();
    if (taken_over) write_all("\033[?7l", 5);
    shown_valid = 0;
    refresh_locked();
    crt_unlock();
}
