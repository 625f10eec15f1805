/* A PNG writer for the screen: 8-bit RGB, every row with filter 0, the
 * zlib stream made of stored (uncompressed) deflate blocks, so that no
 * compression library is needed. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "graph_internal.h"

/* Turns a top-down RGB buffer into a complete PNG file held in memory first, then written out.
   velt_graph_png rebuilds the CRC table on entry, since write_chunk depends on it, then copies the
   rows, wraps them as a zlib stream and emits the chunks in order. It returns 0 on success and -1
   on a failed allocation or write. */
static uint32_t crc_table[256];

static void make_crc_table(void) {
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crc_table[n] = c;
    }
}

/* Takes and returns the raw register, so a chunk can be fed in pieces; the caller supplies the
   all-ones start and the final inversion. */
static uint32_t crc_update(uint32_t crc, const uint8_t *p, size_t n) {
    for (size_t i = 0; i < n; ++i) crc = crc_table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

static void put32(uint8_t *p, uint32_t v) {
    p[0] = (uint8_t)(v >> 24), p[1] = (uint8_t)(v >> 16), p[2] = (uint8_t)(v >> 8), p[3] = (uint8_t)v;
}

static int write_chunk(FILE *f, const char *type, const uint8_t *data, size_t n) {
    uint8_t head[8], tail[4];
    put32(head, (uint32_t)n);
    for (int i = 0; i < 4; ++i) head[4 + i] = (uint8_t)type[i];
    /* The CRC covers the type and the data but not the length field. */
    uint32_t crc = crc_update(0xFFFFFFFFu, head + 4, 4);
    crc = crc_update(crc, data, n) ^ 0xFFFFFFFFu;
    put32(tail, crc);
    return fwrite(head, 1, 8, f) == 8 && fwrite(data, 1, n, f) == n && fwrite(tail, 1, 4, f) == 4;
}

int velt_graph_png(const char *path, const uint8_t *rgb, int width, int height) {
    make_crc_table();
    size_t row = 1 + 3 * (size_t)width, raw_size = row * (size_t)height;
    uint8_t *raw = malloc(raw_size);
    /* Rounds up, with one spare block on exact multiples: 640x480 gives 922080 raw bytes and 15
       blocks. Only the bytes counted in at are written. */
    size_t blocks = raw_size / 65535 + 1;
    size_t z_size = 2 + raw_size + 5 * blocks + 4;
    uint8_t *z = malloc(z_size);
    if (!raw || !z) {
        free(raw), free(z);
        return -1;
    }
    for (int y = 0; y < height; ++y) {
        uint8_t *r = raw + row * (size_t)y;
        r[0] = 0;
        memcpy(r + 1, rgb + 3 * (size_t)width * (size_t)y, 3 * (size_t)width);
    }
    /* zlib: header, stored blocks of at most 65535 bytes, Adler-32 */
    size_t at = 0;
    z[at++] = 0x78, z[at++] = 0x01;
    uint32_t a = 1, b = 0;
    for (size_t done = 0; done < raw_size;) {
        size_t n = raw_size - done > 65535 ? 65535 : raw_size - done;
        /* Only the last block carries the final bit; the zero type bits mark it as stored. */
        z[at++] = (uint8_t)(done + n == raw_size);
        z[at++] = (uint8_t)n, z[at++] = (uint8_t)(n >> 8);
        z[at++] = (uint8_t)~n, z[at++] = (uint8_t)(~n >> 8);
        for (size_t i = 0; i < n; ++i) {
            z[at++] = raw[done + i];
            /* Reducing at each byte keeps both sums below 65521, so they pack into 16 bits each. */
            a = (a + raw[done + i]) % 65521;
            b = (b + a) % 65521;
        }
        done += n;
    }
    put32(z + at, b << 16 | a);
    at += 4;
    uint8_t ihdr[13];
    put32(ihdr, (uint32_t)width), put32(ihdr + 4, (uint32_t)height);
    ihdr[8] = 8, ihdr[9] = 2, ihdr[10] = ihdr[11] = ihdr[12] = 0; /* 8 bits, RGB, deflate, filters, no interlace */
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FILE *f = fopen(path, "wb");
    int ok = f && fwrite(signature, 1, 8, f) == 8 && write_chunk(f, "IHDR", ihdr, 13) &&
             write_chunk(f, "IDAT", z, at) && write_chunk(f, "IEND", ihdr, 0);
    /* Buffered data may fail to reach the disk only at closing, so that result counts too. */
    if (f && fclose(f) != 0) ok = 0;
    free(raw), free(z);
    return ok ? 0 : -1;
}
