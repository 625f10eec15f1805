/* The formatter of WRITE, STR, scat and sbld, with the dialect's field
 * semantics, and the calls built on it. */
#include <math.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "lib.h"

void velt_buf_init(velt_buf *b) {
    b->data = b->small;
    b->len = 0;
    b->cap = sizeof b->small;
    b->data[0] = '\0';
}

void velt_buf_add(velt_buf *b, const char *s, size_t n) {
    if (b->len + n + 1 > b->cap) {
        size_t cap = (b->len + n + 1) * 2;
        char *data = malloc(cap);
        if (!data) velt_runerror(203);
        memcpy(data, b->data, b->len);
        if (b->data != b->small) free(b->data);
        b->data = data;
        b->cap = cap;
    }
    memcpy(b->data + b->len, s, n);
    b->len += n;
    b->data[b->len] = '\0';
}

void velt_buf_free(velt_buf *b) {
    if (b->data != b->small) free(b->data);
    velt_buf_init(b);
}

static void add_field(velt_buf *b, const char *text, size_t n, long width) {
    static const char blanks[] = "                                ";
    while (width > (long)n) {
        size_t k = (size_t)(width - (long)n);
        if (k > sizeof blanks - 1) k = sizeof blanks - 1;
        velt_buf_add(b, blanks, k);
        width -= (long)k;
    }
    velt_buf_add(b, text, n);
}

/* A real without precision: blank or minus, one digit, the decimals, E,
 * the exponent's sign and two digits; 10 decimals without a width, else as
 * many as the width leaves (at least 1). */
static int format_scientific(char *out, size_t size, double x, long width) {
    if (isnan(x)) return snprintf(out, size, "Nan");
    if (isinf(x)) return snprintf(out, size, x < 0 ? "-Inf" : "+Inf");
    long decimals = width > 0 ? width - 7 : 10;
    if (decimals < 1) decimals = 1;
    if (decimals > 10) decimals = 10;
    return snprintf(out, size, "%c%.*E", signbit(x) && x != 0 ? '-' : ' ', (int)decimals, fabs(x));
}

/* Fixed point with precision decimals, halves rounded away from zero: the
 * value is written with three more decimals than asked and that text is
 * rounded, so 2.5 gives 3 and 0.125 gives 0.13, as the dialect's 11-digit
 * reals do. */
static int format_fixed(char *out, size_t size, double x, long precision) {
    if (precision > 40) precision = 40;
    if (isnan(x) || isinf(x) || fabs(x) >= 1e40) return format_scientific(out, size, x, 0);
    char wide[128];
    int n = snprintf(wide, sizeof wide, "%.*f", (int)precision + 3, fabs(x));
    int keep = n - 3 - (precision == 0 ? 1 : 0); /* digits kept, with the point */
    int round_up = wide[n - 3] >= '5';
    wide[keep] = '\0';
    if (round_up) {
        int i = keep - 1;
        for (; i >= 0; i--) {
            if (wide[i] == '.') continue;
            if (wide[i] == '9') wide[i] = '0';
            else {
                wide[i]++;
                break;
            }
        }
        if (i < 0) {
            memmove(wide + 1, wide, (size_t)keep + 1);
            wide[0] = '1';
        }
    }
    int zero = 1;
    for (const char *p = wide; *p; p++)
        if (*p >= '1' && *p <= '9') zero = 0;
    return snprintf(out, size, "%s%s", signbit(x) && !zero ? "-" : "", wide);
}

/* Reads a width or precision: digits, or * for an int argument. */
static long read_count(const char **p, va_list *ap) {
    if (**p == '*') {
        (*p)++;
        int v = va_arg(*ap, int);
        return v < 0 ? 0 : v > 32767 ? 32767 : v; /* a width is an integer */
    }
    long v = 0;
    while (**p >= '0' && **p <= '9') {
        if (v < 32767) v = v * 10 + (**p - '0');
        (*p)++;
    }
    return v > 32767 ? 32767 : v;
}

void velt_vformat(velt_buf *b, const char *fmt, va_list *ap) {
    char text[128];
    for (const char *p = fmt; *p; p++) {
        if (*p != '%') {
            const char *q = p;
            while (q[1] && q[1] != '%') q++;
            velt_buf_add(b, p, (size_t)(q - p + 1));
            p = q;
            continue;
        }
        p++;
        if (*p == '%') {
            velt_buf_add(b, "%", 1);
            continue;
        }
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') p++;
        long width = read_count(&p, ap);
        long precision = -1;
        if (*p == '.') {
            p++;
            precision = read_count(&p, ap);
        }
        int is_long = 0;
        while (*p == 'l' || *p == 'h') is_long |= *p++ == 'l';
        int n;
        switch (*p) {
        case 'd':
        case 'i':
        case 'u':
            n = is_long ? snprintf(text, sizeof text, "%ld", (long)(int32_t)va_arg(*ap, long))
                        : snprintf(text, sizeof text, "%d", va_arg(*ap, int));
            add_field(b, text, (size_t)n, width);
            break;
        case 'D':
            n = snprintf(text, sizeof text, "%ld", (long)(int32_t)va_arg(*ap, long));
            add_field(b, text, (size_t)n, width);
            break;
        case 'f':
        case 'e':
        case 'g': {
            double x = va_arg(*ap, double);
            n = precision >= 0 ? format_fixed(text, sizeof text, x, precision)
                               : format_scientific(text, sizeof text, x, width);
            add_field(b, text, (size_t)n, width);
            break;
        }
        case 's': {
            const char *s = va_arg(*ap, const char *);
            if (!s) s = "";
            add_field(b, s, strlen(s), width);
            break;
        }
        case 'c':
            text[0] = (char)va_arg(*ap, int);
            add_field(b, text, 1, width);
            break;
        case 'b':
        {
            const char *t = va_arg(*ap, int) ? "TRUE" : "FALSE";
            add_field(b, t, strlen(t), width);
            break;
        }
        case '?':
            (void)va_arg(*ap, int);
            (void)va_arg(*ap, void *);
            break;
        case '\0':
            return;
        default:
            velt_buf_add(b, p, 1);
            break;
        }
    }
}

/* The text of fmt and the arguments that follow it, in a fresh buffer b. */
#define FORMAT_ARGUMENTS(b, fmt)          \
    velt_buf b;                          \
    velt_buf_init(&b);                   \
    do {                                 \
        va_list ap;                      \
        va_start(ap, fmt);               \
        velt_vformat(&b, fmt, &ap);      \
        va_end(ap);                      \
    } while (0)

char *velt_scat(const char *fmt, ...) {
    FORMAT_ARGUMENTS(b, fmt);
    char *t = velt_sret(b.data);
    velt_buf_free(&b);
    return t;
}

/* The text is built apart first, since t may be among the arguments. */
void velt_sbld(char *t, size_t size, const char *fmt, ...) {
    FORMAT_ARGUMENTS(b, fmt);
    velt_copy_bounded(t, size, b.data);
    velt_buf_free(&b);
}

void velt_iprintf(void (*put)(), const char *fmt, ...) {
    FORMAT_ARGUMENTS(b, fmt);
    void (*put_char)(char) = (void (*)(char))put;
    for (size_t i = 0; i < b.len; i++) put_char(b.data[i]);
    velt_buf_free(&b);
}
