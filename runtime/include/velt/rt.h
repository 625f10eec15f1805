/* The run-time library of translated programs: declarations, usable from C
 * and C++. Translated code includes veltmac.h, which adds the type names and
 * macros of the dialect on top of these. */
#ifndef VELT_RT_H
#define VELT_RT_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- files ---- */

enum velt_file_mode { VELT_FM_CLOSED = 0, VELT_FM_INPUT, VELT_FM_OUTPUT, VELT_FM_INOUT };
enum velt_file_kind { VELT_FK_TEXT = 0, VELT_FK_BINARY };

#define VELT_FILE_MAGIC 0x56465246u /* set by VELT_FILE_OF: the record size is declared */
#define VELT_NAME_MAX 260

typedef struct velt_file velt_file;
struct velt_file {
    unsigned magic;            /* VELT_FILE_MAGIC when declared_recsize is valid */
    unsigned declared_recsize; /* sizeof the element of a file of T */
    int mode;                  /* enum velt_file_mode */
    int kind;                  /* enum velt_file_kind */
    unsigned recsize;          /* record size of an open binary file */
    int assigned;              /* assign() was called */
    int pending;               /* an I/O error kept for ioresult (0 none) */
    FILE *fp;                  /* the stream, NULL for a hooked or closed file */
    int lookahead;             /* text input: one character read ahead, -1 none */
    int at_eof;                /* text input: the stream has ended */
    /* Hooks of a unit that owns the file (Crt's screen, the printer). */
    long (*write_hook)(velt_file *f, const char *buf, long n);
    long (*read_hook)(velt_file *f, char *buf, long n);
    void (*close_hook)(velt_file *f);
    /* Called by reset, rewrite and append instead of opening a stream:
     * mode is VELT_FM_INPUT or VELT_FM_OUTPUT; returns 0 or an I/O error. */
    int (*open_hook)(velt_file *f, int mode);
    void *user;
    char name[VELT_NAME_MAX];  /* the name given to assign, as written */
};

#define VELT_FILE_OF(T) { VELT_FILE_MAGIC, (unsigned)sizeof(T), 0, 0, 0, 0, 0, NULL, -1, 0, NULL, NULL, NULL, NULL, NULL, "" }

extern velt_file input, output;
/* The file for a C stream: input for stdin, output for stdout, else one of its own. */
velt_file *velt_stdio_file(FILE *fp);

void velt_assign(velt_file *f, const char *name);
void velt_reset(velt_file *f, long recsize);   /* recsize 0: none given */
void velt_rewrite(velt_file *f, long recsize);
void velt_append(velt_file *f);
void velt_close(velt_file *f);
int velt_eof(velt_file *f);
int velt_eoln(velt_file *f);
int velt_seekeof(velt_file *f);
int velt_seekeoln(velt_file *f);
void velt_erase(velt_file *f);
void velt_rename(velt_file *f, const char *newname);
void velt_truncate(velt_file *f);
void velt_flush(velt_file *f);
void velt_seek(velt_file *f, long n);
int32_t velt_filepos(velt_file *f);
int32_t velt_filesize(velt_file *f);
void velt_blockread(velt_file *f, void *buf, long count, void *result, int result_size);
void velt_blockwrite(velt_file *f, const void *buf, long count, void *result, int result_size);
void velt_settextbuf(velt_file *f, void *buf, long size);
int velt_ioresult(void);
extern int velt_io_check; /* 1 on, 0 {$I-}, -1 not known: kept until the next call */

/* Formatted text output and input (the formatter's letters are in
 * runtime/README.md). */
void velt_write(velt_file *f, const char *fmt, ...);
void velt_read(velt_file *f, const char *fmt, ...);
void velt_printf(const char *fmt, ...);
void velt_fprintf(velt_file *f, const char *fmt, ...);
void velt_fscanv(velt_file *f, const char *fmt, ...);
void velt_scanf(const char *fmt, ...);
void velt_iprintf(void (*put)(), const char *fmt, ...);
void velt_fiscanf(char (*get)(), const char *fmt, ...);
char *velt_scat(const char *fmt, ...);
void velt_sbld(char *t, size_t size, const char *fmt, ...);

/* ---- strings ---- */
char *velt_temp(void);                  /* a ring buffer of 256 bytes */
char *velt_sret(const char *s);
char *velt_ctos(int c);
char velt_first(const char *s);
int velt_cpos(int c, const char *s);
int velt_spos(const char *p, const char *s);
int16_t velt_length(const char *s);
char *velt_copy(const char *s, long index, long count);
char *velt_concat(int n, ...);
void velt_delete(char *s, long index, long count);
void velt_insert(const char *src, char *s, size_t size, long index);
char *velt_strcpy(char *d, size_t size, const char *s);
void velt_setlen(char *s, size_t size, long n);
char velt_upcase(int c);
/* Val into *v of vsize bytes, cls 0 signed integer, 1 unsigned, 2 real;
 * the error position into *code of csize bytes. */
void velt_val(const char *s, void *v, int cls, size_t vsize, void *code, size_t csize);

/* ---- sets ---- */
typedef struct { unsigned char bits[32]; } setrec;
setrec velt_setof(int element, ...);
int velt_inset(long x, setrec s);
setrec velt_setunion(setrec a, setrec b);
setrec velt_setdiff(setrec a, setrec b);
setrec velt_setinter(setrec a, setrec b);
int velt_seteq(setrec a, setrec b);
int velt_setle(setrec a, setrec b);
#define VELT_SET_RANGE (-2147483647 - 1 + 1)
#define VELT_SET_END (-2147483647 - 1)

/* ---- arithmetic ---- */
int32_t velt_round(double x);
int32_t velt_trunc(double x);
double velt_int(double x);
double velt_frac(double x);
int velt_random_int(long range);
double velt_random_real(void);
double velt_sqrt(double x);
double velt_ln(double x);
void velt_randomize(void);
extern int32_t randseed;

/* ---- memory and machine ---- */
unsigned char *velt_membase(void);
extern unsigned char velt_memory[]; /* the emulated memory, 1 MiB and 64 KiB */
void *velt_MK_FP(unsigned seg, unsigned ofs);
int velt_peekb(unsigned seg, unsigned ofs);
int velt_peek(unsigned seg, unsigned ofs);
void velt_pokeb(unsigned seg, unsigned ofs, int v);
void velt_poke(unsigned seg, unsigned ofs, int v);
int velt_inportb(unsigned port);
int velt_inport(unsigned port);
void velt_outportb(unsigned port, int v);
void velt_outport(unsigned port, int v);
void *velt_new(size_t size);
void velt_dispose(void *p);
void *velt_getmem(long size);
void velt_freemem(void *p, long size);
int32_t velt_memavail(void);
int32_t velt_maxavail(void);
void velt_mark(void **p);
void velt_release(void **p);
uint16_t velt_seg(const void *p);
uint16_t velt_ofs(const void *p);
uint16_t velt_cseg(void);
uint16_t velt_dseg(void);
uint16_t velt_sseg(void);
uint16_t velt_sptr(void);
extern uint16_t prefixseg, seg0040, sega000, segb000, segb800;

/* ---- the program ---- */
int16_t velt_paramcount(void);
char *velt_paramstr(long n);
void velt_halt(long code);
void velt_runerror(int code);
void velt_chdir(const char *dir);
void velt_mkdir(const char *dir);
void velt_rmdir(const char *dir);
void velt_getdir(int drive, char *s, size_t size);
extern int16_t exitcode;
extern void *exitproc;
extern void *erroraddr;
extern uint8_t filemode;

/* The translated main program, called by the library's main. */
int velt_program_main(int argc, char *argv[]);

#ifdef __cplusplus
}
#endif

#endif
