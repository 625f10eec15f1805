/* What links Crt's start into a program that names Crt (crt.h refers to
 * velt_crt_unit): Crt then takes over the standard files before the program
 * begins. The other parts of Crt do not start it by being linked. */
#include "crt_internal.h"

#include "velt/internal.h"

const char velt_crt_unit = 1;

__attribute__((constructor)) static void crt_register(void)
{
    velt_at_start(crt_start);
}
