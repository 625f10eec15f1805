// The Graph unit drawing in memory (VELT_GRAPH=headless): pixels at chosen
// points and whole rows against values worked out by hand from the drawing
// rules, the modes and results, images, pages, text and the PNG file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "graph.h"
#include "graph_internal.h"

namespace {

class Graph : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELT_GRAPH", "headless", 1);
        open(vga, vgahi);
    }
    void TearDown() override { closegraph(); }

    void open(int16_t driver, int16_t mode) {
        int16_t d = driver, m = mode;
        initgraph(&d, &m, "");
        ASSERT_EQ(graphresult(), grok);
    }

    // The colours of pixels x0..x1 of screen row y on the visual page.
    static std::string row(int y, int x0, int x1, int page = 0) {
        std::string r;
        for (int x = x0; x <= x1; ++x) {
            int c = velt_graph_page_pixel(page, x, y);
            r += c == 0 ? '.' : c < 10 ? char('0' + c) : char('A' + c - 10);
        }
        return r;
    }
};

TEST_F(Graph, InitGraphDetectsVgaHi) {
    int16_t d = detect, m = 0;
    initgraph(&d, &m, "C:\\TP\\BGI");
    EXPECT_EQ(graphresult(), grok);
    EXPECT_EQ(d, vga);
    EXPECT_EQ(m, vgahi);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    EXPECT_EQ(getmaxcolor(), 15);
    EXPECT_EQ(getcolor(), 15);  // the highest colour at start
    EXPECT_EQ(getgraphmode(), vgahi);
    EXPECT_STREQ(getdrivername(), "VGA");
    EXPECT_STREQ(getmodename(vgahi), "640 x 480 VGA");
    int16_t lo, hi;
    getmoderange(vga, &lo, &hi);
    EXPECT_EQ(lo, vgalo);
    EXPECT_EQ(hi, vgahi);
}

struct ModeCase {
    int16_t driver, mode;
    int maxx, maxy, maxcolor;
};

TEST_F(Graph, CgaAndEgaModesKeepTheirSizeAndColours) {
    const ModeCase cases[] = {
        {cga, cgac1, 319, 199, 3}, {cga, cgahi, 639, 199, 1}, {ega, egahi, 639, 349, 15},
        {ega, egalo, 639, 199, 15}, {vga, vgamed, 639, 349, 15}, {hercmono, hercmonohi, 719, 347, 1},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.driver * 100 + c.mode);
        open(c.driver, c.mode);
        EXPECT_EQ(getmaxx(), c.maxx);
        EXPECT_EQ(getmaxy(), c.maxy);
        EXPECT_EQ(getmaxcolor(), c.maxcolor);
        putpixel(1, 1, 15);  // masked to the mode's colours
        EXPECT_EQ(getpixel(1, 1), c.maxcolor);
    }
}

TEST_F(Graph, ErrorsOfInitGraphGoToTheDriverAndGraphResult) {
    int16_t d = vga, m = 7;
    initgraph(&d, &m, "");
    EXPECT_EQ(d, grinvalidmode);
    EXPECT_EQ(graphresult(), grinvalidmode);
    EXPECT_EQ(graphresult(), grok);  // read once
    d = 42, m = 0;
    initgraph(&d, &m, "");
    EXPECT_EQ(d, grinvaliddriver);
    EXPECT_STREQ(grapherrormsg(grinvalidmode), "Invalid graphics mode for selected driver");
    EXPECT_STREQ(grapherrormsg(grok), "No error");
    EXPECT_STREQ(grapherrormsg(-99), "Graphics error #-99");
}

TEST_F(Graph, DrawingWithoutGraphicsIsAnError) {
    closegraph();
    putpixel(0, 0, 1);
    EXPECT_EQ(graphresult(), grnoinitgraph);
    line(0, 0, 5, 5);
    EXPECT_EQ(graphresult(), grnoinitgraph);
    EXPECT_EQ(velt_graph_page_pixel(0, 0, 0), -1);
    open(vga, vgahi);  // for TearDown
}

// RestoreCrtMode stops drawing and keeps the mode for SetGraphMode, which
// starts it again cleared; CloseGraph still ends it.
TEST_F(Graph, RestoreCrtModeAndSetGraphMode) {
    putpixel(1, 1, 5);
    restorecrtmode();
    putpixel(2, 2, 5);
    EXPECT_EQ(graphresult(), grnoinitgraph);
    EXPECT_EQ(velt_graph_page_pixel(0, 1, 1), 5);  // the picture is kept
    setgraphmode(vgamed);
    EXPECT_EQ(graphresult(), grok);
    EXPECT_EQ(getmaxy(), 349);
    EXPECT_EQ(getpixel(1, 1), 0);
    restorecrtmode();
    closegraph();
    EXPECT_EQ(graphresult(), grok);
    open(vga, vgahi);  // for TearDown
}

// Bresenham: for each x the y nearest to the ideal line, y = 0.4 x.
TEST_F(Graph, LinesFollowBresenham) {
    setcolor(14);
    line(0, 0, 5, 2);
    EXPECT_EQ(row(0, 0, 6), "EE.....");
    EXPECT_EQ(row(1, 0, 6), "..EE...");
    EXPECT_EQ(row(2, 0, 6), "....EE.");
    // steep: for each y the nearest x to x = 0.25 y
    line(20, 0, 21, 4);
    EXPECT_EQ(row(0, 19, 22), ".E..");
    EXPECT_EQ(row(1, 19, 22), ".E..");
    EXPECT_EQ(row(2, 19, 22), "..E.");  // 20.5: the tie goes to the step
    EXPECT_EQ(row(3, 19, 22), "..E.");
    EXPECT_EQ(row(4, 19, 22), "..E.");
    // LineTo and LineRel move the current pointer
    moveto(30, 10);
    lineto(33, 10);
    linerel(0, 2);
    EXPECT_EQ(getx(), 33);
    EXPECT_EQ(gety(), 12);
    EXPECT_EQ(row(10, 29, 34), ".EEEE.");
    EXPECT_EQ(row(12, 29, 34), "....E.");
}

TEST_F(Graph, LineStylesAndThickness) {
    setlinestyle(dottedln, 0, normwidth);  // 1100 1100 ...
    line(0, 0, 9, 0);
    EXPECT_EQ(row(0, 0, 9), "FF..FF..FF");
    setlinestyle(userbitln, 0x8001, normwidth);  // first and sixteenth pixel
    line(0, 2, 17, 2);
    EXPECT_EQ(row(2, 0, 17), "F..............FF.");
    setlinestyle(solidln, 0, thickwidth);  // three rows across a flat line
    line(2, 6, 4, 6);
    EXPECT_EQ(row(4, 0, 6), ".......");
    EXPECT_EQ(row(5, 0, 6), "..FFF..");
    EXPECT_EQ(row(6, 0, 6), "..FFF..");
    EXPECT_EQ(row(7, 0, 6), "..FFF..");
    EXPECT_EQ(row(8, 0, 6), ".......");
    setlinestyle(7, 0, normwidth);
    EXPECT_EQ(graphresult(), grerror);
}

// Midpoint circle of radius 3: rows 0 and 1 at dx = 3, row 2 at dx = 2,
// row 3 at dx = -1..1 (VGAHi has square pixels: aspect 10000:10000).
TEST_F(Graph, CirclesFollowTheMidpointRule) {
    setcolor(2);
    circle(10, 10, 3);
    EXPECT_EQ(row(6, 6, 14), ".........");
    EXPECT_EQ(row(7, 6, 14), "...222...");
    EXPECT_EQ(row(8, 6, 14), "..2...2..");
    EXPECT_EQ(row(9, 6, 14), ".2.....2.");
    EXPECT_EQ(row(10, 6, 14), ".2.....2.");
    EXPECT_EQ(row(11, 6, 14), ".2.....2.");
    EXPECT_EQ(row(12, 6, 14), "..2...2..");
    EXPECT_EQ(row(13, 6, 14), "...222...");
    EXPECT_EQ(row(14, 6, 14), ".........");
    uint16_t xasp, yasp;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(xasp, 10000);
    EXPECT_EQ(yasp, 10000);
}

// The quarter from 0 to 90 degrees: right and up from the centre.
TEST_F(Graph, ArcsKeepThePointsInTheirAngles) {
    setcolor(3);
    arc(50, 50, 0, 90, 3);
    EXPECT_EQ(row(47, 46, 54), "....33...");  // (0,-3) and (1,-3)
    EXPECT_EQ(row(48, 46, 54), "......3..");  // (2,-2)
    EXPECT_EQ(row(49, 46, 54), ".......3.");  // (3,-1)
    EXPECT_EQ(row(50, 46, 54), ".......3.");  // (3,0)
    EXPECT_EQ(row(51, 46, 54), ".........");
    arccoordstype a;
    getarccoords(&a);
    EXPECT_EQ(a.x, 50);
    EXPECT_EQ(a.xstart, 53);
    EXPECT_EQ(a.ystart, 50);
    EXPECT_EQ(a.xend, 50);
    EXPECT_EQ(a.yend, 47);
    // 270 to 90 passes through 0: the right half
    arc(80, 50, 270, 90, 3);
    EXPECT_EQ(row(50, 76, 84), ".......3.");
    EXPECT_EQ(row(53, 76, 84), "....33...");  // (0,3) and (1,3)
}

TEST_F(Graph, RectanglesBarsAndPatterns) {
    setcolor(1);
    rectangle(2, 2, 6, 4);
    EXPECT_EQ(row(2, 1, 7), ".11111.");
    EXPECT_EQ(row(3, 1, 7), ".1...1.");
    EXPECT_EQ(row(4, 1, 7), ".11111.");
    setfillstyle(solidfill, 4);
    bar(10, 10, 13, 11);  // the edges included, no outline
    EXPECT_EQ(row(10, 9, 14), ".4444.");
    EXPECT_EQ(row(11, 9, 14), ".4444.");
    EXPECT_EQ(row(12, 9, 14), "......");
    // LineFill: rows 0, 1, 4, 5 of every 8 take the colour, the others
    // the background, fixed to the screen
    setfillstyle(linefill, 2);
    bar(16, 0, 19, 7);
    for (int y : {0, 1, 4, 5}) EXPECT_EQ(row(y, 16, 19), "2222") << y;
    for (int y : {2, 3, 6, 7}) EXPECT_EQ(row(y, 16, 19), "....") << y;
    const uint8_t checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    setfillpattern(checker, 5);
    bar(24, 0, 31, 1);
    EXPECT_EQ(row(0, 24, 31), "5.5.5.5.");
    EXPECT_EQ(row(1, 24, 31), ".5.5.5.5");
    fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, userfill);
    EXPECT_EQ(fs.color, 5);
    uint8_t back[8];
    getfillpattern(back);
    EXPECT_EQ(back[1], 0x55);
}

TEST_F(Graph, Bar3DDrawsItsDepth) {
    setcolor(15);
    setfillstyle(solidfill, 1);
    bar3d(10, 10, 20, 20, 5, topon);
    EXPECT_EQ(getpixel(15, 15), 1);   // inside
    EXPECT_EQ(getpixel(10, 15), 15);  // outline
    EXPECT_EQ(getpixel(23, 7), 15);   // on (20,10)-(25,5)
    EXPECT_EQ(getpixel(25, 12), 15);  // the side x = 25, y 5..15
    EXPECT_EQ(getpixel(18, 5), 15);   // the top y = 5, x 15..25
    EXPECT_EQ(getpixel(25, 17), 0);
}

// Even-odd fill through pixel centres: row y of the triangle (0,0) (8,0)
// (0,8) fills x = 0 .. 8 - y; the outline in the current colour over it.
TEST_F(Graph, FillPolyFillsBetweenCrossings) {
    const pointtype triangle[3] = {{0, 0}, {8, 0}, {0, 8}};
    setcolor(15);
    setfillstyle(solidfill, 2);
    fillpoly(3, triangle);
    EXPECT_EQ(row(0, 0, 9), "FFFFFFFFF.");
    EXPECT_EQ(row(3, 0, 9), "F2222F....");
    EXPECT_EQ(row(6, 0, 9), "F2F.......");
    EXPECT_EQ(row(8, 0, 9), "F.........");
    EXPECT_EQ(row(9, 0, 9), "..........");
    // DrawPoly: the outline only
    const pointtype open_path[3] = {{20, 0}, {24, 0}, {24, 2}};
    drawpoly(3, open_path);
    EXPECT_EQ(row(0, 19, 25), ".FFFFF.");
    EXPECT_EQ(row(1, 19, 25), ".....F.");
    EXPECT_EQ(row(2, 19, 25), ".....F.");
}

TEST_F(Graph, FloodFillStopsAtTheBorder) {
    setcolor(15);
    rectangle(20, 20, 26, 24);
    line(23, 20, 23, 24);  // two rooms
    setfillstyle(solidfill, 14);
    floodfill(21, 22, 15);
    EXPECT_EQ(row(22, 19, 27), ".FEEF..F.");
    EXPECT_EQ(row(21, 19, 27), ".FEEF..F.");
    EXPECT_EQ(row(24, 19, 27), ".FFFFFFF.");
    floodfill(23, 22, 15);  // on the border: nothing
    EXPECT_EQ(row(22, 19, 27), ".FEEF..F.");
}

TEST_F(Graph, ViewportsMoveAndClip) {
    setviewport(100, 100, 149, 149, clipon);
    setcolor(9);
    putpixel(0, 0, 9);
    EXPECT_EQ(velt_graph_page_pixel(0, 100, 100), 9);
    EXPECT_EQ(getpixel(0, 0), 9);  // viewport coordinates
    line(-10, 5, 60, 5);
    EXPECT_EQ(row(105, 98, 151), ".." + std::string(50, '9') + "..");
    viewporttype v;
    getviewsettings(&v);
    EXPECT_EQ(v.x1, 100);
    EXPECT_EQ(v.y2, 149);
    EXPECT_EQ(v.clip, 1);
    clearviewport();
    EXPECT_EQ(row(105, 98, 151), std::string(54, '.'));
    setviewport(100, 100, 149, 149, clipoff);
    putpixel(60, 5, 9);  // outside the viewport, inside the screen
    EXPECT_EQ(velt_graph_page_pixel(0, 160, 105), 9);
    setviewport(0, 0, 640, 10, clipon);  // beyond the screen: refused
    EXPECT_EQ(graphresult(), grerror);
    getviewsettings(&v);
    EXPECT_EQ(v.x1, 100);
    cleardevice();
    EXPECT_EQ(velt_graph_page_pixel(0, 160, 105), 0);
}

TEST_F(Graph, XorLinesUndrawThemselves) {
    setwritemode(xorput);
    setcolor(15);
    putpixel(3, 0, 4);  // red under the line: 4 xor 15 = 11
    line(0, 0, 5, 0);
    EXPECT_EQ(row(0, 0, 6), "FFFBFF.");
    line(0, 0, 5, 0);
    EXPECT_EQ(row(0, 0, 6), "...4...");
    rectangle(10, 10, 14, 13);  // every pixel once: the corners are set
    EXPECT_EQ(row(10, 10, 14), "FFFFF");
    EXPECT_EQ(row(11, 10, 14), "F...F");
    rectangle(10, 10, 14, 13);
    EXPECT_EQ(row(10, 10, 14), ".....");
    EXPECT_EQ(row(13, 10, 14), ".....");
    const pointtype closed[4] = {{20, 20}, {24, 20}, {20, 24}, {20, 20}};
    drawpoly(4, closed);  // no vertex twice: all three set
    EXPECT_EQ(getpixel(20, 20), 15);
    EXPECT_EQ(getpixel(24, 20), 15);
    EXPECT_EQ(getpixel(20, 24), 15);
    putpixel(30, 30, 2);  // PutPixel ignores the write mode
    putpixel(30, 30, 2);
    EXPECT_EQ(getpixel(30, 30), 2);
}

TEST_F(Graph, FilledEllipsesAndSlices) {
    setcolor(15);
    setfillstyle(solidfill, 2);
    fillellipse(200, 200, 4, 2);
    EXPECT_EQ(getpixel(200, 200), 2);
    EXPECT_EQ(getpixel(204, 200), 15);  // the ends of the axes are outline
    EXPECT_EQ(getpixel(200, 202), 15);
    EXPECT_EQ(getpixel(205, 200), 0);
    EXPECT_EQ(getpixel(200, 203), 0);
    pieslice(100, 100, 0, 90, 10);
    EXPECT_EQ(getpixel(105, 95), 2);    // 45 degrees, inside
    EXPECT_EQ(getpixel(95, 105), 0);    // 225 degrees
    EXPECT_EQ(getpixel(100, 100), 15);  // the radii meet at the centre
    EXPECT_EQ(getpixel(105, 100), 15);  // on the radius along 0 degrees
    EXPECT_EQ(getpixel(100, 90), 15);   // the arc's top
    sector(300, 300, 180, 270, 6, 3);
    EXPECT_EQ(getpixel(297, 301), 2);  // lower left
    EXPECT_EQ(getpixel(303, 301), 0);  // lower right
}

// The font's 'A': ".###." over "#...#" ... with "#####" in row 3, in
// columns 1 to 5 of the cell.
TEST_F(Graph, TextWithTheBitmapFont) {
    setcolor(14);
    outtextxy(0, 0, "A");
    EXPECT_EQ(row(0, 0, 7), "..EEE...");
    EXPECT_EQ(row(1, 0, 7), ".E...E..");
    EXPECT_EQ(row(3, 0, 7), ".EEEEE..");
    EXPECT_EQ(row(7, 0, 7), "........");
    EXPECT_EQ(textwidth("Hello"), 40);
    EXPECT_EQ(textheight("Hello"), 8);
    settextstyle(defaultfont, horizdir, 2);  // each pixel a 2x2 block
    outtextxy(20, 0, "A");
    EXPECT_EQ(row(0, 20, 35), "....EEEEEE......");
    EXPECT_EQ(row(1, 20, 35), "....EEEEEE......");
    EXPECT_EQ(textwidth("AB"), 32);
    // centred both ways on (100, 100): the box 16 x 8 at (92, 96)
    settextstyle(defaultfont, horizdir, 1);
    settextjustify(centertext, centertext);
    outtextxy(100, 100, "AA");
    EXPECT_EQ(row(96, 92, 107), "..EEE.....EEE...");
    // vertical: turned a quarter counter-clockwise, reading upwards
    settextjustify(lefttext, toptext);
    settextstyle(defaultfont, vertdir, 1);
    outtextxy(50, 50, "A");
    EXPECT_EQ(getpixel(50, 53), 14);  // glyph row 0, columns 2..4 -> y 55..53
    EXPECT_EQ(getpixel(50, 55), 14);
    EXPECT_EQ(getpixel(50, 56), 0);
    EXPECT_EQ(getpixel(53, 52), 14);  // row 3, columns 1..5 -> y 56..52
    EXPECT_EQ(getpixel(53, 51), 0);
    // OutText moves the pointer when horizontal and left-justified
    settextstyle(defaultfont, horizdir, 1);
    moveto(0, 20);
    outtext("abc");
    EXPECT_EQ(getx(), 24);
    textsettingstype t;
    gettextsettings(&t);
    EXPECT_EQ(t.direction, horizdir);
    // stroked fonts fall back to the bitmap font at half their size
    settextstyle(triplexfont, horizdir, 4);
    EXPECT_EQ(textheight("x"), 16);
    settextstyle(11, horizdir, 1);
    EXPECT_EQ(graphresult(), grinvalidfontnum);
}

TEST_F(Graph, ImagesAndTheirOperators) {
    putpixel(0, 0, 1);
    putpixel(1, 0, 2);
    putpixel(2, 1, 3);
    EXPECT_EQ(imagesize(0, 0, 2, 1), 6 + 2 * 2);  // two pixels a byte, rows of 2 bytes
    std::vector<uint8_t> image(imagesize(0, 0, 2, 1));
    getimage(0, 0, 2, 1, image.data());
    EXPECT_EQ(image[0], 2);  // width - 1
    EXPECT_EQ(image[2], 1);  // height - 1
    EXPECT_EQ(image[6], 0x12);
    putimage(10, 10, image.data(), copyput);
    EXPECT_EQ(row(10, 10, 12), "12.");
    EXPECT_EQ(row(11, 10, 12), "..3");
    putimage(10, 10, image.data(), xorput);
    EXPECT_EQ(row(10, 10, 12), "...");
    putpixel(20, 20, 6);
    putimage(20, 20, image.data(), orput);  // 6 | 1 = 7
    putimage(21, 20, image.data(), andput);  // at (21,20): 0 & 1 = 0, (22,20): 0 & 2 = 0
    EXPECT_EQ(row(20, 20, 22), "7..");
    putimage(30, 30, image.data(), notput);  // 15 - colour
    EXPECT_EQ(row(30, 30, 32), "EDF");
    EXPECT_EQ(imagesize(0, 0, 639, 479), 0);  // above 64 KiB
    EXPECT_EQ(graphresult(), grerror);
}

TEST_F(Graph, PagesAreDrawnAndShownApart) {
    open(vga, vgamed);  // two pages
    setactivepage(1);
    putpixel(5, 5, 12);
    EXPECT_EQ(velt_graph_page_pixel(1, 5, 5), 12);
    EXPECT_EQ(velt_graph_page_pixel(0, 5, 5), 0);
    setvisualpage(1);
    setactivepage(2);  // VGAMed has two
    EXPECT_EQ(graphresult(), grerror);
}

TEST_F(Graph, PaletteAndBackground) {
    uint8_t rgb[3];
    velt_graph_rgb(brown, rgb);  // colour 6 is register value 20: dark yellow
    EXPECT_EQ(rgb[0], 170);
    EXPECT_EQ(rgb[1], 85);
    EXPECT_EQ(rgb[2], 0);
    setrgbpalette(20, 252, 0, 0);  // the VGA register behind brown
    velt_graph_rgb(brown, rgb);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    setpalette(1, 63);  // blue shows white
    velt_graph_rgb(1, rgb);
    EXPECT_EQ(rgb[2], 255);
    EXPECT_EQ(rgb[1], 255);
    setbkcolor(blue);  // colour 0 shows blue; pixels keep colour 0
    velt_graph_rgb(0, rgb);
    EXPECT_EQ(rgb[2], 170);
    EXPECT_EQ(getbkcolor(), blue);
    EXPECT_EQ(getpixel(0, 0), 0);
    palettetype p;
    getpalette(&p);
    EXPECT_EQ(p.size, 16);
    EXPECT_EQ(p.colors[1], 63);
    getdefaultpalette(&p);
    EXPECT_EQ(p.colors[6], 20);
    palettetype mine = {16, {0, -1, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
    setallpalette(&mine);
    getpalette(&p);
    EXPECT_EQ(p.colors[1], 63);  // -1 leaves it
    EXPECT_EQ(p.colors[2], 4);
    EXPECT_EQ(getpalettesize(), 16);
}

// The PNG: signature, IHDR, one stored deflate block per 65535 bytes,
// IEND with its fixed CRC; a pixel read back from the rows.
TEST_F(Graph, PngHoldsTheVisualPage) {
    putpixel(3, 2, lightred);  // register 60: 255, 85, 85
    // of this process alone: builds of other trees may run the same test
    const std::string path = ::testing::TempDir() + "graph_test_" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(velt_graph_write_png(path.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    ASSERT_GT(png.size(), 100u);
    auto u8 = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(png[i])); };
    auto u32 = [&](std::size_t i) { return u8(i) << 24 | u8(i + 1) << 16 | u8(i + 2) << 8 | u8(i + 3); };
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(u32(16), 640u);
    EXPECT_EQ(u32(20), 480u);
    EXPECT_EQ(u8(24), 8u);  // bits
    EXPECT_EQ(u8(25), 2u);  // RGB
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    ASSERT_EQ(png.substr(37, 4), "IDAT");
    const std::size_t idat = 41, row_bytes = 1 + 3 * 640;
    EXPECT_EQ(u32(33), 2 + row_bytes * 480 + 5 * ((row_bytes * 480 + 65534) / 65535) + 4);
    std::string raw;
    std::size_t at = idat + 2;
    for (;;) {
        unsigned final_block = u8(at), n = u8(at + 1) | u8(at + 2) << 8;
        EXPECT_EQ(n ^ (u8(at + 3) | u8(at + 4) << 8), 0xFFFFu);
        raw += png.substr(at + 5, n);
        at += 5 + n;
        if (final_block) break;
    }
    ASSERT_EQ(raw.size(), row_bytes * 480);
    const std::size_t pixel = 2 * row_bytes + 1 + 3 * 3;
    EXPECT_EQ(raw[2 * row_bytes], 0);  // filter
    EXPECT_EQ(static_cast<unsigned char>(raw[pixel]), 255);
    EXPECT_EQ(static_cast<unsigned char>(raw[pixel + 1]), 85);
    EXPECT_EQ(static_cast<unsigned char>(raw[pixel + 2]), 85);
    EXPECT_EQ(static_cast<unsigned char>(raw[pixel + 3]), 0);  // (4,2) black
}

}  // namespace
