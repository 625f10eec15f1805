/* The Strings unit: null-terminated strings (PChar).  This header has the
 * name of the C library's <strings.h>, which it includes first, so that
 * code that means that one still gets it. */
#include_next <strings.h>

#ifndef VELT_STRINGS_H
#define VELT_STRINGS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#include "velt/pchar.h"

/* A nil argument reads as the empty string; a nil destination is left
 * alone (the result is then nil). */
uint16_t pas_strlen(const char *str);
char *strend(char *str);
char *strmove(char *dest, const char *source, uint16_t count);
char *strcopy(char *dest, const char *source);
char *strecopy(char *dest, const char *source);
char *strlcopy(char *dest, const char *source, uint16_t maxlen);
char *strpcopy(char *dest, const char *source);
char *pas_strcat(char *dest, const char *source);
char *pas_strlcat(char *dest, const char *source, uint16_t maxlen);
int16_t strcomp(const char *str1, const char *str2);
int16_t stricomp(const char *str1, const char *str2);
int16_t strlcomp(const char *str1, const char *str2, uint16_t maxlen);
int16_t strlicomp(const char *str1, const char *str2, uint16_t maxlen);
char *strscan(const char *str, char chr);
char *strrscan(const char *str, char chr);
char *strpos(const char *str1, const char *str2);
char *strupper(char *str);
char *strlower(char *str);
char *strpas(const char *str);
char *strnew(const char *str);
void strdispose(char *str);

#ifdef __cplusplus
}
#endif

#endif

/* In translated code (veltmac.h included before), a one-character string
 * literal arrives as a character constant: it becomes a string again; nil
 * stays nil.  Apart from the declarations, because the C library's
 * <string.h>, which veltmac.h includes, reads this header before. */
#if defined(VELT_STRARG) && !defined(VELT_STRINGS_MACROS)
#define VELT_STRINGS_MACROS
static inline char *velt_pchar_str(char *s) { return s; }
static inline char *velt_pchar_cstr(const char *s) { return (char *)s; }
static inline char *velt_pchar_nil(void *p) { return (char *)p; }
#define VELT_PCHARARG(x) \
    _Generic((x), char *: velt_pchar_str, const char *: velt_pchar_cstr, void *: velt_pchar_nil, default: velt_ctos)(x)
#define strcopy(d, s) strcopy(d, VELT_PCHARARG(s))
#define strecopy(d, s) strecopy(d, VELT_PCHARARG(s))
#define strlcopy(d, s, n) strlcopy(d, VELT_PCHARARG(s), n)
#define strpcopy(d, s) strpcopy(d, VELT_PCHARARG(s))
#define pas_strcat(d, s) pas_strcat(d, VELT_PCHARARG(s))
#define pas_strlcat(d, s, n) pas_strlcat(d, VELT_PCHARARG(s), n)
#define strcomp(a, b) strcomp(VELT_PCHARARG(a), VELT_PCHARARG(b))
#define stricomp(a, b) stricomp(VELT_PCHARARG(a), VELT_PCHARARG(b))
#define strlcomp(a, b, n) strlcomp(VELT_PCHARARG(a), VELT_PCHARARG(b), n)
#define strlicomp(a, b, n) strlicomp(VELT_PCHARARG(a), VELT_PCHARARG(b), n)
#define strpos(a, b) strpos(VELT_PCHARARG(a), VELT_PCHARARG(b))
#define strnew(s) strnew(VELT_PCHARARG(s))
#endif
