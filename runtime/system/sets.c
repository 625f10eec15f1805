/* Sets of ordinals 0..255 as 256-bit maps. An element outside 0..255 is
 * left out of a set and is never a member. */
#include <stdarg.h>
#include <string.h>

#include "lib.h"

static void include_element(setrec *s, long x) {
    if (x >= 0 && x <= 255) s->bits[x >> 3] |= (unsigned char)(1u << (x & 7));
}

/* setof(e, lo,__,hi, _E): the elements and ranges up to _E. An element is
 * held back until the next argument shows whether it begins a range. */
setrec velt_setof(int element, ...) {
    setrec s;
    memset(&s, 0, sizeof s);
    va_list ap;
    va_start(ap, element);
    int pending = element;
    while (pending != VELT_SET_END) {
        int next = va_arg(ap, int);
        if (next == VELT_SET_RANGE) {
            int hi = va_arg(ap, int);
            if (hi == VELT_SET_END) break;
            long lo = pending < 0 ? 0 : pending;
            long top = hi > 255 ? 255 : hi;
            for (long e = lo; e <= top; e++) include_element(&s, e);
            pending = va_arg(ap, int);
            continue;
        }
        include_element(&s, pending);
        pending = next;
    }
    va_end(ap);
    return s;
}

int velt_inset(long x, setrec s) { return x >= 0 && x <= 255 && (s.bits[x >> 3] >> (x & 7) & 1); }

setrec velt_setunion(setrec a, setrec b) {
    for (int i = 0; i < 32; i++) a.bits[i] |= b.bits[i];
    return a;
}

setrec velt_setdiff(setrec a, setrec b) {
    for (int i = 0; i < 32; i++) a.bits[i] &= (unsigned char)~b.bits[i];
    return a;
}

setrec velt_setinter(setrec a, setrec b) {
    for (int i = 0; i < 32; i++) a.bits[i] &= b.bits[i];
    return a;
}

int velt_seteq(setrec a, setrec b) { return memcmp(a.bits, b.bits, 32) == 0; }

int velt_setle(setrec a, setrec b) {
    for (int i = 0; i < 32; i++)
        if (a.bits[i] & ~b.bits[i]) return 0;
    return 1;
}
