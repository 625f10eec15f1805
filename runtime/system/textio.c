/* Text files: READ and READLN (numbers, characters, strings, line ends),
 * WRITE and WRITELN through the formatter, Eof, Eoln, SeekEof, SeekEoln. */
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "lib.h"

#define CTRL_Z 0x1A

static int raw_char(velt_file *f) {
    if (f->read_hook) {
        char c;
        return f->read_hook(f, &c, 1) == 1 ? (unsigned char)c : EOF;
    }
    if (!f->fp) return EOF;
    if (f->fp == stdin) fflush(stdout); /* a prompt shows before the program waits */
    int c = getc(f->fp);
    if (c == EOF && ferror(f->fp)) {
        clearerr(f->fp);
        velt_io_error(f, 100);
    }
    return c;
}

/* The next character without taking it; EOF at the end (Ctrl-Z ends a text
 * file too). */
static int peek_char(velt_file *f) {
    if (f->lookahead < 0 && !f->at_eof) {
        int c = raw_char(f);
        if (c == EOF || c == CTRL_Z) f->at_eof = 1;
        else f->lookahead = c;
    }
    return f->lookahead;
}

static int next_char(velt_file *f) {
    int c = peek_char(f);
    f->lookahead = -1;
    return c;
}

static int is_line_end(int c) { return c == '\r' || c == '\n'; }
static int is_blank(int c) { return c == ' ' || c == '\t' || is_line_end(c); }

/* A text file open for input, or the error that says why not. */
static int readable(velt_file *f) {
    if (velt_io_blocked(f)) return 0;
    if (f->mode == VELT_FM_CLOSED) {
        velt_io_error(f, f->assigned || f == &input ? 103 : 102);
        return 0;
    }
    if (f->mode == VELT_FM_OUTPUT) {
        velt_io_error(f, 104);
        return 0;
    }
    return 1;
}

static int writable(velt_file *f) {
    if (velt_io_blocked(f)) return 0;
    if (f->mode == VELT_FM_CLOSED) {
        velt_io_error(f, f->assigned || f == &output ? 103 : 102);
        return 0;
    }
    if (f->mode == VELT_FM_INPUT) {
        velt_io_error(f, 105);
        return 0;
    }
    return 1;
}

static void skip_line(velt_file *f) {
    for (;;) {
        int c = next_char(f);
        if (c == EOF || c == '\n') return;
        if (c == '\r') {
            if (peek_char(f) == '\n') next_char(f);
            return;
        }
    }
}

/* A number: blanks and line ends skipped, then the characters up to the
 * next blank; at the end of the file the value is 0. */
static void read_number(velt_file *f, int real, void *dst, size_t size) {
    char token[80];
    size_t n = 0;
    while (is_blank(peek_char(f))) next_char(f);
    while (peek_char(f) != EOF && !is_blank(peek_char(f))) {
        int c = next_char(f);
        if (n < sizeof token - 1) token[n++] = (char)c;
    }
    token[n] = '\0';
    int16_t code = 0;
    if (n == 0) strcpy(token, "0");
    velt_val(token, dst, real ? 2 : 3, size, &code, sizeof code);
    if (code) velt_io_error(f, 106);
}

/* A string: the characters up to the line end, at most size-1 of them. */
static void read_string(velt_file *f, char *dst, size_t size) {
    size_t n = 0;
    while (n + 1 < size && peek_char(f) != EOF && !is_line_end(peek_char(f))) dst[n++] = (char)next_char(f);
    if (size) dst[n] = '\0';
}

static void read_char(velt_file *f, char *dst) {
    int c = next_char(f);
    *dst = c == EOF ? (char)CTRL_Z : (char)c;
}

/* Reads the conversions of fmt into the arguments: (size, address) pairs
 * when pairs is set (velt_read), otherwise (fscanv) triples of a string's
 * capacity, the size of the target and its address. */
static void read_text(velt_file *f, const char *fmt, va_list *ap, int pairs) {
    for (const char *p = fmt; *p; p++) {
        if (velt_io_pending()) return; /* the rest of the line stays unread */
        if (*p == '\n') {
            skip_line(f);
            continue;
        }
        char letter;
        if (*p == '#') letter = 's';
        else if (*p == '%') {
            p++;
            int is_long = 0;
            while (*p == 'l') is_long = *p++ == 'l';
            letter = *p == 'd' && is_long ? 'D' : *p;
            if (!letter) return;
        } else continue;
        size_t capacity = (size_t)va_arg(*ap, int);
        size_t size = pairs ? capacity : (size_t)va_arg(*ap, int);
        void *dst = va_arg(*ap, void *);
        switch (letter) {
        case 'd':
        case 'D': read_number(f, 0, dst, size); break;
        case 'f': read_number(f, 1, dst, size); break;
        case 'c': read_char(f, dst); break;
        case 's': read_string(f, dst, capacity); break;
        default: break;
        }
    }
}

void velt_read(velt_file *f, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (f->kind == VELT_FK_BINARY && f->mode != VELT_FM_CLOSED) velt_read_records(f, fmt, &ap);
    else if (readable(f)) read_text(f, fmt, &ap, 1);
    va_end(ap);
}

void velt_fscanv(velt_file *f, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (readable(f)) read_text(f, fmt, &ap, 0);
    va_end(ap);
}

void velt_scanf(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (readable(&input)) read_text(&input, fmt, &ap, 0);
    va_end(ap);
}

/* fiscanf(routine, fmt, ...): the characters come from routine(). */
static char (*input_routine)(void);
static long routine_read(velt_file *f, char *buf, long n) {
    (void)f;
    if (n < 1) return 0;
    buf[0] = input_routine();
    return 1;
}

void velt_fiscanf(char (*get)(), const char *fmt, ...) {
    velt_file f;
    memset(&f, 0, sizeof f);
    f.lookahead = -1;
    f.mode = VELT_FM_INPUT;
    f.read_hook = routine_read;
    input_routine = (char (*)(void))get;
    va_list ap;
    va_start(ap, fmt);
    read_text(&f, fmt, &ap, 0);
    va_end(ap);
}

/* ---- output ---- */

static void write_text(velt_file *f, const char *fmt, va_list *ap) {
    velt_buf b;
    velt_buf_init(&b);
    velt_vformat(&b, fmt, ap);
    velt_put_text(f, b.data, b.len);
    velt_buf_free(&b);
}

void velt_write(velt_file *f, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (f->kind == VELT_FK_BINARY && f->mode != VELT_FM_CLOSED) velt_write_records(f, fmt, &ap);
    else if (writable(f)) write_text(f, fmt, &ap);
    va_end(ap);
}

void velt_fprintf(velt_file *f, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (writable(f)) write_text(f, fmt, &ap);
    va_end(ap);
}

void velt_printf(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (writable(&output)) write_text(&output, fmt, &ap);
    va_end(ap);
}

/* ---- end of line and file ---- */

int velt_eof(velt_file *f) {
    if (velt_io_blocked(f)) return 1;
    if (f->mode == VELT_FM_CLOSED) {
        velt_io_error(f, 103);
        return 1;
    }
    if (f->kind == VELT_FK_BINARY) return velt_filepos(f) >= velt_filesize(f);
    if (f->mode == VELT_FM_OUTPUT) {
        velt_io_error(f, 104);
        return 1;
    }
    return peek_char(f) == EOF;
}

int velt_eoln(velt_file *f) {
    if (!readable(f)) return 1;
    int c = peek_char(f);
    return c == EOF || is_line_end(c);
}

int velt_seekeof(velt_file *f) {
    if (!readable(f)) return 1;
    while (is_blank(peek_char(f))) next_char(f);
    return peek_char(f) == EOF;
}

int velt_seekeoln(velt_file *f) {
    if (!readable(f)) return 1;
    while (peek_char(f) == ' ' || peek_char(f) == '\t') next_char(f);
    int c = peek_char(f);
    return c == EOF || is_line_end(c);
}
