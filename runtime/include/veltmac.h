/* veltmac.h: the support header of C translated by velt from the PC dialect
 * of Pascal. It declares the run-time library (velt/rt.h), and for
 * translated C defines the dialect's type names and the support names and
 * macros listed in runtime/README.md ("What translated code calls"). */
#ifndef VELTMAC_H
#define VELTMAC_H

#include <math.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velt/internal.h"

#if !defined(__cplusplus) && !defined(VELT_LIBRARY_BUILD)

/* ---- types, in the spellings a source uses ---- */
#define VELT_TYPE_SPELLINGS(c, l, C, U) typedef c l; typedef c C; typedef c U;
VELT_TYPE_SPELLINGS(int16_t, integer, Integer, INTEGER)
VELT_TYPE_SPELLINGS(uint16_t, word, Word, WORD)
VELT_TYPE_SPELLINGS(uint8_t, byte, Byte, BYTE)
VELT_TYPE_SPELLINGS(int8_t, shortint, Shortint, SHORTINT)
typedef int8_t ShortInt;
VELT_TYPE_SPELLINGS(int32_t, longint, Longint, LONGINT)
typedef int32_t LongInt;
VELT_TYPE_SPELLINGS(double, real, Real, REAL)
VELT_TYPE_SPELLINGS(double, extended, Extended, EXTENDED)
VELT_TYPE_SPELLINGS(double, comp, Comp, COMP)
VELT_TYPE_SPELLINGS(float, single, Single, SINGLE)
typedef double Double;
typedef double DOUBLE;
VELT_TYPE_SPELLINGS(uint8_t, boolean, Boolean, BOOLEAN)
VELT_TYPE_SPELLINGS(uint8_t, bytebool, Bytebool, BYTEBOOL)
typedef uint8_t ByteBool;
VELT_TYPE_SPELLINGS(uint16_t, wordbool, Wordbool, WORDBOOL)
typedef uint16_t WordBool;
VELT_TYPE_SPELLINGS(int32_t, longbool, Longbool, LONGBOOL)
typedef int32_t LongBool;
typedef char Char;
typedef char CHAR;
VELT_TYPE_SPELLINGS(void *, pointer, Pointer, POINTER)
typedef char *strptr;
#define STRSIZ 256
VELT_TYPE_SPELLINGS(char, openstring[STRSIZ], Openstring[STRSIZ], OPENSTRING[STRSIZ])
typedef char OpenString[STRSIZ];
VELT_TYPE_SPELLINGS(velt_file, text, Text, TEXT)
typedef velt_file file;
typedef velt_file File;
#undef VELT_TYPE_SPELLINGS

/* ---- constants ---- */
#define nil ((void *)0)
#define maxint 32767
#define maxlongint 2147483647L
#define pi 3.14159265358979323846
#define __ VELT_SET_RANGE
#define _E VELT_SET_END

/* ---- helpers of the macros below ---- */
/* Size in bytes of the string (or other object) x: a char array gives its
 * size, a char * (a string parameter) the size of a STRING. */
#define VELT_CAP(x) _Generic(&(x), char **: (size_t)STRSIZ, default: sizeof(x))
/* Address of the l-value x as a read target; a char * gives the string. */
#define VELT_ADDR(x) velt_target((void *)&(x), _Generic(&(x), char **: 1, default: 0))
static inline void *velt_target(void *address, int is_string_pointer) {
    void *string;
    if (!is_string_pointer) return address;
    memcpy(&string, address, sizeof string);
    return string;
}
#define VELT_REF(x) (int)VELT_CAP(x), VELT_ADDR(x)
#define VELT_SECOND(a, b, ...) b
#define VELT_THIRD(a, b, c, ...) c
/* The first argument, or dflt when there is none. */
#define VELT_ARG_OR(dflt, ...) VELT_SECOND(velt_unused __VA_OPT__(,) __VA_ARGS__, dflt)
/* A string argument: a character becomes a one-character string. */
#define VELT_STRARG(x) _Generic((x), char *: velt_str_id, const char *: velt_cstr_id, default: velt_ctos)(x)
static inline char *velt_str_id(char *s) { return s; }
static inline char *velt_cstr_id(const char *s) { return (char *)s; }
#define VELT_NARGS(...) VELT_NARGS_(__VA_ARGS__, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define VELT_NARGS_(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, n, ...) n
#define VELT_CAT(a, b) VELT_CAT_(a, b)
#define VELT_CAT_(a, b) a##b
#define VELT_MAP(f, ...) VELT_CAT(VELT_MAP_, VELT_NARGS(__VA_ARGS__))(f, __VA_ARGS__)
#define VELT_MAP_1(f, x) f(x)
#define VELT_MAP_2(f, x, ...) f(x), VELT_MAP_1(f, __VA_ARGS__)
#define VELT_MAP_3(f, x, ...) f(x), VELT_MAP_2(f, __VA_ARGS__)
#define VELT_MAP_4(f, x, ...) f(x), VELT_MAP_3(f, __VA_ARGS__)
#define VELT_MAP_5(f, x, ...) f(x), VELT_MAP_4(f, __VA_ARGS__)
#define VELT_MAP_6(f, x, ...) f(x), VELT_MAP_5(f, __VA_ARGS__)
#define VELT_MAP_7(f, x, ...) f(x), VELT_MAP_6(f, __VA_ARGS__)
#define VELT_MAP_8(f, x, ...) f(x), VELT_MAP_7(f, __VA_ARGS__)
#define VELT_MAP_9(f, x, ...) f(x), VELT_MAP_8(f, __VA_ARGS__)
#define VELT_MAP_10(f, x, ...) f(x), VELT_MAP_9(f, __VA_ARGS__)
#define VELT_MAP_11(f, x, ...) f(x), VELT_MAP_10(f, __VA_ARGS__)
#define VELT_MAP_12(f, x, ...) f(x), VELT_MAP_11(f, __VA_ARGS__)
#define VELT_MAP_13(f, x, ...) f(x), VELT_MAP_12(f, __VA_ARGS__)
#define VELT_MAP_14(f, x, ...) f(x), VELT_MAP_13(f, __VA_ARGS__)
#define VELT_MAP_15(f, x, ...) f(x), VELT_MAP_14(f, __VA_ARGS__)
#define VELT_MAP_16(f, x, ...) f(x), VELT_MAP_15(f, __VA_ARGS__)
/* Class of a numeric object for val: 0 signed, 1 unsigned, 2 real. */
#define VELT_NUM_CLASS(p) _Generic((p), unsigned char *: 1, unsigned short *: 1, unsigned *: 1, \
    unsigned long *: 1, unsigned long long *: 1, float *: 2, double *: 2, long double *: 2, default: 0)

/* The I/O check switch: -C writes #define VELT_IOCHECK 0 or 1 at {$I-}/{$I+}. */
#ifndef VELT_IOCHECK
#define VELT_IOCHECK (-1)
#endif
#define VELT_IO(call) (velt_io_check = (VELT_IOCHECK), call)

/* ---- the support names and the routines of the system unit ----
 * Function-like macros over the library's velt_ functions, so that a
 * program's own variable of the same name (length, first, copy ...) is
 * left alone. */
#define setof(...) velt_setof(__VA_ARGS__)
#define inset(x, s) velt_inset((x), (s))
#define cpos(c, s) velt_cpos((c), (s))
#define spos(p, s) velt_spos((p), (s))
#define ctos(c) velt_ctos(c)
#define first(s) velt_first(s)
#define scat(...) velt_scat(__VA_ARGS__)
#define iprintf(put, ...) velt_iprintf((void (*)())(put), __VA_ARGS__)
#define length(s) velt_length(s)
#define copy(s, index, count) velt_copy((s), (index), (count))
#define pas_delete(s, index, count) velt_delete((s), (index), (count))
#define upcase(c) velt_upcase(c)
#define pas_round(x) velt_round(x)
#define pas_trunc(x) velt_trunc(x)
#define pas_int(x) velt_int(x)
#define frac(x) velt_frac(x)
/* Sqrt and Ln (C's log) with the dialect's error 207 outside their domain. */
#undef sqrt
#undef log
#define sqrt(x) velt_sqrt(x)
#define log(x) velt_ln(x)
#define randomize() velt_randomize()
/* An address constant when s and o are constants (ABSOLUTE at file level). */
#define MK_FP(s, o) ((void *)(velt_memory + ((((unsigned long)(s)) & 0xFFFF) << 4) + (((unsigned long)(o)) & 0xFFFF)))
#define peekb(s, o) velt_peekb((s), (o))
#define peek(s, o) velt_peek((s), (o))
#define pokeb(s, o, v) velt_pokeb((s), (o), (v))
#define poke(s, o, v) velt_poke((s), (o), (v))
#define inportb(p) velt_inportb(p)
#define inport(p) velt_inport(p)
#define outportb(p, v) velt_outportb((p), (v))
#define outport(p, v) velt_outport((p), (v))
#define memavail() velt_memavail()
#define maxavail() velt_maxavail()
#define cseg() velt_cseg()
#define dseg() velt_dseg()
#define sseg() velt_sseg()
#define sptr() velt_sptr()
#define paramcount() velt_paramcount()
#define paramstr(n) velt_paramstr(n)

/* ---- the program ---- */
#define main velt_program_main
#undef exit
#define exit(code) velt_halt(code)
#define runerror(...) velt_runerror(VELT_ARG_OR(0, __VA_ARGS__))

/* ---- output and input ---- */
#undef printf
#undef fprintf
#undef scanf
#define printf(...) VELT_IO(velt_printf(__VA_ARGS__))
/* A text file argument: a velt_file, or a C stream (stdin as in fscanv(stdin,
 * ...), stdout, stderr), which gets the library's file for it. */
#define VELT_TEXTFILE(f) _Generic(&(f), FILE **: velt_stream_file((void *)&(f)), default: &(f))
static inline velt_file *velt_stream_file(void *address) {
    FILE *stream;
    memcpy(&stream, address, sizeof stream);
    return velt_stdio_file(stream);
}
#define fprintf(f, ...) VELT_IO(velt_fprintf(VELT_TEXTFILE(f), __VA_ARGS__))
#define fscanv(f, fmt, ...) \
    VELT_IO(velt_fscanv(VELT_TEXTFILE(f), fmt __VA_OPT__(, VELT_MAP(VELT_READ_TARGET, __VA_ARGS__))))
#define fiscanf(get, fmt, ...) velt_fiscanf((char (*)())(get), fmt __VA_OPT__(, VELT_MAP(VELT_READ_TARGET, __VA_ARGS__)))
/* A target of the default READ, an address or a string: the capacity of a
 * string (a char * gets the size of a STRING), the size of what the
 * address points to, the address. */
#define VELT_READ_TARGET(x) \
    (int)(__builtin_types_compatible_p(__typeof__(x), char *) ? STRSIZ : sizeof(x)), (int)sizeof(*(x)), (void *)(x)
#define scanf(...) VELT_IO(velt_scanf(__VA_ARGS__))
#define velt_write(...) VELT_IO(velt_write(__VA_ARGS__))
#define velt_read(...) VELT_IO(velt_read(__VA_ARGS__))

/* ---- strings ---- */
#undef strcpy
#define strcpy(d, s) velt_strcpy((d), VELT_CAP(d), (s))
#define sbld(t, ...) velt_sbld((t), VELT_CAP(t), __VA_ARGS__)
#define concat(...) velt_concat(VELT_NARGS(__VA_ARGS__), VELT_MAP(VELT_STRARG, __VA_ARGS__))
#define insert(src, s, index) velt_insert(VELT_STRARG(src), (s), VELT_CAP(s), (index))
#define val(s, v, code) velt_val((s), (void *)(v), VELT_NUM_CLASS(v), sizeof(*(v)), (void *)(code), sizeof(*(code)))
#define getdir(drive, s) velt_getdir((drive), (s), VELT_CAP(s))
#define VELT_LENGTH_BYTE(s) ((int)strlen(s))
#define VELT_SET_LENGTH(s, n) velt_setlen((s), VELT_CAP(s), (n))
#define chr(x) ((char)(x))

/* ---- ordinals and arithmetic ---- */
#define ord(x) _Generic((x), char: (int)(unsigned char)(x), default: (x))
#define succ(x) ((x) + 1)
#define pred(x) ((x) - 1)
#define odd(x) (((x) & 1) != 0)
#define hi(x) ((int)(((unsigned)(x) >> 8) & 0xFF))
#define lo(x) ((int)((unsigned)(x) & 0xFF))
#define swap(x) ((int)((((unsigned)(x) & 0xFF) << 8) | (((unsigned)(x) >> 8) & 0xFF)))
#define sqr(x) __extension__({ __typeof__(x) velt_v_ = (x); velt_v_ * velt_v_; })
#define pas_abs(x) __extension__({ __typeof__(x) velt_v_ = (x); velt_v_ < 0 ? -velt_v_ : velt_v_; })
#define inc(...) VELT_THIRD(__VA_ARGS__, VELT_INC2, VELT_INC1, velt_unused)(__VA_ARGS__)
#define dec(...) VELT_THIRD(__VA_ARGS__, VELT_DEC2, VELT_DEC1, velt_unused)(__VA_ARGS__)
#define VELT_INC1(p) ((void)(*(p) += 1))
#define VELT_INC2(p, n) ((void)(*(p) += (n)))
#define VELT_DEC1(p) ((void)(*(p) -= 1))
#define VELT_DEC2(p, n) ((void)(*(p) -= (n)))
#define pas_random(...) VELT_THIRD(velt_unused __VA_OPT__(,) __VA_ARGS__, velt_random_int, velt_random_real)(__VA_ARGS__)
#define pas_break() break
#define pas_continue() continue

/* ---- memory ---- */
#define addr(p) ((void *)(p))
#define seg(p) velt_seg(p)
#define ofs(p) velt_ofs(p)
#define assigned(p) ((p) != NULL)
#define getmem(pp, size) ((void)(*(pp) = velt_getmem(size)))
#define freemem(pp, size) velt_freemem(*(pp), (size))
#define dispose(pp) velt_dispose(*(pp))
#define mark(pp) velt_mark((void **)(void *)(pp))
#define release(pp) velt_release((void **)(void *)(pp))
#define fillchar(buf, count, value) ((void)memset((buf), (int)(value), (size_t)(count)))
#define move(src, dst, count) ((void)memmove((dst), (src), (size_t)(count)))
#define VELT_COPY(dst, src) ((void)memcpy(&(dst), &(src), sizeof(dst)))

/* ---- files ---- */
#define assign(f, name) VELT_IO(velt_assign((f), (name)))
#define reset(...) VELT_IO(velt_reset(VELT_THIRD(__VA_ARGS__, VELT_FILE_AND_SIZE, VELT_FILE_ONLY, velt_unused)(__VA_ARGS__)))
#define rewrite(...) VELT_IO(velt_rewrite(VELT_THIRD(__VA_ARGS__, VELT_FILE_AND_SIZE, VELT_FILE_ONLY, velt_unused)(__VA_ARGS__)))
#define VELT_FILE_ONLY(f) (f), 0
#define VELT_FILE_AND_SIZE(f, n) (f), (long)(n)
#define append(f) VELT_IO(velt_append(f))
#define pas_close(f) VELT_IO(velt_close(f))
#define eof(...) VELT_IO(velt_eof(VELT_ARG_OR(&input, __VA_ARGS__)))
#define eoln(...) VELT_IO(velt_eoln(VELT_ARG_OR(&input, __VA_ARGS__)))
#define seekeof(...) VELT_IO(velt_seekeof(VELT_ARG_OR(&input, __VA_ARGS__)))
#define seekeoln(...) VELT_IO(velt_seekeoln(VELT_ARG_OR(&input, __VA_ARGS__)))
#define erase(f) VELT_IO(velt_erase(f))
#define pas_rename(f, name) VELT_IO(velt_rename((f), (name)))
#define pas_truncate(f) VELT_IO(velt_truncate(f))
#define flush(f) VELT_IO(velt_flush(f))
#define seek(f, n) VELT_IO(velt_seek((f), (long)(n)))
#define filepos(f) VELT_IO(velt_filepos(f))
#define filesize(f) VELT_IO(velt_filesize(f))
#define VELT_RESULT_REF(...) VELT_THIRD(velt_unused __VA_OPT__(,) __VA_ARGS__, VELT_RESULT_REF1, VELT_RESULT_REF0)(__VA_ARGS__)
#define VELT_RESULT_REF0() (void *)0, 0
#define VELT_RESULT_REF1(p) (void *)(p), (int)sizeof(*(p))
#define blockread(f, buf, count, ...) VELT_IO(velt_blockread((f), (buf), (long)(count), VELT_RESULT_REF(__VA_ARGS__)))
#define blockwrite(f, buf, count, ...) VELT_IO(velt_blockwrite((f), (buf), (long)(count), VELT_RESULT_REF(__VA_ARGS__)))
#define settextbuf(f, buf, ...) velt_settextbuf((f), (buf), (long)VELT_ARG_OR(0, __VA_ARGS__))
#define ioresult() velt_ioresult()
#define pas_chdir(d) VELT_IO(velt_chdir(d))
#define pas_mkdir(d) VELT_IO(velt_mkdir(d))
#define pas_rmdir(d) VELT_IO(velt_rmdir(d))

#endif /* translated C */

#endif
