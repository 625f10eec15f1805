/* Intr and MsDos: the BIOS and DOS services that programs commonly call,
 * on the emulated screen, keyboard and clock. Any other service is a
 * run-time error (1, invalid function number) after a line on standard
 * error that names the interrupt and AH, never a silent success. Also the
 * keyboard ports 60h and 64h. */
#define _POSIX_C_SOURCE 200809L
#include "dos_internal.h"

#include <stdio.h>
#include <string.h>

#include "crt_internal.h"
#include "velt/internal.h"

static _Noreturn void not_emulated(int intno, const registers *r)
{
    if (crt_started) crt_term_finish();
    fflush(stdout);
    fprintf(stderr, "INT %02Xh function AH=%02Xh (AX=%04Xh) is not emulated\n", intno, r->ah, r->ax);
    velt_runerror(1);
    for (;;) {
    }
}

static void set_zero(registers *r, int on)
{
    r->flags = (uint16_t)(on ? r->flags | fzero : r->flags & ~fzero);
}

static void set_carry(registers *r, int on)
{
    r->flags = (uint16_t)(on ? r->flags | fcarry : r->flags & ~fcarry);
}

// A key as the BIOS gives it: scan code in the high byte, character (0 for an extended key) in the low.
static uint16_t bios_key(int k)
{
    if (k < 0) return 0x1A1A; // end of input: Ctrl-Z
    if (k >= EXT_KEY_BASE) return (uint16_t)((k & 0xFF) << 8);
    return (uint16_t)(crt_key_scan(k) << 8 | k);
}

/* ---- INT 10h: video ---- */

// Writes c (with attr, or the cell's own when attr < 0) n times from the cursor on; the cursor stays.
static void put_repeated(uint8_t c, int attr, int n)
{
    int x = crt_cursor_x(), y = crt_cursor_y();
    for (; n > 0 && y < crt_scr.rows; n--) {
        uint8_t *cell = crt_cell(x, y);
        cell[0] = c;
        if (attr >= 0) cell[1] = (uint8_t)attr;
        if (++x == crt_scr.cols) x = 0, y++;
    }
}

// Teletype output over the whole screen, keeping the attributes on the screen.
static void teletype(uint8_t c)
{
    uint16_t min = windmin, max = windmax;
    uint8_t attr = textattr;
    windmin = 0;
    windmax = (uint16_t)((crt_scr.rows - 1) << 8 | (crt_scr.cols - 1));
    textattr = crt_cell(crt_cursor_x(), crt_cursor_y())[1];
    if (c == '\n') { // the BIOS moves down only; C's "\n" would also return
        int y = crt_cursor_y();
        if (y + 1 < crt_scr.rows) crt_set_cursor(crt_cursor_x(), y + 1);
        else crt_scroll(0, 0, crt_scr.cols - 1, crt_scr.rows - 1, 1, textattr);
    } else {
        char ch = (char)c;
        crt_put_text(&ch, 1);
    }
    windmin = min;
    windmax = max;
    textattr = attr;
}

static void video(registers *r)
{
    crt_start();
    crt_lock();
    switch (r->ah) {
    case 0x00: crt_screen_set_mode(r->al & 0x7F, 25); lastmode = (uint16_t)(r->al & 0x7F); break;
    case 0x01: crt_set_cursor_shape(r->ch, r->cl); break;
    case 0x02:
        if (r->dl < crt_scr.cols && r->dh < crt_scr.rows) crt_set_cursor(r->dl, r->dh);
        break;
    case 0x03:
        r->dl = (uint8_t)crt_cursor_x();
        r->dh = (uint8_t)crt_cursor_y();
        r->ch = crt_scr.mem[0x461];
        r->cl = crt_scr.mem[0x460];
        break;
    case 0x05: break; // page 0 is the only one
    case 0x06:
    case 0x07:
        if (r->cl <= r->dl && r->ch <= r->dh && r->dl < crt_scr.cols && r->dh < crt_scr.rows)
            crt_scroll(r->cl, r->ch, r->dl, r->dh, r->ah == 0x06 ? r->al : -r->al, r->bh);
        break;
    case 0x08: {
        const uint8_t *cell = crt_cell(crt_cursor_x(), crt_cursor_y());
        r->al = cell[0];
        r->ah = cell[1];
        break;
    }
    case 0x09: put_repeated(r->al, r->bl, r->cx); break;
    case 0x0A: put_repeated(r->al, -1, r->cx); break;
    case 0x0E: teletype(r->al); break;
    case 0x0F:
        r->al = (uint8_t)crt_scr.mode;
        r->ah = (uint8_t)crt_scr.cols;
        r->bh = 0;
        break;
    case 0x10: // AL 03h: bit 7 of the attribute blinks (BL 1) or brightens the background (BL 0)
        if (r->al != 0x03) goto unknown;
        crt_blink = r->bl & 1;
        crt_unlock();
        crt_redraw();
        crt_lock();
        break;
    case 0x12: // EGA information (BL 10h): colour, 256 KiB
        if (r->bl != 0x10) goto unknown;
        r->bh = 0;
        r->bl = 3;
        r->cx = 0x0009;
        break;
    case 0x1A: // display combination (AL 0): VGA with a colour display
        if (r->al != 0) goto unknown;
        r->al = 0x1A;
        r->bx = 0x0008;
        break;
    default:
    unknown:
        crt_unlock();
        not_emulated(0x10, r);
    }
    crt_unlock();
}

/* ---- INT 16h: keyboard ---- */

static void keyboard(registers *r)
{
    crt_start();
    switch (r->ah) {
    case 0x00:
    case 0x10:
        crt_refresh();
        r->ax = bios_key(crt_next_key());
        break;
    case 0x01:
    case 0x11: {
        int k = crt_peek_key();
        set_zero(r, k == -2);
        if (k != -2) r->ax = bios_key(k);
        break;
    }
    case 0x02:
    case 0x12: r->al = velt_membase()[0x417]; break;
    default: not_emulated(0x16, r);
    }
}

/* ---- INT 21h: DOS ---- */

static void write_text(const char *s, size_t n)
{
    velt_put_text(&output, s, n);
}

static int read_char(void)
{
    crt_start();
    crt_refresh();
    int k = crt_next_key();
    return k < 0 ? 0x1A : k >= EXT_KEY_BASE ? 0 : k;
}

static void dos(registers *r)
{
    switch (r->ah) {
    case 0x01: { // read with echo
        r->al = (uint8_t)read_char();
        char c = (char)r->al;
        write_text(&c, 1);
        break;
    }
    case 0x02: {
        char c = (char)r->dl;
        write_text(&c, 1);
        break;
    }
    case 0x06:
        if (r->dl == 0xFF) {
            crt_start();
            int waiting = crt_key_waiting();
            set_zero(r, !waiting);
            r->al = waiting ? (uint8_t)read_char() : 0;
        } else {
            char c = (char)r->dl;
            write_text(&c, 1);
        }
        break;
    case 0x07:
    case 0x08: r->al = (uint8_t)read_char(); break;
    case 0x09: { // a text ended by "$" at DS:DX
        const uint8_t *mem = velt_membase();
        uint32_t at = ((uint32_t)r->ds << 4) + r->dx;
        size_t n = 0;
        while (n < 0x10000 && at + n < VELT_MEM_SIZE && mem[at + n] != '$') n++;
        write_text((const char *)mem + at, n);
        break;
    }
    case 0x0B: crt_start(); r->al = crt_key_waiting() ? 0xFF : 0x00; break;
    case 0x0E: r->al = 3; break;  // select a drive: there are three (A: to C:)
    case 0x19: r->al = 2; break;  // the current drive: C:
    case 0x2A: {
        uint16_t y, m, d, w;
        pas_getdate(&y, &m, &d, &w);
        r->cx = y;
        r->dh = (uint8_t)m;
        r->dl = (uint8_t)d;
        r->al = (uint8_t)w;
        break;
    }
    case 0x2B: {
        uint16_t y0, m0, d0, w0, y, m, d, w;
        pas_getdate(&y0, &m0, &d0, &w0);
        setdate(r->cx, r->dh, r->dl);
        pas_getdate(&y, &m, &d, &w);
        r->al = (y == r->cx && m == r->dh && d == r->dl) ? 0x00 : 0xFF;
        break;
    }
    case 0x2C: {
        uint16_t h, m, s, c;
        gettime(&h, &m, &s, &c);
        r->ch = (uint8_t)h;
        r->cl = (uint8_t)m;
        r->dh = (uint8_t)s;
        r->dl = (uint8_t)c;
        break;
    }
    case 0x2D:
        r->al = (r->ch > 23 || r->cl > 59 || r->dh > 59 || r->dl > 99) ? 0xFF : 0x00;
        settime(r->ch, r->cl, r->dh, r->dl);
        break;
    case 0x30: r->al = 6; r->ah = 22; r->bx = 0; r->cx = 0; break;
    case 0x4C: velt_halt(r->al); break;
    default: not_emulated(0x21, r);
    }
    set_carry(r, 0);
}

void intr(uint8_t intno, registers *regs)
{
    switch (intno) {
    case 0x10: video(regs); break;
    case 0x11: regs->ax = 0x0021; break; // a diskette drive, 80x25 colour
    case 0x12: regs->ax = 640; break;
    case 0x16: keyboard(regs); break;
    case 0x1A:
        if (regs->ah != 0x00) not_emulated(0x1A, regs);
        velt_bios_ticks_update();
        {
            const uint8_t *mem = velt_membase();
            regs->dx = (uint16_t)(mem[0x46C] | mem[0x46D] << 8);
            regs->cx = (uint16_t)(mem[0x46E] | mem[0x46F] << 8);
            regs->al = mem[0x470];
        }
        break;
    case 0x21: dos(regs); break;
    case 0x33: // the mouse driver: not installed
        if (regs->ax != 0x0000) not_emulated(0x33, regs);
        regs->bx = 0;
        break;
    default: not_emulated(intno, regs);
    }
}

void msdos(registers *regs)
{
    intr(0x21, regs);
}
