/* What the files of the Graph unit share: the one state of the graphics
 * screen and the drawing primitives over it. */
#ifndef VELT_GRAPH_INTERNAL_H
#define VELT_GRAPH_INTERNAL_H

#include <stdint.h>

#include "graph.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { graph_max_pages = 4 };

typedef struct graph_mode {
    int driver, mode;
    int width, height, colors, pages;
    const char *name;
    uint8_t palette[16]; /* the mode's palette registers, colour values 0..63 */
} graph_mode;

typedef struct graph_state {
    int open;   /* between InitGraph and CloseGraph */
    int result; /* what GraphResult returns next */
    const graph_mode *mode;
    uint8_t *page[graph_max_pages]; /* colour indices, width * height each */
    int active, visual;
    int vx1, vy1, vx2, vy2, clip; /* viewport in screen coordinates */
    int cpx, cpy;                 /* current pointer, viewport coordinates */
    int color, bkcolor;
    int linestyle, thickness;
    uint16_t linepattern;
    int fillstyle, fillcolor;
    uint8_t fillpattern[8], userpattern[8];
    int writemode;
    int font, direction, charsize, horiz, vert;
    uint8_t palette[16];  /* palette registers */
    uint8_t dac[256][3];  /* 6-bit red, green, blue of each colour value */
    arccoordstype arc;
    int xasp, yasp;
} graph_state;

extern graph_state velt_graph;

/* Set the result code (GraphResult) and tell whether graphics is open;
 * every routine that draws starts with it. */
int velt_graph_ready(void);
void velt_graph_fail(int code);

/* Pixels in viewport coordinates, clipped to the viewport when clipping
 * is on and always to the screen.  put_pixel writes the colour; line_pixel
 * follows the write mode (XOR or copy) of lines; fill_pixel the fill
 * pattern and colour. */
void velt_graph_put_pixel(int x, int y, int color);
void velt_graph_line_pixel(int x, int y);
void velt_graph_fill_pixel(int x, int y);
int velt_graph_get_pixel(int x, int y); /* -1 outside */
void velt_graph_fill_span(int y, int xa, int xb);

/* Line of the current style and thickness, optionally without its last
 * pixel (joined segments in XOR mode must not meet twice). */
void velt_graph_line(int x1, int y1, int x2, int y2, int skip_last);

/* Text with the 8x8 font. */
void velt_graph_text(int x, int y, const char *s);
int velt_graph_text_scale(void);
const uint8_t *velt_graph_glyph(unsigned char c);

/* The display: a window when there is one, otherwise nothing. */
int velt_graph_window_open(int width, int height, const char *title);
void velt_graph_window_show(int force);
void velt_graph_window_close(int wait_for_key);
int velt_graph_window_key(int wait);
int velt_graph_window_shown(void);

/* RGB of a colour index of the current mode (8 bits a channel). */
void velt_graph_rgb(int index, uint8_t rgb[3]);
/* The PNG of an RGB picture, 3 bytes a pixel, rows from the top. */
int velt_graph_png(const char *path, const uint8_t *rgb, int width, int height);
/* The PNG of what the window shows, at the screen's size; -1 without a
 * window. */
int velt_graph_window_png(const char *path);

#ifdef __cplusplus
}
#endif

#endif
