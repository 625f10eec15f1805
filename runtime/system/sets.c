/* Sets of ordinals 0..255 as 256-bit maps. An element outside 0..255 is
 * left out of a set and is never a member. */
#include <stdarg.h>
#include <string.h>

#include "lib.h"

static void include_element(setrec *s, long x) {
    if (x >= 0 && x <= 255) s->bits[x >> 3] |= (unsigned char)(1u << (x & 7));
}

/* setof(e, lo,__,hi, _E): the elements and ranges up to _E. */
setrec setof(int first, ...) {
    setrec s;
    memset(&s, 0, sizeof s);
    va_list ap;
    va_start(ap, first);
    int prev = VELT_SET_END;
    for (int x = first; x != VELT_SET_END; x = va_arg(ap, int)) {
        if (x == VELT_SET_RANGE) {
            int hi = va_arg(ap, int);
            if (hi == VELT_SET_END) break;
            if (prev != VELT_SET_END) {
                long lo = prev < 0 ? 0 : prev;
                long top = hi > 255 ? 255 : hi;
                for (long e = lo; e <= top; e++) include_element(&s, e);
            }
            prev = hi;
            continue;
        }
        include_element(&s, x);
        prev = x;
    }
    va_end(ap);
    return s;
}

int inset(long x, setrec s) { return x >= 0 && x <= 255 && (s.bits[x >> 3] >> (x & 7) & 1); }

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
