/* The heap: New, Dispose, GetMem, FreeMem, Mark, Release, MemAvail. Each
 * block the library hands out is remembered (address, size, the order in
 * which it came), so Release can give back every block since a Mark and
 * MemAvail can count what is held. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "lib.h"

#define HEAP_SIZE 655360L /* what MemAvail reports when nothing is held */
#define GONE ((void *)&table)   /* a removed entry of the table */

typedef struct {
    void *p;
    size_t size;
    uintptr_t order;
} block;

static block *table;      /* open addressing, a power of two long */
static size_t slots, filled; /* filled counts removed entries too */
static uintptr_t next_order = 1;
static long held;

static size_t slot_of(const void *p) { return (size_t)(((uintptr_t)p >> 4) * 0x9E3779B97F4A7C15ull) & (slots - 1); }

static void put(void *p, size_t size, uintptr_t order) {
    size_t i = slot_of(p);
    while (table[i].p && table[i].p != GONE) i = (i + 1) & (slots - 1);
    if (!table[i].p) filled++;
    table[i] = (block){p, size, order};
}

static void grow(void) {
    block *old = table;
    size_t old_slots = slots;
    slots = slots ? slots * 2 : 64;
    table = calloc(slots, sizeof *table);
    if (!table) velt_runerror(203);
    filled = 0;
    for (size_t i = 0; i < old_slots; i++)
        if (old[i].p && old[i].p != GONE) put(old[i].p, old[i].size, old[i].order);
    free(old);
}

static void remember(void *p, size_t size) {
    if ((filled + 1) * 2 > slots) grow();
    put(p, size, next_order++);
    held += (long)size;
}

/* Forgets p; false when the library did not hand it out. */
static int forget(void *p) {
    if (!slots) return 0;
    for (size_t i = slot_of(p); table[i].p; i = (i + 1) & (slots - 1)) {
        if (table[i].p == p) {
            held -= (long)table[i].size;
            table[i].p = GONE;
            return 1;
        }
    }
    return 0;
}

void *velt_new(size_t size) {
    void *p = malloc(size ? size : 1);
    if (!p) velt_runerror(203);
    remember(p, size);
    return p;
}

/* Dispose of nil is the dialect's invalid pointer operation; a block that
 * the default translation's malloc made is freed all the same. */
void velt_dispose(void *p) {
    if (!p) velt_runerror(204);
    forget(p);
    free(p);
}

void *velt_getmem(long size) {
    if (size < 0) velt_runerror(204);
    return velt_new((size_t)size);
}

void velt_freemem(void *p, long size) {
    (void)size;
    velt_dispose(p);
}

int32_t velt_memavail(void) { return (int32_t)(HEAP_SIZE - held > 0 ? HEAP_SIZE - held : 0); }

int32_t velt_maxavail(void) { return velt_memavail(); }

/* Mark stores the place in the order of blocks; Release gives back every
 * block handed out since. */
void velt_mark(void **p) { *p = (void *)next_order; }

void velt_release(void **p) {
    uintptr_t since = (uintptr_t)*p;
    for (size_t i = 0; i < slots; i++)
        if (table[i].p && table[i].p != GONE && table[i].order >= since) {
            free(table[i].p);
            held -= (long)table[i].size;
            table[i].p = GONE;
        }
}
