/* The Graph unit: drawing on a 16-colour (EGA/VGA), 4-colour (CGA) or
 * 2-colour screen held in memory, shown in a window when a display is
 * there.  Types are <stdint.h> types, which are the types veltmac.h gives
 * integer (int16_t), word (uint16_t), byte/boolean (uint8_t) and shortint
 * (int8_t); strings are C strings.  Usable from C and C++. */
#ifndef VELT_GRAPH_H
#define VELT_GRAPH_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A record type under the spellings a source may use for it. */
#define VELT_GRAPH_SPELLINGS(lower, Dialect, Capital, UPPER) \
    typedef lower Dialect;                                   \
    typedef lower Capital;                                   \
    typedef lower UPPER;

typedef struct arccoordstype { int16_t x, y, xstart, ystart, xend, yend; } arccoordstype;
typedef uint8_t fillpatterntype[8];
typedef struct fillsettingstype { uint16_t pattern, color; } fillsettingstype;
typedef struct linesettingstype { uint16_t linestyle, pattern, thickness; } linesettingstype;
typedef struct palettetype { uint8_t size; int8_t colors[16]; } palettetype;
typedef struct pointtype { int16_t x, y; } pointtype;
typedef struct textsettingstype { uint16_t font, direction, charsize, horiz, vert; } textsettingstype;
typedef struct viewporttype { int16_t x1, y1, x2, y2; uint8_t clip; } viewporttype;
VELT_GRAPH_SPELLINGS(arccoordstype, ArcCoordsType, Arccoordstype, ARCCOORDSTYPE)
VELT_GRAPH_SPELLINGS(fillpatterntype, FillPatternType, Fillpatterntype, FILLPATTERNTYPE)
VELT_GRAPH_SPELLINGS(fillsettingstype, FillSettingsType, Fillsettingstype, FILLSETTINGSTYPE)
VELT_GRAPH_SPELLINGS(linesettingstype, LineSettingsType, Linesettingstype, LINESETTINGSTYPE)
VELT_GRAPH_SPELLINGS(palettetype, PaletteType, Palettetype, PALETTETYPE)
VELT_GRAPH_SPELLINGS(pointtype, PointType, Pointtype, POINTTYPE)
VELT_GRAPH_SPELLINGS(textsettingstype, TextSettingsType, Textsettingstype, TEXTSETTINGSTYPE)
VELT_GRAPH_SPELLINGS(viewporttype, ViewPortType, Viewporttype, VIEWPORTTYPE)

/* The sixteen colours, shared with Crt under one guard. */
#ifndef VELT_COLOR_CONSTANTS
#define VELT_COLOR_CONSTANTS
enum { black, blue, green, cyan, red, magenta, brown, lightgray,
       darkgray, lightblue, lightgreen, lightcyan, lightred, lightmagenta, yellow, white };
#endif

enum {
    /* GraphResult codes */
    grok = 0, grnoinitgraph = -1, grnodetected = -2, grfilenotfound = -3, grinvaliddriver = -4,
    grnoloadmem = -5, grnoscanmem = -6, grnofloodmem = -7, grfontnotfound = -8, grnofontmem = -9,
    grinvalidmode = -10, grerror = -11, grioerror = -12, grinvalidfont = -13, grinvalidfontnum = -14,
    /* drivers */
    currentdriver = -128, detect = 0, cga = 1, mcga = 2, ega = 3, ega64 = 4, egamono = 5, ibm8514 = 6,
    hercmono = 7, att400 = 8, vga = 9, pc3270 = 10,
    /* modes */
    cgac0 = 0, cgac1 = 1, cgac2 = 2, cgac3 = 3, cgahi = 4,
    mcgac0 = 0, mcgac1 = 1, mcgac2 = 2, mcgac3 = 3, mcgamed = 4, mcgahi = 5,
    egalo = 0, egahi = 1, ega64lo = 0, ega64hi = 1, egamonohi = 3, hercmonohi = 0,
    att400c0 = 0, att400c1 = 1, att400c2 = 2, att400c3 = 3, att400med = 4, att400hi = 5,
    vgalo = 0, vgamed = 1, vgahi = 2, pc3270hi = 0, ibm8514lo = 0, ibm8514hi = 1,
    maxcolors = 15,
    /* lines */
    solidln = 0, dottedln = 1, centerln = 2, dashedln = 3, userbitln = 4, normwidth = 1, thickwidth = 3,
    /* text */
    defaultfont = 0, triplexfont = 1, smallfont = 2, sansseriffont = 3, gothicfont = 4,
    horizdir = 0, vertdir = 1, usercharsize = 0,
    lefttext = 0, centertext = 1, righttext = 2, bottomtext = 0, toptext = 2,
    clipon = 1, clipoff = 0, topon = 1, topoff = 0,
    /* fills */
    emptyfill = 0, solidfill = 1, linefill = 2, ltslashfill = 3, slashfill = 4, bkslashfill = 5,
    ltbkslashfill = 6, hatchfill = 7, xhatchfill = 8, interleavefill = 9, widedotfill = 10,
    closedotfill = 11, userfill = 12,
    /* PutImage and SetWriteMode */
    normalput = 0, copyput = 0, xorput = 1, orput = 2, andput = 3, notput = 4
};

extern void *graphgetmemptr;
extern void *graphfreememptr;

void arc(int16_t x, int16_t y, uint16_t stangle, uint16_t endangle, uint16_t radius);
void bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void bar3d(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, uint8_t top);
void circle(int16_t x, int16_t y, uint16_t radius);
void cleardevice(void);
void clearviewport(void);
void closegraph(void);
void detectgraph(int16_t *graphdriver, int16_t *graphmode);
void drawpoly(uint16_t numpoints, const void *polypoints);
void ellipse(int16_t x, int16_t y, uint16_t stangle, uint16_t endangle, uint16_t xradius, uint16_t yradius);
void fillellipse(int16_t x, int16_t y, uint16_t xradius, uint16_t yradius);
void fillpoly(uint16_t numpoints, const void *polypoints);
void floodfill(int16_t x, int16_t y, uint16_t border);
void getarccoords(arccoordstype *arccoords);
void getaspectratio(uint16_t *xasp, uint16_t *yasp);
uint16_t getbkcolor(void);
uint16_t getcolor(void);
void getdefaultpalette(palettetype *palette);
char *getdrivername(void);
void getfillpattern(uint8_t *fillpattern);
void getfillsettings(fillsettingstype *fillinfo);
int16_t getgraphmode(void);
void getimage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void *bitmap);
void getlinesettings(linesettingstype *lineinfo);
uint16_t getmaxcolor(void);
int16_t getmaxmode(void);
int16_t getmaxx(void);
int16_t getmaxy(void);
char *getmodename(int16_t modenumber);
void getmoderange(int16_t graphdriver, int16_t *lomode, int16_t *himode);
void getpalette(palettetype *palette);
int16_t getpalettesize(void);
uint16_t getpixel(int16_t x, int16_t y);
void gettextsettings(textsettingstype *textinfo);
void getviewsettings(viewporttype *viewport);
int16_t getx(void);
int16_t gety(void);
void graphdefaults(void);
char *grapherrormsg(int16_t errorcode);
int16_t graphresult(void);
uint16_t imagesize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void initgraph(int16_t *graphdriver, int16_t *graphmode, const char *pathtodriver);
int16_t installuserdriver(const char *name, void *autodetectptr);
int16_t installuserfont(const char *fontfilename);
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void linerel(int16_t dx, int16_t dy);
void lineto(int16_t x, int16_t y);
void moverel(int16_t dx, int16_t dy);
void moveto(int16_t x, int16_t y);
void outtext(const char *textstring);
void outtextxy(int16_t x, int16_t y, const char *textstring);
void pieslice(int16_t x, int16_t y, uint16_t stangle, uint16_t endangle, uint16_t radius);
void putimage(int16_t x, int16_t y, const void *bitmap, uint16_t bitblt);
void putpixel(int16_t x, int16_t y, uint16_t pixel);
void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
int16_t registerbgidriver(void *driver);
int16_t registerbgifont(void *font);
void restorecrtmode(void);
void sector(int16_t x, int16_t y, uint16_t stangle, uint16_t endangle, uint16_t xradius, uint16_t yradius);
void setactivepage(uint16_t page);
void setallpalette(const void *palette);
void setaspectratio(uint16_t xasp, uint16_t yasp);
void setbkcolor(uint16_t colornum);
void setcolor(uint16_t color);
void setfillpattern(const uint8_t *pattern, uint16_t color);
void setfillstyle(uint16_t pattern, uint16_t color);
void setgraphbufsize(uint16_t bufsize);
void setgraphmode(int16_t mode);
void setlinestyle(uint16_t linestyle, uint16_t pattern, uint16_t thickness);
void setpalette(uint16_t colornum, int8_t color);
void setrgbpalette(int16_t colornum, int16_t redvalue, int16_t greenvalue, int16_t bluevalue);
void settextjustify(uint16_t horiz, uint16_t vert);
void settextstyle(uint16_t font, uint16_t direction, uint16_t charsize);
void setusercharsize(uint16_t multx, uint16_t divx, uint16_t multy, uint16_t divy);
void setviewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t clip);
void setvisualpage(uint16_t page);
void setwritemode(int16_t writemode);
uint16_t textheight(const char *textstring);
uint16_t textwidth(const char *textstring);

/* In translated code (veltmac.h included before), a one-character string
 * literal arrives as a character constant: it becomes a string again. */
#ifdef VELT_STRARG
#define outtext(s) outtext(VELT_STRARG(s))
#define outtextxy(x, y, s) outtextxy(x, y, VELT_STRARG(s))
#define textwidth(s) textwidth(VELT_STRARG(s))
#define textheight(s) textheight(VELT_STRARG(s))
#endif

/* For the library and its tests: the colour index of a pixel of a page
 * in screen coordinates (-1 outside the screen or with graphics closed),
 * and the PNG of the visual page (0 when written). */
int velt_graph_page_pixel(int page, int x, int y);
int velt_graph_write_png(const char *path);
/* Keys of the graphics window: -1 when no window takes them; otherwise
 * with wait 0, 1 when a key is waiting, else 0; with wait 1, the next key:
 * a character 0..255, or 0x100 + the scan code of an extended key.  While
 * graphics is open with a window, Crt's KeyPressed and ReadKey ask here. */
int velt_graph_key(int wait);

#ifdef __cplusplus
}
#endif

#endif
