// The Dos and Printer units over a scratch directory tree.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/dos_internal.h"
#include "velt/internal.h"

// Runs DOS-style file, process, clock and interrupt routines and compares what they report with
// what the operating system shows. Tests on Scratch work by relative name in a newly made current
// directory. The others need no tree. Many calls report through the shared doserror, so a test
// reads it before its next call. The register tests go through msdos and intr and partly repeat a
// direct call, to show that both give one answer.
extern char **environ;

namespace {

std::string slurp(const std::string &path)
{
    // A file that can't be opened gives an empty string, so a missing output shows up as a failed
    // comparison.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const std::string &path, const std::string &text)
{
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // later chmod, utime or search.
    std::ofstream(path) << text;
}

time_t local_time(int y, int mo, int d, int h, int mi, int s)
{
    struct tm tm = {};
    // struct tm counts years from 1900 and months from 0: May 2020 is stored as 120 and 4.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // With -1, mktime works out itself whether summer time holds on that date; a fixed 0 would put
    // summer dates an hour off in zones that have it.
    tm.tm_isdst = -1;
    return mktime(&tm);
}

// A fresh directory, made the current one, with this tree:
//   A.PAS (5 bytes, 2020-05-17 13:45:30)  b.pas  C.TXT  README  .hidden
//   ro.dat (no write permission)  averyverylongname.txt  SUB/  SUB/in.txt
class Scratch : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // literal.
        char tmpl[] = "/tmp/velt-dos-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        put("A.PAS", "begin");
        put("b.pas", "");
        put("C.TXT", "");
        put("README", "");
        put(".hidden", "");
        put("ro.dat", "");
        put("averyverylongname.txt", "");
        // Comes after put, since an ordinary user couldn't open the file for writing once its
        // write bits are gone.
        chmod("ro.dat", 0444);
        mkdir("SUB", 0755);
        put("SUB/in.txt", "");
        // Access and modification time alike. They are set after the text is written, which would
        // otherwise renew the modification time. The 30 seconds are even, so the two-second steps
        // of a DOS time lose nothing.
        struct utimbuf t = {local_time(2020, 5, 17, 13, 45, 30), local_time(2020, 5, 17, 13, 45, 30)};
        utime("A.PAS", &t);
    }
    void TearDown() override
    {
        // Steps out of the tree before it is removed, so that the process isn't left in a deleted
        // directory.
        chdir("/");
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    // Gives the names in the order the search reports them. The loop stops at any error, so the
    // check for 18 (no more files) tells a normal end from a failure; a pattern without a match
    // gives an empty list.
    static std::vector<std::string> find(const char *pattern, uint16_t attr)
    {
        std::vector<std::string> names;
        searchrec sr;
        findfirst(pattern, attr, &sr);
        while (doserror == 0) {
            names.push_back(sr.name);
            findnext(&sr);
        }
        EXPECT_EQ(doserror, 18);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(Scratch, FindFirstMatchesByTheDosRules)
{
    EXPECT_EQ(find("*.PAS", archive), (Names{"A.PAS", "b.pas"}));
    // With attribute 0, SUB and .hidden stay out, and so does averyverylongname.txt, whose 17
    // letters before the dot don't fit a DOS name of eight. Capitals come first in the expected
    // order.
    EXPECT_EQ(find("*.*", 0), (Names{"A.PAS", "C.TXT", "README", "b.pas", "ro.dat"}));
    EXPECT_EQ(find("*", 0), (Names{"README"})) << "* alone: names without an extension";
    EXPECT_EQ(find("*.", 0), (Names{"README"}));
    EXPECT_EQ(find("?.pas", 0), (Names{"A.PAS", "b.pas"}));
    EXPECT_EQ(find("??.p?s", 0), (Names{"A.PAS", "b.pas"})) << "? also matches nothing at the end";
    EXPECT_EQ(find("A?.PAS", 0), (Names{"A.PAS"}));
    EXPECT_EQ(find("RE*ME.X", 0), Names{}) << "after * the rest of the part does not count, the extension does";
    EXPECT_EQ(find("RE*.*", 0), (Names{"README"}));
    EXPECT_EQ(find("sub\\*.*", 0), (Names{"in.txt"})) << "a directory part, found whatever its case";
}

TEST_F(Scratch, FindFirstAttributes)
{
    // The attribute adds directories to the plain files and doesn't select them alone: README is
    // still found.
    EXPECT_EQ(find("*", directory), (Names{".", "..", "README", "SUB"}));
    EXPECT_EQ(find("*.*", hidden), (Names{".hidden", "A.PAS", "C.TXT", "README", "b.pas", "ro.dat"}));
    searchrec sr;
    findfirst("*.*", anyfile, &sr);
    std::vector<std::pair<std::string, int>> got;
    for (; doserror == 0; findnext(&sr)) got.emplace_back(sr.name, sr.attr);
    // The attributes are sums: 0x22 is archive 0x20 plus hidden 0x02, and 0x21 is archive plus
    // read-only, from mode 0444. Directories have 0x10 without archive.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{".", 0x10}, {"..", 0x10}, {".hidden", 0x22},
                                                              {"A.PAS", 0x20}, {"C.TXT", 0x20}, {"README", 0x20},
                                                              {"SUB", 0x10}, {"b.pas", 0x20}, {"ro.dat", 0x21}}));
    findfirst("A.PAS", anyfile, &sr);
    EXPECT_EQ(doserror, 0);
    EXPECT_EQ(sr.size, 5);
    // 2020-05-17 13:45:30: date (40 << 9 | 5 << 5 | 17), time (13 << 11 | 45 << 5 | 15).
    EXPECT_EQ((uint32_t)sr.time, (uint32_t)(0x50B1u << 16 | 0x6DAFu));
    findfirst("*.*", volumeid, &sr);
    EXPECT_EQ(doserror, 18) << "no volume label";
}

TEST_F(Scratch, FindFirstErrorsAndInterleavedSearches)
{
    searchrec sr, other;
    findfirst("*.xyz", anyfile, &sr);
    EXPECT_EQ(doserror, 18);
    // A missing directory gives 3 (path not found), unlike the 18 of a directory without a match.
    findfirst("nodir\\*.*", anyfile, &sr);
    EXPECT_EQ(doserror, 3);
    findfirst("*.PAS", 0, &sr);
    // A second search starts while the first is open; sr must still go on to b.pas, so each record
    // keeps its own place.
    findfirst("*.TXT", 0, &other);
    findnext(&sr);
    EXPECT_EQ(doserror, 0);
    EXPECT_STREQ(sr.name, "b.pas");
    findnext(&other);
    EXPECT_EQ(doserror, 18);
    findnext(&sr);
    EXPECT_EQ(doserror, 18);
    findnext(&sr);
    EXPECT_EQ(doserror, 18) << "FindNext after the end stays at the end";
}

TEST(Dos, FSplit)
{
    // The extension starts at the last dot after the directory part, so the dot in a/b.c/d counts
    // for nothing. Name and extension are cut to eight characters and to four with the dot:
    // LONGFILENAME.TEXT gives LONGFILE and .TEX.
    struct Case {
        const char *path, *dir, *name, *ext;
    } cases[] = {
        {"C:\\TP\\BIN\\PROG.PAS", "C:\\TP\\BIN\\", "PROG", ".PAS"},
        {"PROG", "", "PROG", ""},
        {"a/b.c/d", "a/b.c/", "d", ""},
        {"X.TAR.GZ", "", "X.TAR", ".GZ"},
        {"C:FILE.TXT", "C:", "FILE", ".TXT"},
        {"LONGFILENAME.TEXT", "", "LONGFILE", ".TEX"},
        {"dir\\", "dir\\", "", ""},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        dirstr d;
        namestr n;
        extstr e;
        fsplit(c.path, d, n, e);
        EXPECT_STREQ(d, c.dir) << c.path;
        EXPECT_STREQ(n, c.name) << c.path;
        EXPECT_STREQ(e, c.ext) << c.path;
    }
}

TEST_F(Scratch, FExpand)
{
    EXPECT_EQ(std::string(fexpand("x.pas")), dir + "/x.pas");
    EXPECT_EQ(std::string(fexpand("SUB\\..\\y")), dir + "/y");
    EXPECT_EQ(std::string(fexpand("./SUB/")), dir + "/SUB/");
    EXPECT_EQ(std::string(fexpand("/a/./b/../c")), "/a/c");
    // The drive letter is dropped and backslashes become slashes.
    EXPECT_EQ(std::string(fexpand("C:\\abs\\f")), "/abs/f");
    EXPECT_EQ(std::string(fexpand("/../..")), "/");
}

TEST_F(Scratch, FSearch)
{
    EXPECT_STREQ(fsearch("A.PAS", "SUB"), "A.PAS");
    EXPECT_STREQ(fsearch("in.txt", "nothere;SUB"), "SUB/in.txt");
    // Both ; and : divide the list. An entry that ends in a separator keeps it, while SUB above
    // gets a slash.
    EXPECT_STREQ(fsearch("in.txt", "/nothere:SUB\\"), "SUB\\in.txt");
    EXPECT_STREQ(fsearch("SUB", "."), "") << "a directory is not a file";
    EXPECT_STREQ(fsearch("nofile", "SUB;."), "");
}

TEST_F(Scratch, FileTimesRoundTrip)
{
    velt_file f = VELT_FILE_OF(char);
    velt_assign(&f, "new.dat");
    int32_t t = 0;
    getftime(&f, &t);
    EXPECT_EQ(doserror, 6) << "the file must be open";
    velt_rewrite(&f, 1);
    velt_blockwrite(&f, "abc", 3, nullptr, 0);
    datetime want = {2001, 2, 3, 4, 5, 6};
    int32_t packed;
    packtime(&want, &packed);
    // Set while the file is still open with data just written, the case in which a later flush
    // could renew the time.
    setftime(&f, packed);
    EXPECT_EQ(doserror, 0);
    velt_close(&f);
    struct stat st;
    ASSERT_EQ(stat("new.dat", &st), 0);
    EXPECT_EQ(st.st_mtime, local_time(2001, 2, 3, 4, 5, 6)) << "the time set outlives the last write and Close";
    EXPECT_EQ(st.st_size, 3);
    velt_reset(&f, 1);
    getftime(&f, &t);
    EXPECT_EQ(doserror, 0);
    EXPECT_EQ(t, packed);
    velt_close(&f);
}

TEST_F(Scratch, FileAttributes)
{
    velt_file f = VELT_FILE_OF(char);
    uint16_t attr = 0;
    velt_assign(&f, "c.txt"); // found whatever its case
    setfattr(&f, readonly);
    EXPECT_EQ(doserror, 0);
    struct stat st;
    ASSERT_EQ(stat("C.TXT", &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    getfattr(&f, &attr);
    // Archive is reported for a plain file although only readonly was set.
    EXPECT_EQ(attr, readonly | archive);
    // Leaving readonly out gives the write permission back.
    setfattr(&f, archive);
    getfattr(&f, &attr);
    EXPECT_EQ(attr, archive);
    setfattr(&f, directory);
    EXPECT_EQ(doserror, 5);
    velt_assign(&f, "SUB");
    getfattr(&f, &attr);
    EXPECT_EQ(attr, directory);
    velt_assign(&f, "missing");
    getfattr(&f, &attr);
    EXPECT_EQ(doserror, 2);
}

TEST(Dos, PackTimeAndUnpackTime)
{
    datetime t = {1995, 12, 31, 23, 59, 59}, back;
    int32_t p;
    packtime(&t, &p);
    // date 15 << 9 | 12 << 5 | 31, time 23 << 11 | 59 << 5 | 59 / 2.
    EXPECT_EQ((uint32_t)p, 0x1F9FBF7Du);
    unpacktime(p, &back);
    EXPECT_EQ(back.year * 10000 + back.month * 100 + back.day, 19951231);
    // 59 is stored as 59 / 2 = 29 and comes back as 58.
    EXPECT_EQ(back.hour * 10000 + back.min * 100 + back.sec, 235958) << "two-second steps";
}

TEST_F(Scratch, ExecRunsThroughTheShell)
{
    exec("/bin/sh", "/C exit 3");
    EXPECT_EQ(doserror, 0);
    EXPECT_EQ(dosexitcode(), 3);
    EXPECT_EQ(dosexitcode(), 0) << "DosExitCode is read once";
    exec("/bin/echo", "hello > out.txt");
    EXPECT_EQ(dosexitcode(), 0);
    EXPECT_EQ(slurp("out.txt"), "hello\n");
    exec("COMMAND.COM", "/c echo $((6 * 7)) > calc.txt");
    EXPECT_EQ(slurp("calc.txt"), "42\n");
    // $$ is the shell's own process number, so the shell ends itself by the signal. The high byte
    // of the exit code tells the kind of end, 1 for an interrupt and 2 for the other signal.
    exec("/bin/sh", "/C kill -INT $$");
    EXPECT_EQ(dosexitcode(), 0x100) << "ended by Ctrl-C";
    exec("/bin/sh", "/C kill -TERM $$");
    EXPECT_EQ(dosexitcode(), 0x200);
    exec("/no/such/program", "");
    EXPECT_EQ(doserror, 2);
}

TEST(Dos, Environment)
{
    setenv("VELT_TEST_Var", "value", 1);
    EXPECT_STREQ(pas_getenv("velt_test_var"), "value");
    EXPECT_STREQ(pas_getenv("VELT_TEST_Var"), "value");
    EXPECT_STREQ(pas_getenv("VELT_NOT_SET"), "");
    int n = 0;
    while (environ[n]) n++;
    // envstr counts from 1 and environ from 0, so entry n is environ[n - 1]; 0 and n + 1 lie
    // outside and give an empty string.
    EXPECT_EQ(envcount(), n);
    EXPECT_STREQ(envstr(1), environ[0]);
    EXPECT_STREQ(envstr((int16_t)n), environ[n - 1]);
    EXPECT_STREQ(envstr(0), "");
    EXPECT_STREQ(envstr((int16_t)(n + 1)), "");
}

TEST(Dos, DiskSpace)
{
    EXPECT_GT(disksize(0), 0);
    EXPECT_LE(diskfree(0), disksize(0));
    EXPECT_EQ(disksize(3), disksize(0)) << "C: is the current drive";
    EXPECT_EQ(diskfree(1), -1) << "no drive A:";
}

TEST(Dos, SetDateMovesTheProgramsClockOnly)
{
    uint16_t y, m, d, w;
    time_t before = time(nullptr);
    setdate(2001, 2, 3);
    pas_getdate(&y, &m, &d, &w);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20010203);
    EXPECT_EQ(w, 6) << "a Saturday";
    EXPECT_GE(time(nullptr), before) << "the system clock is left alone";
    // 2001 is no leap year, and DOS dates begin with 1980.
    setdate(2001, 2, 29);
    setdate(1979, 12, 31);
    pas_getdate(&y, &m, &d, &w);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20010203) << "an invalid date is ignored";
    registers r = {};
    // The register service must show the same moved clock as pas_getdate, with the weekday in AL
    // counted from Sunday as 0.
    r.ah = 0x2A;
    msdos(&r);
    EXPECT_EQ(r.cx, 2001);
    EXPECT_EQ(r.dh, 2);
    EXPECT_EQ(r.dl, 3);
    EXPECT_EQ(r.al, 6);
    r.ah = 0x2B;
    r.cx = 2001;
    r.dh = 2;
    r.dl = 30;
    msdos(&r);
    EXPECT_EQ(r.al, 0xFF);
    settime(12, 0, 0, 0);
    uint16_t h, mi, s, c;
    gettime(&h, &mi, &s, &c);
    // Seconds are left out, as the clock runs on after settime.
    EXPECT_EQ(h * 100 + mi, 1200);
}

TEST(Dos, IntrServices)
{
    registers r = {};
    r.ah = 0x30;
    msdos(&r);
    EXPECT_EQ(r.al, 6);
    EXPECT_EQ(r.ah, 22);
    EXPECT_EQ(dosversion(), 6 + 22 * 256);
    r.ax = 0;
    intr(0x33, &r);
    EXPECT_EQ(r.ax, 0) << "no mouse driver";
    intr(0x12, &r);
    EXPECT_EQ(r.ax, 640);
    r.ah = 0x00;
    intr(0x1A, &r);
    // The low word of the BIOS tick count, put together from its bytes, low byte first.
    EXPECT_EQ(r.dx, velt_membase()[0x46C] | velt_membase()[0x46D] << 8);
}

TEST(DosDeath, AServiceThatIsNotEmulatedStopsTheProgramAndSaysWhich)
{
    registers r = {};
    r.ax = 0x4B00;
    // The call runs in a child process, so its exit doesn't end the test and r stays as set here.
    // The text is a regular expression, hence the escaped brackets further down.
    EXPECT_EXIT(msdos(&r), ::testing::ExitedWithCode(1), "INT 21h function AH=4Bh");
    r.ax = 0x1000; // a palette register
    EXPECT_EXIT(intr(0x10, &r), ::testing::ExitedWithCode(1), "INT 10h function AH=10h \\(AX=1000h\\)");
    EXPECT_EXIT(intr(0x13, &r), ::testing::ExitedWithCode(1), "INT 13h function AH=10h");
}

TEST(Dos, VectorsAndFlags)
{
    void *v = nullptr;
    int handler;
    setintvec(0x1C, &handler);
    getintvec(0x1C, &v);
    EXPECT_EQ(v, &handler);
    // Starts as neither 0 nor 1, so a getcbreak that stored nothing would be noticed.
    uint8_t b = 9;
    setcbreak(1);
    getcbreak(&b);
    EXPECT_EQ(b, 1);
    setverify(0);
    getverify(&b);
    EXPECT_EQ(b, 0);
}

} // namespace
