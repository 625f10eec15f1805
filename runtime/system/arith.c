#define _POSIX_C_SOURCE 200809L
/* Round, Trunc, Int, Frac and the dialect's random generator. */
#include <math.h>
#include <time.h>

#include "lib.h"

int32_t randseed;

/* A value beyond a longint, or not a number, is the dialect's invalid
 * floating point operation. */
static int32_t to_longint(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) velt_runerror(207);
    return (int32_t)x;
}

/* Halves are rounded away from zero. */
int32_t velt_round(double x) { return to_longint(x < 0 ? -floor(-x + 0.5) : floor(x + 0.5)); }

int32_t velt_trunc(double x) { return to_longint(trunc(x)); }

double velt_int(double x) { return trunc(x); }

double velt_frac(double x) { return x - trunc(x); }

/* The generator: randseed := randseed * 134775813 + 1 (mod 2^32). */
static uint32_t next_seed(void) {
    uint32_t s = (uint32_t)randseed * 134775813u + 1u;
    randseed = (int32_t)s;
    return s;
}

int velt_random_int(long range) {
    uint32_t s = next_seed();
    if (range <= 0) return 0;
    return (int)(((uint64_t)s * (uint64_t)(uint32_t)range) >> 32);
}

double velt_random_real(void) { return next_seed() / 4294967296.0; }

void velt_randomize(void) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    randseed = (int32_t)(uint32_t)(ts.tv_sec * 1000003u + (unsigned long)ts.tv_nsec);
}

/* Sqrt and Ln outside their domain: invalid floating point operation. */
double velt_sqrt(double x) {
    if (x < 0) velt_runerror(207);
    return sqrt(x);
}

double velt_ln(double x) {
    if (!(x > 0)) velt_runerror(207);
    return log(x);
}
