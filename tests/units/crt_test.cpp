// The pieces of Crt that need no terminal: the key decoder, the screen
// model and the renderer's escape sequences.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "runtime/crt_internal.h"
#include "dos.h"
#include "velt/internal.h"

namespace {

constexpr int kExt = EXT_KEY_BASE;

// The death tests of this program (here and in dos_test.cpp) run in a fresh
// process, started anew, not forked from one where the library may have
// started threads.
struct ThreadsafeDeathTests : ::testing::Environment {
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};
const auto *threadsafe = ::testing::AddGlobalTestEnvironment(new ThreadsafeDeathTests);

struct KeyCase {
    const char *bytes;
    int used;
    int key;
};

TEST(CrtKeys, TerminalSequencesBecomeTheDialectsCodes)
{
    const KeyCase cases[] = {
        {"a", 1, 'a'},           {"\r", 1, 13},            {"\x7f", 1, 8},          {"\x1b[A", 3, kExt + 72},
        {"\x1b[B", 3, kExt + 80}, {"\x1b[C", 3, kExt + 77}, {"\x1b[D", 3, kExt + 75}, {"\x1bOA", 3, kExt + 72},
        {"\x1b[H", 3, kExt + 71}, {"\x1b[F", 3, kExt + 79}, {"\x1b[1~", 4, kExt + 71}, {"\x1b[4~", 4, kExt + 79},
        {"\x1b[5~", 4, kExt + 73}, {"\x1b[6~", 4, kExt + 81}, {"\x1b[2~", 4, kExt + 82}, {"\x1b[3~", 4, kExt + 83},
        {"\x1bOP", 3, kExt + 59}, {"\x1bOS", 3, kExt + 62}, {"\x1b[15~", 5, kExt + 63}, {"\x1b[21~", 5, kExt + 68},
        {"\x1b[23~", 5, kExt + 133}, {"\x1b[24~", 5, kExt + 134}, {"\x1b[[A", 4, kExt + 59},
        {"\x1b[1;5C", 6, kExt + 116}, {"\x1b[1;5D", 6, kExt + 115}, {"\x1b[5;5~", 6, kExt + 132},
        {"\x1b[1;2P", 6, kExt + 84}, {"\x1b[1;3B", 6, kExt + 160}, {"\x1b[Z", 3, kExt + 15},
        {"\x1bx", 2, kExt + 45}, {"\x1b" "1", 2, kExt + 120}, {"\x1b\x1b", 1, 27},
        {"\xc3\xa4", 2, 0x84},   {"\xe2\x94\x80", 3, 0xC4}, {"\xe2\x82\xac", 3, '?'},
    };
    for (const KeyCase &c : cases) {
        int key = -99;
        int n = (int)strlen(c.bytes);
        EXPECT_EQ(crt_decode_key((const unsigned char *)c.bytes, n, &key), c.used) << c.bytes + 1;
        EXPECT_EQ(key, c.key) << c.bytes + 1;
    }
}

TEST(CrtKeys, ASequenceCutShortWaitsForItsRest)
{
    for (const char *part : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\xe2\x94"}) {
        int key = -99;
        EXPECT_EQ(crt_decode_key((const unsigned char *)part, (int)strlen(part), &key), 0) << part + 1;
    }
    int key = 0;
    EXPECT_EQ(crt_decode_key((const unsigned char *)"\x1b[99~", 5, &key), 5);
    EXPECT_EQ(key, -1) << "an unknown key is dropped whole";
}

class CrtScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        crt_screen_init(velt_membase());
        windmin = 0;
        windmax = 24 << 8 | 79;
        textattr = 0x07;
    }
    // The characters of row y (1-based), trailing blanks removed.
    static std::string row(int y)
    {
        std::string s;
        for (int x = 0; x < 80; x++) s += (char)crt_cell(x, y - 1)[0];
        return s.erase(s.find_last_not_of(' ') + 1);
    }
    static int attr(int x, int y) { return crt_cell(x - 1, y - 1)[1]; }
};

TEST_F(CrtScreen, TextWrapsAndScrollsInsideTheWindow)
{
    window(11, 3, 15, 4);
    textattr = 0x1E;
    const char text[] = "abcdefgh\nij\nkl";
    crt_put_text(text, sizeof text - 1);
    // abcde | fgh, then ij scrolls abcde away, then kl scrolls fgh away.
    EXPECT_EQ(row(3), std::string(10, ' ') + "ij");
    EXPECT_EQ(row(4), std::string(10, ' ') + "kl");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(5), "");
    EXPECT_EQ(attr(15, 4), 0x1E) << "the scrolled-in line takes TextAttr";
    EXPECT_EQ(attr(16, 4), 0x07) << "outside the window nothing changes";
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
}

TEST_F(CrtScreen, GotoXYOutsideTheWindowIsIgnored)
{
    window(10, 10, 20, 12);
    gotoxy(3, 2);
    gotoxy(12, 1);
    gotoxy(0, 1);
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
    EXPECT_EQ(crt_cursor_x(), 11);
    EXPECT_EQ(crt_cursor_y(), 10);
    window(30, 5, 20, 6); // x1 > x2: ignored
    EXPECT_EQ(windmin, (9 << 8) | 9);
}

TEST_F(CrtScreen, InsLineDelLineClrEolAndClrScrWorkOnTheWindow)
{
    for (int y = 1; y <= 4; y++) {
        gotoxy(1, (uint8_t)y);
        char c = (char)('0' + y);
        crt_put_text(&c, 1);
    }
    window(1, 2, 80, 4);
    textattr = 0x20;
    gotoxy(1, 2);
    insline(); // rows 2..4 of the screen were 2,3,4: now 2,blank,3
    EXPECT_EQ(row(1), "1");
    EXPECT_EQ(row(2), "2");
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(attr(1, 3), 0x20);
    EXPECT_EQ(row(4), "3") << "the line pushed out of the window is gone";
    gotoxy(1, 1);
    delline(); // 2 goes: blank,3,blank
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(3), "3");
    crt_put_text("abcdef", 6);
    gotoxy(3, 1);
    clreol();
    EXPECT_EQ(row(2), "ab");
    clrscr();
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(row(1), "1");
    EXPECT_EQ(attr(80, 4), 0x20);
    EXPECT_EQ(attr(80, 5), 0x07);
    EXPECT_EQ(wherex() * 100 + wherey(), 101);
}

TEST_F(CrtScreen, ColourRoutinesSetTheBitsOfTextAttr)
{
    textcolor(lightred);
    textbackground(blue);
    EXPECT_EQ(textattr, 0x1C);
    textcolor((uint8_t)(green | 0x80)); // Green + Blink
    EXPECT_EQ(textattr, 0x92);
    textbackground(15); // only three bits of background
    EXPECT_EQ(textattr, 0xF2);
    lowvideo();
    EXPECT_EQ(textattr, 0xF2);
    highvideo();
    EXPECT_EQ(textattr, 0xFA);
    normvideo();
    EXPECT_EQ(textattr, 0x07);
}

TEST_F(CrtScreen, TextModeSetsTheShapeOfTheScreen)
{
    const uint8_t *bios = velt_membase() + 0x400;
    textattr = 0x1E;
    textmode(co40);
    EXPECT_EQ(lastmode, co40);
    EXPECT_EQ(windmax, (24 << 8) | 39);
    EXPECT_EQ(bios[0x49], 1);
    EXPECT_EQ(bios[0x4A], 40);
    EXPECT_EQ(textattr, 0x07) << "TextMode restores the normal attribute";
    gotoxy(40, 25);
    EXPECT_EQ(wherex(), 40);
    gotoxy(41, 1);
    EXPECT_EQ(wherex(), 40) << "column 41 is outside";
    textmode(co80 + font8x8);
    EXPECT_EQ(windmax, (49 << 8) | 79);
    EXPECT_EQ(bios[0x84], 49);
    textmode(mono);
    crt_put_text("M", 1);
    EXPECT_EQ(velt_membase()[0xB0000], 'M') << "mode 7 has its screen at B000:0000";
    EXPECT_EQ(bios[0x63], 0xB4);
    textmode(co80);
    EXPECT_EQ(windmax, (24 << 8) | 79);
    EXPECT_EQ(bios[0x4A], 80);
}

TEST_F(CrtScreen, TheCursorIsTheBiosCursor)
{
    gotoxy(7, 3);
    EXPECT_EQ(velt_membase()[0x450], 6);
    EXPECT_EQ(velt_membase()[0x451], 2);
    velt_membase()[0x450] = 20;
    EXPECT_EQ(wherex(), 21);
}

// What the renderer writes, worked out from the VT100 sequences: hide the
// cursor, position, attribute (DOS red 4 is ANSI 1, blue 1 is ANSI 4), the
// character, then the cursor where the program left it.
TEST(CrtRender, OnlyChangedCellsAreWritten)
{
    uint8_t cells[3 * 2 * 2];
    for (int i = 0; i < 6; i++) {
        cells[2 * i] = ' ';
        cells[2 * i + 1] = 0x07;
    }
    uint16_t shown[6];
    char out[4096];
    size_t n = crt_render(cells, shown, 0, 3, 2, 80, 25, 0, 0, 0, out, sizeof out);
    EXPECT_EQ(std::string(out, n), "\x1b[?25l\x1b[1;1H\x1b[0;37;40m   \x1b[2;1H   \x1b[1;1H\x1b[?25h");
    cells[2 * 4] = 'X';
    cells[2 * 4 + 1] = 0x1C; // light red on blue
    cells[2 * 5] = 0xC4;     // a box line, on the same attribute as before
    n = crt_render(cells, shown, 1, 3, 2, 80, 25, 2, 1, 1, out, sizeof out);
    EXPECT_EQ(std::string(out, n), "\x1b[?25l\x1b[2;2H\x1b[0;91;44mX\x1b[0;37;40m\xe2\x94\x80\x1b[2;3H");
    n = crt_render(cells, shown, 1, 3, 2, 2, 1, 0, 0, 0, out, sizeof out);
    EXPECT_EQ(std::string(out, n), "\x1b[?25l\x1b[1;1H\x1b[?25h") << "a small terminal gets what fits";
}

TEST(CrtRender, BlinkOrBrightBackgroundAndCodePage437)
{
    uint8_t cells[2] = {0x01, 0xCE};
    uint16_t shown[1];
    char out[256];
    size_t n = crt_render(cells, shown, 0, 1, 1, 80, 25, 0, 0, 1, out, sizeof out);
    EXPECT_EQ(std::string(out, n), "\x1b[?25l\x1b[1;1H\x1b[0;93;41;5m\xe2\x98\xba\x1b[1;1H");
    crt_blink = 0; // INT 10h AX=1003h BL=0
    n = crt_render(cells, shown, 0, 1, 1, 80, 25, 0, 0, 1, out, sizeof out);
    crt_blink = 1;
    EXPECT_EQ(std::string(out, n), "\x1b[?25l\x1b[1;1H\x1b[0;93;101m\xe2\x98\xba\x1b[1;1H") << "light red behind";
}

// The start of a death-test child: standard input holds one key, standard
// output goes nowhere, and the library is started here only (the test
// process has one thread when it forks).
void start_child_with_key(char key)
{
    char in_name[] = "/tmp/velt-key-XXXXXX";
    int fd = mkstemp(in_name);
    if (write(fd, &key, 1) != 1) _exit(2);
    lseek(fd, 0, SEEK_SET);
    dup2(fd, 0);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    unlink(in_name);
    static char name[] = "crt_test";
    static char *argv[] = {name, nullptr};
    velt_init(1, argv);
}

// Crt's start takes the standard files over, so it runs in a child whose
// standard input is the key "a".
void ports_after_start()
{
    start_child_with_key('a');
    crt_start();
    int data = velt_inportb(0x60), status = velt_inportb(0x64);
    velt_outport(0x3D4, 0x200A); // cursor start register, bit 5: hidden
    int hidden = crt_cursor_hidden();
    velt_outportb(0x3D4, 0x0E);
    velt_outportb(0x3D5, 0);
    velt_outportb(0x3D4, 0x0F);
    velt_outportb(0x3D5, 81); // offset 81: row 2, column 2
    int low = velt_inportb(0x3D5);
    int key = readkey();
    fprintf(stderr, "60=%d 64=%d hidden=%d cursor=%d,%d 3d5=%d key=%c 64=%d\n", data, status, hidden, wherex(),
            wherey(), low, key, velt_inportb(0x64));
    exit(0);
}

// The video and keyboard BIOS and DOS's text output through Intr, in a
// child as below, with the key "k" on standard input.
void bios_services()
{
    start_child_with_key('k');
    registers r = {};
    r.ah = 0x0F;
    intr(0x10, &r);
    int mode = r.al, cols = r.ah;
    r.ah = 0x02, r.dh = 4, r.dl = 7;
    intr(0x10, &r);
    r.ah = 0x0E, r.al = 'T';
    intr(0x10, &r); // teletype: T at row 5 column 8, the cursor moves on
    r.ah = 0x03;
    intr(0x10, &r);
    int row = r.dh, col = r.dl;
    r.ah = 0x02, r.dh = 4, r.dl = 7;
    intr(0x10, &r);
    r.ah = 0x08;
    intr(0x10, &r);
    int ch = r.al, attr = r.ah;
    r.ax = 0x0601, r.bh = 0x1F, r.cx = 0x0400, r.dx = 0x054F; // scroll rows 5..6 up by one
    intr(0x10, &r);
    int moved = crt_cell(7, 4)[0], fill = crt_cell(0, 5)[1];
    r.ah = 0x01;
    intr(0x16, &r);
    int waiting = !(r.flags & fzero), peek = r.ax;
    r.ah = 0x00;
    intr(0x16, &r);
    int key = r.ax;
    r.ax = 0x1003, r.bl = 0;
    intr(0x10, &r);
    int blink = crt_blink;
    r.ah = 0x09;
    r.ds = 0x2000, r.dx = 0x10;
    memcpy(velt_membase() + 0x20010, "dollar$", 8);
    output.write_hook = [](velt_file *, const char *buf, long n) {
        fwrite(buf, 1, (size_t)n, stderr);
        return n;
    };
    msdos(&r);
    r.ah = 0x02, r.dl = '!';
    msdos(&r);
    fprintf(stderr,
            " mode=%d cols=%d cursor=%d,%d cell=%c/%02X moved=%d fill=%02X waiting=%d peek=%04X key=%04X blink=%d\n",
            mode, cols, row, col, ch, attr, moved, fill, waiting, peek, key, blink);
    exit(0);
}

TEST(CrtBios, VideoAndKeyboardServices)
{
    // Scan code of K 37 (25h); the scroll took the T away, moved row 6's blank up, filled row 6 with 1Fh.
    EXPECT_EXIT(bios_services(), ::testing::ExitedWithCode(0),
                "dollar! mode=3 cols=80 cursor=4,8 cell=T/07 moved=32 fill=1F waiting=1 peek=256B key=256B blink=0");
}

TEST(CrtPorts, KeyboardControllerAndCursorRegisters)
{
    EXPECT_EXIT(ports_after_start(), ::testing::ExitedWithCode(0),
                "60=30 64=29 hidden=1 cursor=2,2 3d5=81 key=a 64=29");
}

} // namespace
