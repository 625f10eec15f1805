/* Strings of the dialect held as C strings: the temporary ring, Pos, Copy,
 * Concat, Delete, Insert, assignment within a capacity, Val. */
#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "lib.h"

#define RING_SIZE 64

/* A string of the ring: valid until RING_SIZE more have been handed out. */
char *velt_temp(void) {
    static char ring[RING_SIZE][VELT_TEMP_SIZE];
    static unsigned next;
    char *t = ring[next++ % RING_SIZE];
    t[0] = '\0';
    return t;
}

void velt_copy_bounded(char *d, size_t size, const char *s) {
    if (size == 0) return;
    size_t n = strlen(s);
    if (n > size - 1) n = size - 1;
    memmove(d, s, n);
    d[n] = '\0';
}

char *velt_sret(const char *s) {
    char *t = velt_temp();
    velt_copy_bounded(t, VELT_TEMP_SIZE, s);
    return t;
}

char *velt_ctos(int c) {
    char *t = velt_temp();
    t[0] = (char)c;
    t[1] = '\0';
    return t;
}

char velt_first(const char *s) { return s[0]; }

int velt_cpos(int c, const char *s) {
    const char *p = strchr(s, (char)c);
    return p && (char)c != '\0' ? (int)(p - s) + 1 : 0;
}

int velt_spos(const char *p, const char *s) {
    if (*p == '\0') return 0;
    const char *q = strstr(s, p);
    return q ? (int)(q - s) + 1 : 0;
}

int16_t velt_length(const char *s) {
    size_t n = strlen(s);
    return (int16_t)(n > 255 ? 255 : n);
}

/* Copy(s, index, count): index below 1 counts as 1; beyond the end, or a
 * count of 0 or less, gives the empty string. */
char *velt_copy(const char *s, long index, long count) {
    char *t = velt_temp();
    long len = (long)strlen(s);
    if (index < 1) index = 1;
    if (index > len || count <= 0) return t;
    if (count > len - index + 1) count = len - index + 1;
    if (count > VELT_TEMP_SIZE - 1) count = VELT_TEMP_SIZE - 1;
    memcpy(t, s + index - 1, (size_t)count);
    t[count] = '\0';
    return t;
}

char *velt_concat(int n, ...) {
    char *t = velt_temp();
    size_t len = 0;
    va_list ap;
    va_start(ap, n);
    for (int i = 0; i < n; i++) {
        const char *s = va_arg(ap, const char *);
        size_t k = strlen(s);
        if (k > VELT_TEMP_SIZE - 1 - len) k = VELT_TEMP_SIZE - 1 - len;
        memmove(t + len, s, k);
        len += k;
    }
    va_end(ap);
    t[len] = '\0';
    return t;
}

/* Delete(s, index, count): nothing for an index outside 1..length or a
 * count of 0 or less; a count past the end deletes up to the end. */
void velt_delete(char *s, long index, long count) {
    long len = (long)strlen(s);
    if (index < 1 || index > len || count <= 0) return;
    if (count > len - index + 1) count = len - index + 1;
    memmove(s + index - 1, s + index - 1 + count, (size_t)(len - index - count + 2));
}

/* Insert(src, s, index): an index below 1 inserts at the front, beyond the
 * end appends; the result is cut to the capacity of s. */
void velt_insert(const char *src, char *s, size_t size, long index) {
    char whole[2 * VELT_TEMP_SIZE + 2];
    long len = (long)strlen(s);
    if (index < 1) index = 1;
    if (index > len + 1) index = len + 1;
    size_t head = (size_t)index - 1;
    size_t n = strlen(src);
    if (n > VELT_TEMP_SIZE) n = VELT_TEMP_SIZE;
    memcpy(whole, s, head);
    memcpy(whole + head, src, n);
    velt_copy_bounded(whole + head + n, VELT_TEMP_SIZE + 1, s + head);
    velt_copy_bounded(s, size, whole);
}

char *velt_strcpy(char *d, size_t size, const char *s) {
    velt_copy_bounded(d, size, s);
    return d;
}

/* s[0] := chr(n): the string gets length n (cut to its capacity); places
 * between the old end and the new one that hold no character get blanks. */
void velt_setlen(char *s, size_t size, long n) {
    if (n < 0) n = 0;
    if (size > 0 && (size_t)n > size - 1) n = (long)size - 1;
    for (long i = 0; i < n; i++)
        if (s[i] == '\0') s[i] = ' ';
    s[n] = '\0';
}

char velt_upcase(int c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : (char)c; }

static void store_code(void *code, size_t csize, long v) {
    if (csize == 1) *(int8_t *)code = (int8_t)v;
    else if (csize == 2) *(int16_t *)code = (int16_t)v;
    else if (csize == 4) *(int32_t *)code = (int32_t)v;
    else if (csize == 8) *(int64_t *)code = (int64_t)v;
}

static void store_integer(void *v, size_t size, long long x) {
    if (size == 1) *(uint8_t *)v = (uint8_t)x;
    else if (size == 2) *(uint16_t *)v = (uint16_t)x;
    else if (size == 4) *(uint32_t *)v = (uint32_t)x;
    else if (size == 8) *(uint64_t *)v = (uint64_t)x;
}

/* The position (1-based) of the first character that does not belong to
 * an integer: leading blanks, a sign, decimal digits or $ and hex digits. */
static size_t scan_integer(const char *s, long long *out) {
    size_t i = 0;
    while (s[i] == ' ' || s[i] == '\t') i++;
    int negative = 0;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int hex = s[i] == '$';
    if (hex) i++;
    size_t digits_start = i;
    unsigned long long x = 0;
    while (hex ? isxdigit((unsigned char)s[i]) : isdigit((unsigned char)s[i])) {
        int d = isdigit((unsigned char)s[i]) ? s[i] - '0' : (tolower((unsigned char)s[i]) - 'a' + 10);
        if (x < (1ull << 40)) x = x * (hex ? 16 : 10) + (unsigned)d;
        i++;
    }
    if (i == digits_start) return i + 1;
    *out = negative ? -(long long)x : (long long)x;
    return s[i] == '\0' ? 0 : i + 1;
}

/* The position of the first character that does not belong to a real. */
static size_t scan_real(const char *s, double *out) {
    size_t i = 0;
    while (s[i] == ' ' || s[i] == '\t') i++;
    size_t start = i;
    if (s[i] == '+' || s[i] == '-') i++;
    size_t digits = i;
    while (isdigit((unsigned char)s[i])) i++;
    if (i == digits) return i + 1;
    if (s[i] == '.') {
        i++;
        size_t frac = i;
        while (isdigit((unsigned char)s[i])) i++;
        if (i == frac) return i + 1;
    }
    if (s[i] == 'e' || s[i] == 'E') {
        i++;
        if (s[i] == '+' || s[i] == '-') i++;
        size_t exp = i;
        while (isdigit((unsigned char)s[i])) i++;
        if (i == exp) return i + 1;
    }
    if (s[i] != '\0') return i + 1;
    *out = strtod(s + start, NULL);
    return 0;
}

/* Whether x fits an integer of size bytes: cls 0 signed, 1 unsigned, 3
 * either (READ, which cannot tell word from integer). */
static int fits(long long x, int cls, size_t size) {
    if (size >= 8) return 1;
    long long lo = cls == 1 ? 0 : -(1ll << (size * 8 - 1));
    long long hi = cls == 0 ? (1ll << (size * 8 - 1)) - 1 : (1ll << (size * 8)) - 1;
    return x >= lo && x <= hi;
}

/* Val(s, v, code): code 0 and v set, or code the position of the first
 * bad character and v 0. cls: 0 signed integer, 1 unsigned, 2 real, 3 an
 * integer of either sign. */
void velt_val(const char *s, void *v, int cls, size_t vsize, void *code, size_t csize) {
    size_t bad;
    if (cls == 2) {
        double x = 0;
        bad = scan_real(s, &x);
        if (bad) x = 0;
        if (vsize == sizeof(float)) *(float *)v = (float)x;
        else if (vsize == sizeof(double)) *(double *)v = x;
        else if (vsize == sizeof(long double)) *(long double *)v = x;
    } else {
        long long x = 0;
        bad = scan_integer(s, &x);
        if (!bad && !fits(x, cls, vsize)) bad = strlen(s);
        store_integer(v, vsize, bad ? 0 : x);
    }
    store_code(code, csize, (long)bad);
}
