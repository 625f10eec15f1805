/* The keyboard. On a terminal in raw mode, the escape sequences of the keys
 * without a character become the dialect's extended codes (ReadKey gives #0,
 * then the scan code); UTF-8 characters become their code page 437 codes.
 * When standard input is not a terminal, each byte is one key. */
#define _POSIX_C_SOURCE 200809L
#include "crt_internal.h"

#include <errno.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>

int (*velt_crt_key_source)(int wait);

enum { ESC = 0x1B, EXT = 0x100 };
enum { MOD_SHIFT = 1, MOD_ALT = 2, MOD_CTRL = 4 };

/* Scan codes of the grey keys and function keys: plain, shift, ctrl, alt. */
typedef struct key_codes { unsigned char plain, shift, ctrl, alt; } key_codes;
enum { K_UP, K_DOWN, K_RIGHT, K_LEFT, K_HOME, K_END, K_PGUP, K_PGDN, K_INS, K_DEL, K_F1 };
static const key_codes key_table[] = {
    [K_UP] = {72, 72, 141, 152},    [K_DOWN] = {80, 80, 145, 160}, [K_RIGHT] = {77, 77, 116, 157},
    [K_LEFT] = {75, 75, 115, 155},  [K_HOME] = {71, 71, 119, 151}, [K_END] = {79, 79, 117, 159},
    [K_PGUP] = {73, 73, 132, 153},  [K_PGDN] = {81, 81, 118, 161}, [K_INS] = {82, 82, 146, 162},
    [K_DEL] = {83, 83, 147, 163},   [K_F1] = {59, 84, 94, 104},    [K_F1 + 1] = {60, 85, 95, 105},
    [K_F1 + 2] = {61, 86, 96, 106}, [K_F1 + 3] = {62, 87, 97, 107}, [K_F1 + 4] = {63, 88, 98, 108},
    [K_F1 + 5] = {64, 89, 99, 109}, [K_F1 + 6] = {65, 90, 100, 110}, [K_F1 + 7] = {66, 91, 101, 111},
    [K_F1 + 8] = {67, 92, 102, 112}, [K_F1 + 9] = {68, 93, 103, 113}, [K_F1 + 10] = {133, 135, 137, 139},
    [K_F1 + 11] = {134, 136, 138, 140},
};

static int extended(int which, int mods)
{
    const key_codes *k = &key_table[which];
    int scan = (mods & MOD_ALT) ? k->alt : (mods & MOD_CTRL) ? k->ctrl : (mods & MOD_SHIFT) ? k->shift : k->plain;
    return EXT + scan;
}

/* Scan codes of the letters and digits, for Alt combinations and INT 16h. */
static const char letter_row[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";

int crt_key_scan(int ch)
{
    if (ch >= 'A' && ch <= 'Z') ch += 'a' - 'A';
    const char *p = ch ? memchr(letter_row, ch, sizeof letter_row - 1) : NULL;
    if (p) return 16 + (int)(p - letter_row);
    if (ch >= '1' && ch <= '9') return 2 + ch - '1';
    switch (ch) {
    case '0': return 11;
    case 27: return 1;
    case 8: return 14;
    case 9: return 15;
    case 13: return 28;
    case ' ': return 57;
    default: return 0;
    }
}

// The key of CSI final letter f (ESC [ ... f, ESC O f); -1 for none.
static int csi_letter(int f)
{
    switch (f) {
    case 'A': return K_UP;
    case 'B': return K_DOWN;
    case 'C': return K_RIGHT;
    case 'D': return K_LEFT;
    case 'H': return K_HOME;
    case 'F': return K_END;
    case 'P': case 'Q': case 'R': case 'S': return K_F1 + f - 'P';
    default: return -1;
    }
}

// The key of ESC [ n ~; -1 for none.
static int csi_number(int n)
{
    static const signed char keys[] = {
        [1] = K_HOME, [2] = K_INS, [3] = K_DEL, [4] = K_END, [5] = K_PGUP, [6] = K_PGDN, [7] = K_HOME, [8] = K_END,
        [11] = K_F1, [12] = K_F1 + 1, [13] = K_F1 + 2, [14] = K_F1 + 3, [15] = K_F1 + 4, [17] = K_F1 + 5,
        [18] = K_F1 + 6, [19] = K_F1 + 7, [20] = K_F1 + 8, [21] = K_F1 + 9, [23] = K_F1 + 10, [24] = K_F1 + 11,
    };
    if (n <= 0 || n >= (int)sizeof keys || (keys[n] == 0 && n != 1)) return -1;
    return keys[n];
}

// ESC [ params final: b points after the "[".
static int decode_csi(const unsigned char *b, int n, int *key)
{
    int params[2] = {0, 0}, count = 0, i = 0;
    if (n > 0 && b[0] == '[') { // the Linux console's F1..F5: ESC [ [ A..E
        if (n < 2) return 0;
        *key = (b[1] >= 'A' && b[1] <= 'E') ? extended(K_F1 + b[1] - 'A', 0) : -1;
        return 2;
    }
    for (; i < n; i++) {
        unsigned char c = b[i];
        if (c >= '0' && c <= '9') {
            if (params[count] < 1000) params[count] = params[count] * 10 + (c - '0');
        } else if (c == ';') {
            if (count < 1) count++;
        } else if (c >= 0x40 && c <= 0x7E) {
            int mods = params[1] > 1 ? params[1] - 1 : 0;
            int which = c == '~' ? csi_number(params[0]) : csi_letter(c);
            if (c == 'Z') *key = EXT + 15; // Shift-Tab
            else *key = which < 0 ? -1 : extended(which, mods);
            return i + 1;
        } else if (c < 0x20 || c > 0x3F) {
            *key = -1; // not a key sequence: drop what was read
            return i;
        }
    }
    return 0;
}

// A UTF-8 character: its code page 437 code.
static int decode_utf8(const unsigned char *b, int n, int *key)
{
    int len = b[0] >= 0xF0 ? 4 : b[0] >= 0xE0 ? 3 : b[0] >= 0xC0 ? 2 : 1;
    if (len == 1) { // a stray continuation byte
        *key = -1;
        return 1;
    }
    if (n < len) return 0;
    uint32_t cp = b[0] & (0x3F >> (len - 1));
    for (int i = 1; i < len; i++) {
        if ((b[i] & 0xC0) != 0x80) {
            *key = -1;
            return i;
        }
        cp = cp << 6 | (b[i] & 0x3F);
    }
    *key = crt_unicode_cp437(cp);
    return len;
}

int crt_decode_key(const unsigned char *b, int n, int *key)
{
    if (n <= 0) return 0;
    if (b[0] != ESC) {
        if (b[0] >= 0x80) return decode_utf8(b, n, key);
        *key = b[0] == 0x7F ? 8 : b[0]; // the terminal's Backspace is DEL
        return 1;
    }
    if (n == 1) return 0;
    if (b[1] == '[') {
        int used = decode_csi(b + 2, n - 2, key);
        return used ? used + 2 : 0;
    }
    if (b[1] == 'O') {
        if (n < 3) return 0;
        int which = csi_letter(b[2]);
        *key = which < 0 ? -1 : extended(which, 0);
        return 3;
    }
    int scan = b[1] < 0x80 ? crt_key_scan(b[1]) : 0;
    if (scan && b[1] != ESC && b[1] != 13 && b[1] != 9 && b[1] != 8 && b[1] != ' ') { // Alt and a letter or digit
        *key = EXT + (b[1] >= '1' && b[1] <= '9' ? 120 + b[1] - '1' : b[1] == '0' ? 129 : scan);
        return 2;
    }
    *key = ESC;
    return 1;
}

/* ---- reading ---- */

static unsigned char inbuf[256];
static int inlen;
static int queue[64];
static int qhead, qcount;
static int at_end; /* standard input has ended */

static void push_key(int k)
{
    if (qcount < (int)(sizeof queue / sizeof queue[0])) queue[(qhead + qcount++) % 64] = k;
}

// Waits up to timeout_ms (-1: forever) for bytes; returns 1 when some were read.
static int fill(int timeout_ms)
{
    if (at_end || inlen == (int)sizeof inbuf) return 0;
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    int r = poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) return 0;
    if (r <= 0) return 0;
    ssize_t k;
    do k = read(STDIN_FILENO, inbuf + inlen, sizeof inbuf - (size_t)inlen);
    while (k < 0 && errno == EINTR);
    if (k <= 0) {
        at_end = 1;
        return 0;
    }
    inlen += (int)k;
    return 1;
}

// Turns the bytes read into keys; an incomplete sequence waits for its rest
// unless `final`, when its first byte (ESC) is taken as a key of its own.
static void decode_pending(int final)
{
    int pos = 0;
    while (pos < inlen) {
        int key = -1, used;
        if (crt_in_tty) {
            used = crt_decode_key(inbuf + pos, inlen - pos, &key);
        } else {
            used = 1;
            key = inbuf[pos];
        }
        if (used == 0) {
            if (!final) break;
            used = 1;
            key = inbuf[pos];
        }
        if (key >= 0) push_key(key);
        pos += used;
    }
    memmove(inbuf, inbuf + pos, (size_t)(inlen - pos));
    inlen -= pos;
}

// Reads what is there without waiting (a sequence cut short waits 30 ms for its rest).
static void poll_keys(void)
{
    if (crt_break_pending) {
        crt_break_pending = 0;
        push_key(3);
    }
    while (fill(0)) {
    }
    decode_pending(0);
    if (inlen > 0) {
        while (fill(30)) {
        }
        decode_pending(1);
    }
}

int crt_key_waiting(void)
{
    if (velt_crt_key_source) {
        int r = velt_crt_key_source(0);
        if (r >= 0) return r;
    }
    if (qcount == 0) poll_keys();
    return qcount > 0 || at_end;
}

int crt_next_key(void)
{
    if (velt_crt_key_source) {
        int r = velt_crt_key_source(1);
        if (r >= 0) return r;
    }
    while (qcount == 0) {
        poll_keys();
        if (qcount > 0) break;
        if (at_end) return -1;
        fill(-1);
    }
    int k = queue[qhead];
    qhead = (qhead + 1) % 64;
    qcount--;
    return k;
}

int crt_peek_key(void)
{
    if (!crt_key_waiting()) return -2;
    return qcount > 0 ? queue[qhead] : -1;
}
