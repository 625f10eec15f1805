/* The Overlay unit as documented no-ops: there are no overlays to load, so
 * each call sets OvrResult to ovrOk; OvrGetBuf and OvrGetRetry give back
 * what OvrSetBuf and OvrSetRetry were given (0 at first). */
#include "overlay.h"

int16_t ovrresult = ovrok;
uint16_t ovrtrapcount;
uint16_t ovrloadcount;
uint8_t ovrfilemode;

static int32_t buffer_size, retry_size;

void ovrinit(const char *filename) { (void)filename; ovrresult = ovrok; }
void ovrinitems(void) { ovrresult = ovrok; }
void ovrsetbuf(int32_t size) { buffer_size = size; ovrresult = ovrok; }
int32_t ovrgetbuf(void) { return buffer_size; }
void ovrsetretry(int32_t size) { retry_size = size; }
int32_t ovrgetretry(void) { return retry_size; }
void ovrclearbuf(void) { ovrresult = ovrok; }
