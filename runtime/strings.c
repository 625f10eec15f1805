/* The Strings unit over the C library's string functions.  The dialect's
 * meanings: comparisons return the difference of the first differing
 * characters (unsigned), the case-insensitive ones after upper-casing
 * ASCII letters; StrScan and StrRScan find the terminating null too;
 * StrPos of an empty pattern is nil; StrNew of nil or of an empty string
 * is nil and allocates nothing; StrDispose of nil does nothing; StrPas cuts
 * at 255 characters.  A nil string reads as empty everywhere. */
#include "strings.h"

#include <stdlib.h>
#include <string.h>

#include "velt/rt.h"

static const char *text(const char *s) { return s ? s : ""; }

uint16_t pas_strlen(const char *str) { return (uint16_t)strlen(text(str)); }

char *strend(char *str) { return str ? str + strlen(str) : NULL; }

char *strmove(char *dest, const char *source, uint16_t count) {
    if (dest && source) memmove(dest, source, count);
    return dest;
}

char *strcopy(char *dest, const char *source) {
    if (dest) memmove(dest, text(source), strlen(text(source)) + 1);
    return dest;
}

char *strecopy(char *dest, const char *source) {
    if (!dest) return NULL;
    size_t n = strlen(text(source));
    memmove(dest, text(source), n + 1);
    return dest + n;
}

char *strlcopy(char *dest, const char *source, uint16_t maxlen) {
    if (!dest) return NULL;
    size_t n = strlen(text(source));
    if (n > maxlen) n = maxlen;
    memmove(dest, text(source), n);
    dest[n] = '\0';
    return dest;
}

char *strpcopy(char *dest, const char *source) { return strcopy(dest, source); }

char *pas_strcat(char *dest, const char *source) {
    if (dest) strcopy(dest + strlen(dest), source);
    return dest;
}

/* MaxLen is the length the result may reach, the terminator not counted. */
char *pas_strlcat(char *dest, const char *source, uint16_t maxlen) {
    if (!dest) return NULL;
    size_t have = strlen(dest);
    if (have < maxlen) strlcopy(dest + have, source, (uint16_t)(maxlen - have));
    return dest;
}

static int ascii_upcase(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

static int16_t compare(const char *a, const char *b, size_t maxlen, int fold) {
    const unsigned char *x = (const unsigned char *)text(a), *y = (const unsigned char *)text(b);
    for (size_t i = 0; i < maxlen; ++i) {
        int cx = fold ? ascii_upcase(x[i]) : x[i], cy = fold ? ascii_upcase(y[i]) : y[i];
        if (cx != cy || cx == 0) return (int16_t)(cx - cy);
    }
    return 0;
}

int16_t strcomp(const char *str1, const char *str2) { return compare(str1, str2, SIZE_MAX, 0); }
int16_t stricomp(const char *str1, const char *str2) { return compare(str1, str2, SIZE_MAX, 1); }
int16_t strlcomp(const char *str1, const char *str2, uint16_t maxlen) { return compare(str1, str2, maxlen, 0); }
int16_t strlicomp(const char *str1, const char *str2, uint16_t maxlen) { return compare(str1, str2, maxlen, 1); }

char *strscan(const char *str, char chr) { return str ? strchr(str, chr) : NULL; }
char *strrscan(const char *str, char chr) { return str ? strrchr(str, chr) : NULL; }

char *strpos(const char *str1, const char *str2) {
    if (!str1 || !str2 || !*str2) return NULL;
    return strstr(str1, str2);
}

char *strupper(char *str) {
    for (char *p = str; p && *p; ++p) *p = (char)ascii_upcase((unsigned char)*p);
    return str;
}

char *strlower(char *str) {
    for (char *p = str; p && *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
    return str;
}

char *strpas(const char *str) {
    char s[256];
    strlcopy(s, str, 255);
    return velt_sret(s);
}

char *strnew(const char *str) {
    if (!str || !*str) return NULL;
    size_t n = strlen(str) + 1;
    char *p = malloc(n);
    if (!p) velt_runerror(203);
    return memcpy(p, str, n);
}

void strdispose(char *str) { free(str); }
