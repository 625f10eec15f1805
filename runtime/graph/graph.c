/* The Graph unit's state: drivers and modes, InitGraph and CloseGraph,
 * results and their messages, palette, viewport, pages, images, styles.
 * The screen is a page of colour indices in memory; the window, when
 * there is one, shows the visual page (window.c), and the environment
 * variable VELT_GRAPH_PNG names a PNG file that receives the final screen. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "graph_internal.h"

/* Keeps one global graphics state and a set of in-memory pages holding one colour index per byte,
   and offers the calls that set modes, draw pixels, change palettes and styles, copy images and
   report errors. Entering a mode allocates the pages, installs the mode's defaults and opens the
   window; after that, drawing goes to the active page while output to a PNG reads the visual one.
   An index becomes a colour only on output, through the palette and then the dac table. Two fields
   describe the lifetime: mode stays set as long as the pages are meant to exist, while open says
   whether drawing is currently allowed. Errors are left in result until graphresult collects them. */
graph_state velt_graph;
void *graphgetmemptr;
void *graphfreememptr;

/* These are dac register numbers, not colours. With default_dac, colour 6 goes to register 20,
   which is brown (42, 21, 0), where register 6 would give a dark yellow (42, 42, 0); colours 8 to
   15 use 56 to 63, the bright versions of 0 to 7. */
#define SIXTEEN {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}
#define TWO {0, 63}

/* Every mode of every driver we emulate; the screen has the mode's size
 * and number of colours. */
static const graph_mode modes[] = {
    {cga, cgac0, 320, 200, 4, 1, "320 x 200 CGA C0", {0, 58, 60, 62}},
    {cga, cgac1, 320, 200, 4, 1, "320 x 200 CGA C1", {0, 59, 61, 63}},
    {cga, cgac2, 320, 200, 4, 1, "320 x 200 CGA C2", {0, 2, 4, 20}},
    {cga, cgac3, 320, 200, 4, 1, "320 x 200 CGA C3", {0, 3, 5, 7}},
    {cga, cgahi, 640, 200, 2, 1, "640 x 200 CGA", TWO},
    {mcga, mcgac0, 320, 200, 4, 1, "320 x 200 MCGA C0", {0, 58, 60, 62}},
    {mcga, mcgac1, 320, 200, 4, 1, "320 x 200 MCGA C1", {0, 59, 61, 63}},
    {mcga, mcgac2, 320, 200, 4, 1, "320 x 200 MCGA C2", {0, 2, 4, 20}},
    {mcga, mcgac3, 320, 200, 4, 1, "320 x 200 MCGA C3", {0, 3, 5, 7}},
    {mcga, mcgamed, 640, 200, 2, 1, "640 x 200 MCGA", TWO},
    {mcga, mcgahi, 640, 480, 2, 1, "640 x 480 MCGA", TWO},
    {ega, egalo, 640, 200, 16, 4, "640 x 200 EGA", SIXTEEN},
    {ega, egahi, 640, 350, 16, 2, "640 x 350 EGA", SIXTEEN},
    {ega64, ega64lo, 640, 200, 16, 1, "640 x 200 EGA64", SIXTEEN},
    {ega64, ega64hi, 640, 350, 4, 1, "640 x 350 EGA64", {0, 59, 61, 63}},
    {egamono, egamonohi, 640, 350, 2, 2, "640 x 350 EGA Mono", TWO},
    {hercmono, hercmonohi, 720, 348, 2, 2, "720 x 348 Hercules", TWO},
    {att400, att400c0, 320, 200, 4, 1, "320 x 200 AT&T C0", {0, 58, 60, 62}},
    {att400, att400c1, 320, 200, 4, 1, "320 x 200 AT&T C1", {0, 59, 61, 63}},
    {att400, att400c2, 320, 200, 4, 1, "320 x 200 AT&T C2", {0, 2, 4, 20}},
    {att400, att400c3, 320, 200, 4, 1, "320 x 200 AT&T C3", {0, 3, 5, 7}},
    {att400, att400med, 640, 200, 2, 1, "640 x 200 AT&T", TWO},
    {att400, att400hi, 640, 400, 2, 1, "640 x 400 AT&T", TWO},
    {vga, vgalo, 640, 200, 16, 4, "640 x 200 VGA", SIXTEEN},
    {vga, vgamed, 640, 350, 16, 2, "640 x 350 VGA", SIXTEEN},
    {vga, vgahi, 640, 480, 16, 1, "640 x 480 VGA", SIXTEEN},
    {pc3270, pc3270hi, 720, 350, 2, 1, "720 x 350 PC 3270", TWO},
};
/* Derived from the table, so a new row in modes is picked up by the lookups and by getmoderange
   without further changes. */
enum { mode_count = sizeof modes / sizeof modes[0] };

/* Indexed directly by the driver number of the current mode, so the order must follow the driver
   constants. */
static const char *const driver_names[] = {"", "CGA", "MCGA", "EGA", "EGA64", "EGAMono", "IBM8514",
                                           "HercMono", "ATT400", "VGA", "PC3270"};

static const uint8_t fill_patterns[12][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                            /* empty: background */
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},    /* solid */
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},                /* line: --- */
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},    /* light slash: /// */
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},    /* slash, thick */
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},    /* backslash, thick */
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},    /* light backslash */
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},    /* hatch */
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},    /* cross hatch */
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},    /* interleave */
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},    /* wide dots */
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},    /* close dots */
};

static const uint16_t line_patterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

/* Decides in closegraph whether the window goes away at once. It is cleared by a successful
   initgraph and set by velt_graph_key. */
static int window_keys_read; /* the program read a key from the window */

/* Crt's source of keys, when Crt is linked in (a weak reference does not
 * bring Crt into a program that does not use it). */
extern int (*velt_crt_key_source)(int wait) __attribute__((weak));

static void take_crt_keys(int take) {
    /* The address is tested, not the value: an unresolved weak symbol has address zero, and
       storing through it would crash. Without a visible window the source is set to NULL even when
       take is 1. */
    if (&velt_crt_key_source) velt_crt_key_source = take && velt_graph_window_shown() ? velt_graph_key : NULL;
}
/* Stays 0 if atexit refuses the registration, so the next successful initgraph tries again; once
   set, at_exit is not registered a second time. */
static int exit_hook_set;

/* Returns NULL when the driver lacks that mode; the result otherwise points into the static table
   and needs no freeing. */
static const graph_mode *find_mode(int driver, int mode) {
    for (int i = 0; i < mode_count; ++i)
        if (modes[i].driver == driver && modes[i].mode == mode) return &modes[i];
    return NULL;
}

/* Lets initgraph tell a wrong driver from a wrong mode, since find_mode returns NULL for both. */
static int known_driver(int driver) {
    for (int i = 0; i < mode_count; ++i)
        if (modes[i].driver == driver) return 1;
    return 0;
}

/* Overwrites any earlier code, so graphresult reports the latest one. setgraphmode also passes
   grok through here. */
void velt_graph_fail(int code) { velt_graph.result = code; }

/* The gate for calls that need an open screen. Besides answering yes or no, it records
   grnoinitgraph on refusal, so callers just return, and on success it calls the window code with
   0, where a mode change or page flip passes 1. */
int velt_graph_ready(void) {
    if (!velt_graph.open) {
        velt_graph.result = grnoinitgraph;
        return 0;
    }
    velt_graph_window_show(0);
    return 1;
}

/* Doubles as a bit mask, which works because every mode has 2, 4 or 16 colours, giving 1, 3 or 15.
   A new mode needs a power of two as well. Without a mode it is 0, which masks any colour to 0. */
static int maxcolor(void) { return velt_graph.mode ? velt_graph.mode->colors - 1 : 0; }

/* ---- pixels ---- */

static int in_clip(int sx, int sy) {
    const graph_state *g = &velt_graph;
    /* Checked even when clipping is off, because the coordinates become an index into the page
       buffer and must stay inside it. */
    if (sx < 0 || sy < 0 || sx >= g->mode->width || sy >= g->mode->height) return 0;
    /* The viewport's edges are inclusive, so a pixel at vx2 or vy2 is still drawn. */
    return !g->clip || (sx >= g->vx1 && sx <= g->vx2 && sy >= g->vy1 && sy <= g->vy2);
}

/* Turns viewport coordinates into a byte of the active page, or NULL if the pixel must not be
   drawn. With the viewport at (100, 50) on a 640-wide screen, pixel (5, 2) is screen (105, 52),
   byte 52 * 640 + 105 = 33385. It needs a mode to be set, as it does not test for one. */
static uint8_t *pixel_at(int x, int y) {
    graph_state *g = &velt_graph;
    int sx = x + g->vx1, sy = y + g->vy1;
    if (!in_clip(sx, sy)) return NULL;
    return &g->page[g->active][(size_t)sy * (size_t)g->mode->width + (size_t)sx];
}

/* Ignores the write mode, unlike velt_graph_line_pixel, so fills and putimage results are stored
   as given. The mask keeps an index within the mode: colour 17 becomes 1 on a 16-colour screen. */
void velt_graph_put_pixel(int x, int y, int color) {
    uint8_t *p = pixel_at(x, y);
    if (p) *p = (uint8_t)(color & maxcolor());
}

/* With xorput, drawing the same pixel twice restores it: 5 ^ 15 is 10, and 10 ^ 15 is 5 again. A
   routine that visits a pixel twice within one shape would therefore erase it. */
void velt_graph_line_pixel(int x, int y) {
    uint8_t *p = pixel_at(x, y);
    if (!p) return;
    int c = velt_graph.color & maxcolor();
    *p = (uint8_t)(velt_graph.writemode == xorput ? (*p ^ c) : c);
}

/* The pattern is fixed to the screen: bit 7 of row 0 is the pixel of every
 * screen x and y that are multiples of 8.  Set bits take the fill colour,
 * clear bits the background (colour 0). */
void velt_graph_fill_pixel(int x, int y) {
    const graph_state *g = &velt_graph;
    int sx = x + g->vx1, sy = y + g->vy1;
    /* For screen x 10 and y 3 this takes row 3, bit 7 - 2 = 5. Using screen rather than viewport
       coordinates makes neighbouring fills join without a seam, even when drawn from different
       viewports. */
    int set = (g->fillpattern[sy & 7] >> (7 - (sx & 7))) & 1;
    velt_graph_put_pixel(x, y, set ? g->fillcolor : 0);
}

/* Both ends are included, and nothing is drawn when xa is greater than xb. Clipping happens pixel
   by pixel further down. */
void velt_graph_fill_span(int y, int xa, int xb) {
    for (int x = xa; x <= xb; ++x) velt_graph_fill_pixel(x, y);
}

/* Reading respects the screen's edges but not the viewport's clipping, so pixels outside the
   viewport can be read though not drawn. The -1 for off-screen cannot be confused with a colour
   index. */
int velt_graph_get_pixel(int x, int y) {
    const graph_state *g = &velt_graph;
    int sx = x + g->vx1, sy = y + g->vy1;
    if (sx < 0 || sy < 0 || sx >= g->mode->width || sy >= g->mode->height) return -1;
    return g->page[g->active][(size_t)sy * (size_t)g->mode->width + (size_t)sx];
}

/* Takes screen coordinates and any page, without the viewport offset. It tests for a mode itself
   and does not look at open, so it still works after restorecrtmode. */
int velt_graph_page_pixel(int page, int x, int y) {
    const graph_state *g = &velt_graph;
    if (!g->mode || page < 0 || page >= g->mode->pages || x < 0 || y < 0 || x >= g->mode->width ||
        y >= g->mode->height)
        return -1;
    return g->page[page][(size_t)y * (size_t)g->mode->width + (size_t)x];
}

/* ---- colours ---- */

static void default_dac(void) {
    memset(velt_graph.dac, 0, sizeof velt_graph.dac);
    for (int v = 0; v < 64; ++v) {
        /* The six bits of v are two per channel: bits 2, 1 and 0 add 42 to red, green and blue,
           bits 5, 4 and 3 add 21. So 56 (binary 111000) is dark grey (21, 21, 21) and 63 is white
           (63, 63, 63). */
        velt_graph.dac[v][0] = (uint8_t)(42 * ((v >> 2) & 1) + 21 * ((v >> 5) & 1));
        velt_graph.dac[v][1] = (uint8_t)(42 * ((v >> 1) & 1) + 21 * ((v >> 4) & 1));
        velt_graph.dac[v][2] = (uint8_t)(42 * (v & 1) + 21 * ((v >> 3) & 1));
    }
}

void velt_graph_rgb(int index, uint8_t rgb[3]) {
    const uint8_t *dac = velt_graph.dac[velt_graph.palette[index & 15]];
    /* Scales 6 bits to 8: 21 becomes 85, 42 becomes 170 and 63 becomes 255. */
    for (int i = 0; i < 3; ++i) rgb[i] = (uint8_t)(dac[i] * 255 / 63);
}

uint16_t getmaxcolor(void) { return (uint16_t)maxcolor(); }
int16_t getpalettesize(void) { return (int16_t)(velt_graph.mode ? velt_graph.mode->colors : 0); }

/* Changes which dac register a colour uses; the pixels keep their indices, so everything already
   drawn in that colour changes with it. */
void setpalette(uint16_t colornum, int8_t color) {
    if (!velt_graph_ready()) return;
    if (colornum > (uint16_t)maxcolor() || color < 0 || color > 63) {
        velt_graph_fail(grerror);
        return;
    }
    velt_graph.palette[colornum] = (uint8_t)color;
}

/* Palette: its size, then that many colour values; -1 leaves an entry. */
void setallpalette(const void *palette) {
    if (!velt_graph_ready()) return;
    const uint8_t *p = palette;
    /* The size byte comes from the caller, so it is cut to the mode's colours; a 4-colour mode
       reads at most four entries. */
    int size = p[0] < velt_graph.mode->colors ? p[0] : velt_graph.mode->colors;
    for (int i = 0; i < size; ++i) {
        int8_t c = (int8_t)p[1 + i];
        /* Values outside 0 to 63 are skipped one by one, without an error, and the other entries
           still take effect. */
        if (c >= 0 && c <= 63) velt_graph.palette[i] = (uint8_t)c;
    }
}

static void fill_palette(palettetype *palette, const uint8_t *values) {
    /* Clearing first leaves entries beyond the mode's colours at 0, and gives size 0 when there is
       no mode. */
    memset(palette, 0, sizeof *palette);
    if (!velt_graph.mode) return;
    palette->size = (uint8_t)velt_graph.mode->colors;
    for (int i = 0; i < velt_graph.mode->colors; ++i) palette->colors[i] = (int8_t)values[i];
}

void getpalette(palettetype *palette) { fill_palette(palette, velt_graph.palette); }
void getdefaultpalette(palettetype *palette) {
    if (velt_graph.mode) fill_palette(palette, velt_graph.mode->palette);
}

/* The VGA's colour registers: 6 bits a channel, taken from the upper six
 * bits of each value's low byte. */
void setrgbpalette(int16_t colornum, int16_t redvalue, int16_t greenvalue, int16_t bluevalue) {
    if (!velt_graph_ready()) return;
    /* The number is a dac register, not a colour index. On a 16-colour screen with the default
       palette, changing colour 8 means setting register 56. */
    if (colornum < 0 || colornum > 255) {
        velt_graph_fail(grerror);
        return;
    }
    /* A value of 255 becomes 63 and 128 becomes 32; the lowest two bits are lost. */
    velt_graph.dac[colornum][0] = (uint8_t)((redvalue & 0xFF) >> 2);
    velt_graph.dac[colornum][1] = (uint8_t)((greenvalue & 0xFF) >> 2);
    velt_graph.dac[colornum][2] = (uint8_t)((bluevalue & 0xFF) >> 2);
}

/* Wraps instead of failing, and works without an open screen; with no mode set the mask is 0, so
   the colour becomes 0. */
void setcolor(uint16_t color) { velt_graph.color = color & maxcolor(); }
uint16_t getcolor(void) { return (uint16_t)velt_graph.color; }

/* The background is colour 0: its palette register takes the colour's
 * default value (for CGA, the value of the EGA colour of that number). */
void setbkcolor(uint16_t colornum) {
    static const uint8_t sixteen[16] = SIXTEEN;
    if (!velt_graph_ready()) return;
    velt_graph.bkcolor = colornum & 15;
    /* Only the palette entry changes, so every pixel of index 0 follows without redrawing. Modes
       with fewer colours cannot use their own palette here, as it has no sixteen entries: in CGA,
       colour 6 gives register 20 from the full table. */
    velt_graph.palette[0] =
        velt_graph.mode->colors == 16 ? velt_graph.mode->palette[colornum & 15] : sixteen[colornum & 15];
}
uint16_t getbkcolor(void) { return (uint16_t)velt_graph.bkcolor; }

/* ---- styles ---- */

void setlinestyle(uint16_t linestyle, uint16_t pattern, uint16_t thickness) {
    /* This and setfillstyle do not ask for an open screen, which lets graphdefaults call them
       before enter_mode sets open. */
    if (linestyle > userbitln || (thickness != normwidth && thickness != thickwidth)) {
        velt_graph_fail(grerror);
        return;
    }
    velt_graph.linestyle = linestyle;
    /* The caller's pattern counts only for userbitln; for the other styles it is replaced by the
       built-in one, and getlinesettings then reports that one. */
    velt_graph.linepattern = linestyle == userbitln ? pattern : line_patterns[linestyle];
    velt_graph.thickness = thickness;
}

void getlinesettings(linesettingstype *lineinfo) {
    lineinfo->linestyle = (uint16_t)velt_graph.linestyle;
    lineinfo->pattern = velt_graph.linepattern;
    lineinfo->thickness = (uint16_t)velt_graph.thickness;
}

void setfillstyle(uint16_t pattern, uint16_t color) {
    if (pattern > userfill) {
        velt_graph_fail(grerror);
        return;
    }
    velt_graph.fillstyle = pattern;
    velt_graph.fillcolor = color & maxcolor();
    /* The eight rows are copied, so the fill routines read one place whichever style is chosen. */
    memcpy(velt_graph.fillpattern, pattern == userfill ? velt_graph.userpattern : fill_patterns[pattern], 8);
}

void setfillpattern(const uint8_t *pattern, uint16_t color) {
    /* The user pattern must be stored before setfillstyle runs, because that call copies it into
       the pattern in use. */
    memcpy(velt_graph.userpattern, pattern, 8);
    setfillstyle(userfill, color);
}

/* Returns the last user pattern, even while a built-in style is selected; graphdefaults sets it to
   all ones. */
void getfillpattern(uint8_t *fillpattern) { memcpy(fillpattern, velt_graph.userpattern, 8); }

void getfillsettings(fillsettingstype *fillinfo) {
    fillinfo->pattern = (uint16_t)velt_graph.fillstyle;
    fillinfo->color = (uint16_t)velt_graph.fillcolor;
}

void setwritemode(int16_t writemode) {
    if (writemode != copyput && writemode != xorput) {
        velt_graph_fail(grerror);
        return;
    }
    velt_graph.writemode = writemode;
}

void setaspectratio(uint16_t xasp, uint16_t yasp) {
    velt_graph.xasp = xasp;
    /* A zero yasp is replaced by 10000, the value graphdefaults uses. */
    velt_graph.yasp = yasp ? yasp : 10000;
}

void getaspectratio(uint16_t *xasp, uint16_t *yasp) {
    *xasp = (uint16_t)velt_graph.xasp;
    *yasp = (uint16_t)velt_graph.yasp;
}

void getarccoords(arccoordstype *arccoords) { *arccoords = velt_graph.arc; }

/* ---- viewport and current pointer ---- */

void setviewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t clip) {
    if (!velt_graph_ready()) return;
    /* Coordinates are screen positions, not relative to the old viewport. On any error the
       previous viewport and current pointer stay as they were. */
    if (x1 < 0 || y1 < 0 || x2 >= velt_graph.mode->width || y2 >= velt_graph.mode->height || x1 > x2 ||
        y1 > y2) {
        velt_graph_fail(grerror);
        return;
    }
    velt_graph.vx1 = x1, velt_graph.vy1 = y1, velt_graph.vx2 = x2, velt_graph.vy2 = y2;
    /* Turning clipping off does not remove the origin shift: drawing still starts from (x1, y1)
       but may run on to the screen's edges. */
    velt_graph.clip = clip != 0;
    velt_graph.cpx = velt_graph.cpy = 0;
}

void getviewsettings(viewporttype *viewport) {
    viewport->x1 = (int16_t)velt_graph.vx1, viewport->y1 = (int16_t)velt_graph.vy1;
    viewport->x2 = (int16_t)velt_graph.vx2, viewport->y2 = (int16_t)velt_graph.vy2;
    viewport->clip = (uint8_t)velt_graph.clip;
}

void clearviewport(void) {
    if (!velt_graph_ready()) return;
    graph_state *g = &velt_graph;
    /* Works row by row because the viewport can be narrower than the page. It relies on the
       viewport lying inside the screen, which setviewport checks. */
    for (int y = g->vy1; y <= g->vy2; ++y)
        memset(&g->page[g->active][(size_t)y * (size_t)g->mode->width + (size_t)g->vx1], 0,
               (size_t)(g->vx2 - g->vx1 + 1));
    g->cpx = g->cpy = 0;
}

void cleardevice(void) {
    if (!velt_graph_ready()) return;
    graph_state *g = &velt_graph;
    /* Clears the whole active page whatever the viewport is, and leaves the viewport itself in
       place. */
    memset(g->page[g->active], 0, (size_t)g->mode->width * (size_t)g->mode->height);
    g->cpx = g->cpy = 0;
}

void moveto(int16_t x, int16_t y) { velt_graph.cpx = x, velt_graph.cpy = y; }
void moverel(int16_t dx, int16_t dy) { velt_graph.cpx += dx, velt_graph.cpy += dy; }
int16_t getx(void) { return (int16_t)velt_graph.cpx; }
int16_t gety(void) { return (int16_t)velt_graph.cpy; }
int16_t getmaxx(void) { return (int16_t)(velt_graph.mode ? velt_graph.mode->width - 1 : 0); }
int16_t getmaxy(void) { return (int16_t)(velt_graph.mode ? velt_graph.mode->height - 1 : 0); }

/* ---- pages ---- */

void setactivepage(uint16_t page) {
    if (!velt_graph_ready()) return;
    if (page >= velt_graph.mode->pages) {
        velt_graph_fail(grerror);
        return;
    }
    velt_graph.active = page;
}

void setvisualpage(uint16_t page) {
    if (!velt_graph_ready()) return;
    if (page >= velt_graph.mode->pages) {
        velt_graph_fail(grerror);
        return;
    }
    velt_graph.visual = page;
    velt_graph_window_show(1);
}

/* ---- images: width-1 and height-1 as words, a reserved word, then the
 * rows, two pixels a byte (the left one in the high half) ---- */

enum { image_header = 6 };

static long image_bytes(int x1, int y1, int x2, int y2) {
    /* The corners may come in any order, and long arithmetic keeps large areas from overflowing
       before imagesize checks them. */
    long w = labs((long)x2 - x1) + 1, h = labs((long)y2 - y1) + 1;
    /* An odd width is rounded up to whole bytes: 3 pixels take 2 bytes a row. A full 320 x 200
       screen needs 6 + 160 * 200 = 32006 bytes. */
    return image_header + (w + 1) / 2 * h;
}

uint16_t imagesize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    long n = image_bytes(x1, y1, x2, y2);
    /* The result has to fit in 16 bits. A full 640 x 480 screen would need 153606 bytes, so it
       gives grerror and 0. */
    if (n > 0xFFFF) {
        velt_graph_fail(grerror);
        return 0;
    }
    return (uint16_t)n;
}

/* The caller's buffer must hold at least what imagesize returns for the same corners; its size is
   not known here. */
void getimage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void *bitmap) {
    if (!velt_graph_ready()) return;
    if (x1 > x2) { int16_t t = x1; x1 = x2; x2 = t; }
    if (y1 > y2) { int16_t t = y1; y1 = y2; y2 = t; }
    uint8_t *b = bitmap;
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    /* Low byte first, written byte by byte so the layout does not depend on the machine's byte
       order; putimage reads it the same way. */
    b[0] = (uint8_t)(w - 1), b[1] = (uint8_t)((w - 1) >> 8);
    b[2] = (uint8_t)(h - 1), b[3] = (uint8_t)((h - 1) >> 8);
    b[4] = b[5] = 0;
    uint8_t *out = b + image_header;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c = velt_graph_get_pixel(x1 + x, y1 + y);
            /* Parts of the area off the screen are stored as colour 0, so the image keeps its full
               size. */
            if (c < 0) c = 0;
            /* Even columns write the whole byte and clear its low half, then the odd column adds
               its pixel there. Going left to right is therefore needed, and the buffer may hold
               anything beforehand. Colours 5 and 12 give 0x5C. */
            uint8_t *cell = &out[(size_t)y * (size_t)((w + 1) / 2) + (size_t)(x / 2)];
            *cell = (uint8_t)(x % 2 ? (*cell & 0xF0) | c : (c << 4));
        }
}

void putimage(int16_t x, int16_t y, const void *bitmap, uint16_t bitblt) {
    if (!velt_graph_ready()) return;
    const uint8_t *b = bitmap;
    int w = (b[0] | b[1] << 8) + 1, h = (b[2] | b[3] << 8) + 1;
    const uint8_t *in = b + image_header;
    int mask = maxcolor();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            uint8_t cell = in[(size_t)row * (size_t)((w + 1) / 2) + (size_t)(col / 2)];
            int src = (col % 2 ? cell : cell >> 4) & 15;
            int dst = velt_graph_get_pixel(x + col, y + row);
            /* Skips pixels off the screen; those on the screen but outside a clipping viewport are
               dropped later by velt_graph_put_pixel. */
            if (dst < 0) continue;
            int c;
            switch (bitblt) {
            case xorput: c = dst ^ src; break;
            case orput: c = dst | src; break;
            case andput: c = dst & src; break;
            /* The mask keeps the inverted value within the mode's colours: 5 becomes 10 with 16
               colours, and 1 becomes 2 with 4. */
            case notput: c = ~src & mask; break;
            default: c = src; break;
            }
            velt_graph_put_pixel(x + col, y + row, c);
        }
}

/* ---- driver, mode, results ---- */

void detectgraph(int16_t *graphdriver, int16_t *graphmode) {
    *graphdriver = vga;
    *graphmode = vgahi;
}

/* Gives the ratio in ten-thousandths: 640 x 480 yields 10000, square pixels, while 320 x 200
   yields 8333. The long constants keep the products from being computed in a narrower type. */
static int aspect_of(const graph_mode *m) {
    /* a 4:3 screen: pixels are as much taller than wide as 4/3 * height / width */
    return (int)(10000L * 4 * m->height / (3L * m->width));
}

/* Resets settings but not the pages or the choice of active and visual page. It needs only a mode,
   not an open screen, so it also acts after restorecrtmode. */
void graphdefaults(void) {
    graph_state *g = &velt_graph;
    if (!g->mode) return;
    g->vx1 = g->vy1 = 0, g->vx2 = g->mode->width - 1, g->vy2 = g->mode->height - 1, g->clip = 1;
    g->cpx = g->cpy = 0;
    memcpy(g->palette, g->mode->palette, sizeof g->palette);
    default_dac();
    g->bkcolor = 0;
    g->color = maxcolor();
    setlinestyle(solidln, 0xFFFF, normwidth);
    memset(g->userpattern, 0xFF, 8);
    setfillstyle(solidfill, (uint16_t)maxcolor());
    g->writemode = copyput;
    g->font = defaultfont, g->direction = horizdir, g->charsize = 1, g->horiz = lefttext, g->vert = toptext;
    g->xasp = aspect_of(g->mode), g->yasp = 10000;
    memset(&g->arc, 0, sizeof g->arc);
}

static void free_pages(void) {
    for (int i = 0; i < graph_max_pages; ++i) {
        free(velt_graph.page[i]);
        /* The pointers are cleared so that a repeated call frees nothing twice. */
        velt_graph.page[i] = NULL;
    }
}

static void write_png_if_asked(void) {
    const char *path = getenv("VELT_GRAPH_PNG");
    /* The window's own PNG writer is tried first, and velt_graph_write_png only if that returns
       nonzero. The message appears when both fail; an unset or empty variable does nothing. */
    if (path && *path && velt_graph_window_png(path) != 0 && velt_graph_write_png(path) != 0)
        fprintf(stderr, "Graph: cannot write %s\n", path);
}

/* At the end of the program: the final screen to the PNG file, and the
 * window kept until a key or its closing. */
static void at_exit(void) {
    if (velt_graph.mode) {
        /* The picture must be written before free_pages, since velt_graph_write_png reads the
           visual page. */
        write_png_if_asked();
        velt_graph_window_close(1);
        free_pages();
        velt_graph.open = 0;
        velt_graph.mode = NULL;
    } else if (velt_graph_window_shown()) {
        velt_graph_window_close(1);
    }
}

static int enter_mode(const graph_mode *m) {
    free_pages();
    for (int i = 0; i < m->pages; ++i) {
        /* calloc makes each new page all colour 0, the background. */
        velt_graph.page[i] = calloc((size_t)m->width * (size_t)m->height, 1);
        if (!velt_graph.page[i]) {
            free_pages();
            return grnoloadmem;
        }
    }
    /* The mode must be set before graphdefaults, which returns at once without one and takes the
       sizes, palette and highest colour from it. */
    velt_graph.mode = m;
    velt_graph.active = velt_graph.visual = 0;
    graphdefaults();
    velt_graph.open = 1;
    velt_graph_window_open(m->width, m->height, m->name);
    velt_graph_window_show(1);
    return grok;
}

void initgraph(int16_t *graphdriver, int16_t *graphmode, const char *pathtodriver) {
    (void)pathtodriver; /* no driver files: every driver is built in */
    if (*graphdriver == detect) detectgraph(graphdriver, graphmode);
    int code = grok;
    const graph_mode *m = NULL;
    /* The checks run from driver to mode to memory, and the first failure decides the code.
       ibm8514 has a name but no row in modes, so it gets grnodetected rather than grinvaliddriver. */
    if (!known_driver(*graphdriver))
        code = *graphdriver == ibm8514 ? grnodetected : grinvaliddriver;
    else if (!(m = find_mode(*graphdriver, *graphmode)))
        code = grinvalidmode;
    else
        code = enter_mode(m);
    if (code != grok) {
        *graphdriver = (int16_t)code;
        /* Failure is reported twice: in the caller's driver variable and through graphresult. */
        velt_graph_fail(code);
        return;
    }
    window_keys_read = 0;
    take_crt_keys(1);
    if (!exit_hook_set) exit_hook_set = atexit(at_exit) == 0;
    velt_graph.result = grok;
}

void setgraphmode(int16_t mode) {
    /* The mode number belongs to the current driver. This tests mode rather than open, so it can
       bring graphics back after restorecrtmode; the pages are allocated afresh and the old picture
       is not kept. */
    const graph_mode *m = velt_graph.mode ? find_mode(velt_graph.mode->driver, mode) : NULL;
    if (!m) {
        velt_graph_fail(velt_graph.mode ? grinvalidmode : grnoinitgraph);
        return;
    }
    velt_graph_fail(enter_mode(m));
    take_crt_keys(1);
}

int16_t getgraphmode(void) { return (int16_t)(velt_graph.mode ? velt_graph.mode->mode : 0); }

int16_t getmaxmode(void) {
    int16_t lo, hi;
    /* Without a mode the answer is for VGA, the driver detectgraph picks; getmodename does the
       same. */
    getmoderange(velt_graph.mode ? (int16_t)velt_graph.mode->driver : vga, &lo, &hi);
    return hi;
}

/* Both results stay -1 for a driver with no modes in the table. The scan compares values, so the
   order of the rows does not matter. */
void getmoderange(int16_t graphdriver, int16_t *lomode, int16_t *himode) {
    *lomode = *himode = -1;
    for (int i = 0; i < mode_count; ++i)
        if (modes[i].driver == graphdriver) {
            if (*lomode < 0 || modes[i].mode < *lomode) *lomode = (int16_t)modes[i].mode;
            if (modes[i].mode > *himode) *himode = (int16_t)modes[i].mode;
        }
}

char *getdrivername(void) {
    /* The returned text lives in a static buffer that the next call overwrites; getmodename and
       grapherrormsg each have one of their own. */
    static char name[16];
    snprintf(name, sizeof name, "%s", velt_graph.mode ? driver_names[velt_graph.mode->driver] : "");
    return name;
}

char *getmodename(int16_t modenumber) {
    static char name[32];
    const graph_mode *m = find_mode(velt_graph.mode ? velt_graph.mode->driver : vga, modenumber);
    snprintf(name, sizeof name, "%s", m ? m->name : "Invalid mode");
    return name;
}

/* Graphics mode ends; the window goes too when the program has read a key
 * from it (it has let the user look), otherwise it stays until the end. */
void closegraph(void) {
    if (!velt_graph.mode) {
        velt_graph_fail(grnoinitgraph);
        return;
    }
    /* The PNG and the last window update both need the pages, so they come before free_pages. */
    write_png_if_asked();
    take_crt_keys(0);
    velt_graph_window_show(1);
    if (window_keys_read) velt_graph_window_close(0);
    free_pages();
    velt_graph.open = 0;
    velt_graph.mode = NULL;
}

/* Back to text: drawing stops (the window keeps its picture) and Crt has
 * the keys again until SetGraphMode. */
void restorecrtmode(void) {
    /* The mode and pages are kept, so the final screen can still be written at exit. */
    take_crt_keys(0);
    velt_graph.open = 0;
}

int16_t graphresult(void) {
    int16_t r = (int16_t)velt_graph.result;
    /* Reading clears the code, so a second call returns grok unless something failed in between;
       callers should save the value. */
    velt_graph.result = grok;
    return r;
}

char *grapherrormsg(int16_t errorcode) {
    static const struct { int code; const char *text; } messages[] = {
        {grok, "No error"},
        {grnoinitgraph, "Graphics not initialized (use InitGraph)"},
        {grnodetected, "Graphics hardware not detected"},
        {grfilenotfound, "Device driver file not found"},
        {grinvaliddriver, "Invalid device driver file"},
        {grnoloadmem, "Not enough memory to load driver"},
        {grnoscanmem, "Out of memory in scan fill"},
        {grnofloodmem, "Out of memory in flood fill"},
        {grfontnotfound, "Font file not found"},
        {grnofontmem, "Not enough memory to load font"},
        {grinvalidmode, "Invalid graphics mode for selected driver"},
        {grerror, "Graphics error"},
        {grioerror, "Graphics I/O error"},
        {grinvalidfont, "Invalid font file"},
        {grinvalidfontnum, "Invalid font number"},
    };
    static char text[48];
    /* The general text is written first and replaced when the code is in the table, so an unknown
       code still gets a message with its number. */
    snprintf(text, sizeof text, "Graphics error #%d", errorcode);
    for (size_t i = 0; i < sizeof messages / sizeof messages[0]; ++i)
        if (messages[i].code == errorcode) snprintf(text, sizeof text, "%s", messages[i].text);
    return text;
}

/* No loadable drivers or fonts: registering succeeds, a user font gets a
 * number and is drawn with the bitmap font. */
int16_t installuserdriver(const char *name, void *autodetectptr) {
    (void)name, (void)autodetectptr;
    velt_graph_fail(grerror);
    return grerror;
}

int16_t installuserfont(const char *fontfilename) {
    static int16_t next = 5;
    (void)fontfilename;
    /* Hands out 5, 6, 7, 8 and 9, then 10 for every later call. */
    return next < 10 ? next++ : 10;
}

int16_t registerbgidriver(void *driver) { (void)driver; return vga; }
int16_t registerbgifont(void *font) { (void)font; return triplexfont; }
void setgraphbufsize(uint16_t bufsize) { (void)bufsize; }

/* Serves as Crt's key source while take_crt_keys has it installed. The -1 means no key, and is
   also the answer once drawing has stopped. */
int velt_graph_key(int wait) {
    if (!velt_graph.open) return -1;
    int key = velt_graph_window_key(wait);
    /* Only a key obtained by a waiting call counts as the user having looked; polling does not. */
    if (key >= 0 && wait) window_keys_read = 1;
    return key;
}

int velt_graph_write_png(const char *path) {
    const graph_state *g = &velt_graph;
    if (!g->mode) return -1;
    size_t n = (size_t)g->mode->width * (size_t)g->mode->height;
    uint8_t *rgb = malloc(3 * n);
    if (!rgb) return -1;
    /* Converts the visual page, not the active one, with the palette and dac as they are now, into
       three bytes a pixel. */
    for (size_t i = 0; i < n; ++i) velt_graph_rgb(g->page[g->visual][i], rgb + 3 * i);
    int r = velt_graph_png(path, rgb, g->mode->width, g->mode->height);
    free(rgb);
    return r;
}
