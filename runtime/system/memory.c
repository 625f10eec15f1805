/* The emulated real-mode memory (1 MiB and the wrap-around), the BIOS tick
 * counter at 0040:006C, ports, segments and offsets. */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "lib.h"

/* A static array, so that MK_FP of constants is an address constant that
 * may initialise a variable at file level (ABSOLUTE $B800:0). */
unsigned char velt_memory[VELT_MEM_SIZE];
static struct timespec tick_origin;
static int prepared;

uint16_t prefixseg = 0x0060, seg0040 = 0x0040, sega000 = 0xA000, segb000 = 0xB000, segb800 = 0xB800;
int (*velt_port_hook)(unsigned port, int width);
int (*velt_port_out_hook)(unsigned port, unsigned value, int width);

#define TICK_COUNTER 0x46C /* 0040:006C, a longword */
#define TICKS_PER_DAY 0x1800B0u

static void prepare(void) {
    if (prepared) return;
    prepared = 1;
    clock_gettime(CLOCK_MONOTONIC, &tick_origin);
    /* The BIOS data area: colour text mode 3, 80 columns, 25 rows. */
    velt_memory[0x449] = 3;
    velt_memory[0x44A] = 80;
    velt_memory[0x484] = 24;
}

unsigned char *velt_membase(void) {
    prepare();
    return velt_memory;
}

/* 18.2 ticks a second since the library started (1193180 / 65536). The
 * counter is an aligned longword, stored at once. */
void velt_bios_ticks_update(void) {
    prepare();
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    double seconds = (double)(now.tv_sec - tick_origin.tv_sec) + (now.tv_nsec - tick_origin.tv_nsec) / 1e9;
    uint32_t ticks = (uint32_t)(seconds * 1193180.0 / 65536.0) % TICKS_PER_DAY;
    unsigned char bytes[4] = {(unsigned char)ticks, (unsigned char)(ticks >> 8), (unsigned char)(ticks >> 16),
                              (unsigned char)(ticks >> 24)};
    uint32_t word;
    memcpy(&word, bytes, sizeof word);
    __atomic_store_n((uint32_t *)(void *)(velt_memory + TICK_COUNTER), word, __ATOMIC_RELAXED);
}

/* A program can read the counter through a pointer without calling the
 * library, so a thread keeps it current (a timer signal would interrupt
 * the program's sleeps and reads). */
static void *tick_thread(void *unused) {
    (void)unused;
    struct timespec period = {0, 27462500}; /* half a tick */
    for (;;) {
        velt_bios_ticks_update();
        nanosleep(&period, NULL);
    }
    return NULL;
}

void velt_start_ticker(void) {
    static int started;
    if (started) return;
    started = 1;
    velt_bios_ticks_update();
    pthread_t thread;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attr, 64 * 1024);
    pthread_create(&thread, &attr, tick_thread, NULL);
    pthread_attr_destroy(&attr);
}

static size_t linear(unsigned seg, unsigned ofs) { return ((size_t)(seg & 0xFFFF) << 4) + (ofs & 0xFFFF); }

void *velt_MK_FP(unsigned seg, unsigned ofs) { return velt_membase() + linear(seg, ofs); }

static int in_bios_area(size_t at) { return at >= 0x400 && at < 0x500; }

int velt_peekb(unsigned seg, unsigned ofs) {
    size_t at = linear(seg, ofs);
    if (in_bios_area(at)) velt_bios_ticks_update();
    return velt_membase()[at];
}

int velt_peek(unsigned seg, unsigned ofs) {
    size_t at = linear(seg, ofs);
    if (in_bios_area(at)) velt_bios_ticks_update();
    unsigned char *m = velt_membase();
    return m[at] | m[at + 1] << 8;
}

void velt_pokeb(unsigned seg, unsigned ofs, int v) { velt_membase()[linear(seg, ofs)] = (unsigned char)v; }

void velt_poke(unsigned seg, unsigned ofs, int v) {
    unsigned char *m = velt_membase();
    size_t at = linear(seg, ofs);
    m[at] = (unsigned char)v;
    m[at + 1] = (unsigned char)((unsigned)v >> 8);
}

/* Port input: no device answers (0xFF), except the display status at 0x3DA,
 * whose retrace bits change on every read so that wait loops end. */
int velt_inportb(unsigned port) {
    static unsigned status;
    if (velt_port_hook) {
        int v = velt_port_hook(port & 0xFFFF, 1);
        if (v >= 0) return v & 0xFF;
    }
    if ((port & 0xFFFF) == 0x3DA) return (status ^= 0x09);
    return 0xFF;
}

int velt_inport(unsigned port) {
    if (velt_port_hook) {
        int v = velt_port_hook(port & 0xFFFF, 2);
        if (v >= 0) return v & 0xFFFF;
    }
    return velt_inportb(port) | 0xFF00;
}

void velt_outportb(unsigned port, int v) {
    if (velt_port_out_hook) velt_port_out_hook(port & 0xFFFF, (unsigned)v & 0xFF, 1);
}

void velt_outport(unsigned port, int v) {
    if (velt_port_out_hook) velt_port_out_hook(port & 0xFFFF, (unsigned)v & 0xFFFF, 2);
}

/* Segment and offset: real ones inside the emulated memory; elsewhere the
 * offset is the low 16 bits of the address and the segment the data
 * segment. */
uint16_t velt_seg(const void *p) {
    uintptr_t m = (uintptr_t)velt_membase(), q = (uintptr_t)p;
    if (q >= m && q < m + VELT_MEM_SIZE) return (uint16_t)((q - m) >> 4);
    return velt_dseg();
}

uint16_t velt_ofs(const void *p) {
    uintptr_t m = (uintptr_t)velt_membase(), q = (uintptr_t)p;
    if (q >= m && q < m + VELT_MEM_SIZE) return (uint16_t)((q - m) & 0xF);
    return (uint16_t)q;
}

uint16_t velt_cseg(void) { return 0x1000; }
uint16_t velt_dseg(void) { return 0x2000; }
uint16_t velt_sseg(void) { return 0x3000; }
uint16_t velt_sptr(void) { return 0xFFF0; }
