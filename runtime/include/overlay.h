/* The Overlay unit.  A translated program is one resident executable with
 * no overlay file: every routine succeeds and does nothing, OvrResult is
 * ovrOk, and the buffer size is only remembered. */
#ifndef VELT_OVERLAY_H
#define VELT_OVERLAY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    ovrok = 0, ovrerror = -1, ovrnotfound = -2, ovrnomemory = -3, ovrioerror = -4,
    ovrnoemsdriver = -5, ovrnoemsmemory = -6
};

extern int16_t ovrresult;
extern uint16_t ovrtrapcount;
extern uint16_t ovrloadcount;
extern uint8_t ovrfilemode;

void ovrinit(const char *filename);
void ovrinitems(void);
void ovrsetbuf(int32_t size);
int32_t ovrgetbuf(void);
void ovrsetretry(int32_t size);
int32_t ovrgetretry(void);
void ovrclearbuf(void);

#ifdef __cplusplus
}
#endif

#endif
