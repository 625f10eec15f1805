// The run-time library through its C interface: strings, Val, rounding,
// sets, the formatter, file errors and IOResult, the name mapping, the
// emulated memory and run-time errors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "velt/internal.h"

namespace {

// The tests call the library's C functions directly, many of them from tables of edge cases, and
// compare results, buffers and error numbers. Calls that end the program run inside EXPECT_EXIT,
// in a child process whose exit code and error output are checked. The library keeps state between
// calls, such as the pending I/O error, velt_io_check, randseed and the emulated memory, so tests
// set or clear what they depend on. The Files fixture does this for I/O and gives each of its
// tests a directory of its own. main has to initialise the library before any test runs.
std::string copy_of(const char* s, long index, long count) { return velt_copy(s, index, count); }

TEST(Strings, CopyAtTheEdges) {
    // An index below 1 is taken as 1 with the count unchanged, so {-5, 2} still gives ab. A count
    // past the end stops at the end, and one of zero or less gives an empty string.
    struct Case { long index, count; const char* expected; } cases[] = {
        {1, 3, "abc"}, {4, 10, "def"}, {6, 1, "f"}, {7, 1, ""}, {0, 2, "ab"},
        {-5, 2, "ab"}, {2, 0, ""}, {2, -1, ""}, {1, 1000, "abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(copy_of("abcdef", c.index, c.count), c.expected) << c.index << "," << c.count;
}

TEST(Strings, DeleteAtTheEdges) {
    // Unlike copying, deleting does not move an index below 1 up to 1: {0, 2} leaves the string as
    // it was. A count past the end removes the rest, so {5, 10} leaves abcd.
    struct Case { long index, count; const char* expected; } cases[] = {
        {1, 2, "cdef"}, {5, 10, "abcd"}, {6, 1, "abcde"}, {7, 1, "abcdef"},
        {0, 2, "abcdef"}, {3, 0, "abcdef"}, {3, -2, "abcdef"}, {1, 6, ""},
    };
    for (const Case& c : cases) {
        char s[16] = "abcdef";
        velt_delete(s, c.index, c.count);
        EXPECT_STREQ(s, c.expected) << c.index << "," << c.count;
    }
}

TEST(Strings, InsertAtTheEdgesAndWithinTheCapacity) {
    // The size includes the terminator. Inserting at 2 with size 5 would make aXYbc, but only 4
    // characters fit, so aXYb remains. An index past the end appends, and 0 inserts at the front.
    struct Case { long index; size_t size; const char* expected; } cases[] = {
        {1, 16, "XYabc"}, {2, 16, "aXYbc"}, {4, 16, "abcXY"}, {9, 16, "abcXY"},
        {0, 16, "XYabc"}, {2, 5, "aXYb"}, {1, 3, "XY"},
    };
    for (const Case& c : cases) {
        char s[16] = "abc";
        velt_insert("XY", s, c.size, c.index);
        EXPECT_STREQ(s, c.expected) << c.index << " in " << c.size;
    }
}

TEST(Strings, AssignmentAndLengthByteKeepTheCapacity) {
    char s[6];
    velt_strcpy(s, sizeof s, "abcdefgh");
    EXPECT_STREQ(s, "abcde");
    velt_strcpy(s, sizeof s, s + 2);  // overlapping
    EXPECT_STREQ(s, "cde");
    velt_setlen(s, sizeof s, 2);
    EXPECT_STREQ(s, "cd");
    velt_setlen(s, sizeof s, 4);  // the old terminator and beyond become blanks
    EXPECT_EQ(std::string(s, 2), "cd");
    EXPECT_EQ(std::strlen(s), 4u);
    // A length above the capacity is lowered to it: 300 becomes 5 in an array of 6 bytes.
    velt_setlen(s, sizeof s, 300);
    EXPECT_EQ(std::strlen(s), 5u);
}

TEST(Strings, PosAndConcat) {
    EXPECT_EQ(velt_spos("lo", "hello"), 4);
    // An empty pattern is not found, unlike with strstr, and positions count from 1 so that 0 can
    // mean absent.
    EXPECT_EQ(velt_spos("", "hello"), 0);
    EXPECT_EQ(velt_spos("hello!", "hello"), 0);
    EXPECT_EQ(velt_cpos('h', "hello"), 1);
    EXPECT_EQ(velt_cpos('z', "hello"), 0);
    EXPECT_STREQ(velt_concat(3, "ab", "", "cd"), "abcd");
    // The two texts make 400 characters, and the result is cut to 255, the most a length byte can
    // express.
    std::string long_text(200, 'x');
    EXPECT_EQ(std::strlen(velt_concat(2, long_text.c_str(), long_text.c_str())), 255u);
}

// A code of 0 means success; otherwise it is the position, counted from 1, where reading failed,
// and the value is then 0.
struct ValCase {
    const char* text;
    int16_t value;
    int16_t code;
};

TEST(Val, IntegersAndErrorPositions) {
    // Text that ends too early gives the position after its last character: 2 for a lone minus
    // sign, 1 for an empty string. In 40000 the first four digits still fit in 16 signed bits, and
    // the fifth takes the value past 32767, hence 5.
    ValCase cases[] = {
        {"123", 123, 0}, {"-45", -45, 0}, {"  7", 7, 0}, {"$1f", 31, 0}, {"+8", 8, 0},
        {"12x", 0, 3}, {"x", 0, 1}, {"", 0, 1}, {"1 ", 0, 2}, {"-", 0, 2}, {"1.5", 0, 2},
        {"40000", 0, 5},
    };
    for (const ValCase& c : cases) {
        int16_t v = 99, code = -1;
        // The number after the target tells its kind: 0 for a signed integer, 1 for an unsigned
        // one and 2 for a real. The size that follows gives the width, and code is passed with its
        // own size too.
        velt_val(c.text, &v, 0, sizeof v, &code, sizeof code);
        EXPECT_EQ(code, c.code) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
    uint16_t w = 0;
    int16_t code = -1;
    velt_val("40000", &w, 1, sizeof w, &code, sizeof code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(w, 40000);
}

TEST(Val, Reals) {
    // A point needs a digit on both sides: .5 fails at position 1, and 1. fails at 3, just past
    // its end. An E without an exponent fails in the same way.
    struct Case { const char* text; double value; int code; } cases[] = {
        {"1.5", 1.5, 0}, {"-2e3", -2000, 0}, {" 0.25", 0.25, 0}, {"1.", 0, 3}, {"1e", 0, 3},
        {".5", 0, 1}, {"2.5x", 0, 4},
    };
    for (const auto& c : cases) {
        double v = 99;
        int32_t code = -1;
        velt_val(c.text, &v, 2, sizeof v, &code, sizeof code);
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(Arithmetic, RoundAndTruncOfHalvesAndNegatives) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2 and -2. Truncation goes towards zero.
    struct Case { double x; int32_t round, trunc; } cases[] = {
        {0.5, 1, 0}, {1.5, 2, 1}, {2.5, 3, 2}, {-0.5, -1, 0}, {-1.5, -2, -1}, {-2.5, -3, -2},
        {2.4999, 2, 2}, {-2.6, -3, -2}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velt_round(c.x), c.round) << c.x;
        EXPECT_EQ(velt_trunc(c.x), c.trunc) << c.x;
    }
    // Both parts keep the sign, so they add up to the argument: -2.0 and -0.75 make -2.75.
    EXPECT_DOUBLE_EQ(velt_int(-2.75), -2.0);
    EXPECT_DOUBLE_EQ(velt_frac(-2.75), -0.75);
}

TEST(Arithmetic, RoundBeyondALongintIsRunError207) {
    // 3e9 is above 2147483647, the largest 32-bit signed value. The pattern is matched against the
    // child's error output.
    EXPECT_EXIT(velt_round(3e9), testing::ExitedWithCode(207), "Runtime error 207 at 0000:0000\\.");
}

TEST(Arithmetic, DomainErrorsAndDivisionByZeroAreRunErrors) {
    EXPECT_DOUBLE_EQ(velt_sqrt(2.25), 1.5);
    EXPECT_EXIT(velt_sqrt(-1), testing::ExitedWithCode(207), "Runtime error 207 at 0000:0000\\.");
    EXPECT_EXIT(velt_ln(0), testing::ExitedWithCode(207), "Runtime error 207 at 0000:0000\\.");
    // The signal is raised directly because an integer division by zero is undefined in C++ and
    // need not trap.
    EXPECT_EXIT(raise(SIGFPE), testing::ExitedWithCode(200), "Runtime error 200 at 0000:0000\\.");
}

TEST(Arithmetic, RandomStaysInItsRangeAndFollowsTheSeed) {
    randseed = 1234;
    int first = velt_random_int(1000);
    for (int i = 0; i < 1000; i++) {
        int r = velt_random_int(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        double x = velt_random_real();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
    // The loop has drawn 2000 numbers since the first one, so an equal result shows that the
    // sequence depends on the seed alone.
    randseed = 1234;
    EXPECT_EQ(velt_random_int(1000), first);
    EXPECT_EQ(velt_random_int(0), 0);
}

// The element is an int, not a byte, so that values outside a set's range such as -1 and 256 reach
// velt_inset unchanged.
bool member(const setrec& s, int x) { return velt_inset(x, s) != 0; }

TEST(Sets, ConstructorsAndOperators) {
    // VELT_SET_RANGE joins its neighbours into a range, and VELT_SET_END must close every list.
    // Here a is 1, 3, 4, 5 and b is 4 to 8, so their difference is 1, 3 and their intersection 4,
    // 5.
    setrec a = velt_setof(1, 3, VELT_SET_RANGE, 5, VELT_SET_END);
    setrec b = velt_setof(4, VELT_SET_RANGE, 8, VELT_SET_END);
    setrec empty = velt_setof(VELT_SET_END);
    for (int x : {1, 3, 4, 5}) EXPECT_TRUE(member(a, x)) << x;
    for (int x : {0, 2, 6, 255, -1, 256}) EXPECT_FALSE(member(a, x)) << x;
    setrec u = velt_setunion(a, b), d = velt_setdiff(a, b), i = velt_setinter(a, b);
    for (int x = 0; x < 10; x++) {
        EXPECT_EQ(member(u, x), member(a, x) || member(b, x)) << x;
        EXPECT_EQ(member(d, x), member(a, x) && !member(b, x)) << x;
        EXPECT_EQ(member(i, x), member(a, x) && member(b, x)) << x;
    }
    // velt_setle tests for a subset: 4, 5 lies within a but not the other way round, and the empty
    // set lies within a.
    EXPECT_TRUE(velt_setle(i, a));
    EXPECT_FALSE(velt_setle(a, i));
    EXPECT_TRUE(velt_setle(empty, a));
    EXPECT_TRUE(velt_seteq(velt_setof(5, 4, 3, 1, VELT_SET_END), a));
    EXPECT_FALSE(velt_seteq(a, b));
}

TEST(Sets, ElementsOutsideTheRangeAreLeftOut) {
    // The single elements -5 and 300 are dropped, while the range 250 to 400 is cut to 250 to 255.
    // A range whose first bound is the larger, like 10 to 5, is empty.
    setrec s = velt_setof(-5, 300, 250, VELT_SET_RANGE, 400, VELT_SET_END);
    EXPECT_TRUE(member(s, 250));
    EXPECT_TRUE(member(s, 255));
    EXPECT_FALSE(member(s, 249));
    EXPECT_TRUE(velt_seteq(velt_setof(10, VELT_SET_RANGE, 5, VELT_SET_END), velt_setof(VELT_SET_END)));
}

// What sbld (the formatter of WRITE and STR) makes of a format and values.
template <typename... Args>
std::string formatted(const char* fmt, Args... args) {
    char out[256];
    velt_sbld(out, sizeof out, fmt, args...);
    return out;
}

TEST(Format, RealsInTheDialectsForms) {
    // Without decimals a real is written with an exponent, and a positive one has a blank in the
    // sign's place. The width sets the number of decimals: 12 leaves room for five. There is at
    // least one, so %1f still takes 8 characters, and at most ten, so %20f pads on the left.
    EXPECT_EQ(formatted("%f", 1.5), " 1.5000000000E+00");
    EXPECT_EQ(formatted("%f", -0.00125), "-1.2500000000E-03");
    EXPECT_EQ(formatted("%12f", 1.5), " 1.50000E+00");
    EXPECT_EQ(formatted("%8f", -1.5), "-1.5E+00");
    EXPECT_EQ(formatted("%1f", 2.0), " 2.0E+00");
    EXPECT_EQ(formatted("%20f", 1.5), "    1.5000000000E+00");
    EXPECT_EQ(formatted("%8.2f", 3.14159), "    3.14");
    // Fixed notation also rounds halves away from zero, where C's printf would usually turn 2.5
    // into 2.
    EXPECT_EQ(formatted("%0.0f", 2.5), "3");
    EXPECT_EQ(formatted("%0.0f", -2.5), "-3");
    EXPECT_EQ(formatted("%.2f", 9.999), "10.00");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(formatted("%.1f", -0.04), "0.0");
    EXPECT_EQ(formatted("%*.*f", 7, 1, 2.25), "    2.3");
}

TEST(Format, OtherLetters) {
    // A width only pads and never cuts: 12345 in a width of 1 is written whole. The same holds for
    // strings and %1s below.
    EXPECT_EQ(formatted("%d|%5d|%1d", -42, 7, 12345), "-42|    7|12345");
    EXPECT_EQ(formatted("%ld|%D", 2147483647L, -5L), "2147483647|-5");
    // Any value other than zero is written as TRUE, so 2 is as well.
    EXPECT_EQ(formatted("%b|%6b|%b", 1, 0, 2), "TRUE| FALSE|TRUE");
    EXPECT_EQ(formatted("%c%3c|%s|%6s|%1s", 'a', 'b', "xy", "xy", "xy"), "a  b|xy|    xy|xy");
    EXPECT_EQ(formatted("100%% %*d", 4, 5), "100%    5");
}

// Runs each test in a new directory, so the tests can use short relative names and leave nothing
// behind.
class Files : public testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/veltrt-XXXXXX";
        dir_ = mkdtemp(tmpl);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        // With 0 a failing call keeps its error for velt_ioresult instead of ending the program.
        // Reading the result also clears it, so an error left by an earlier test cannot block this
        // one.
        velt_io_check = 0;
        velt_ioresult();
    }
    void TearDown() override {
        velt_ioresult();
        // The process leaves the directory before it is removed, so the next test does not start
        // in one that no longer exists.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    static void touch(const std::string& path) { std::fclose(std::fopen(path.c_str(), "w")); }
    std::string dir_;
    std::filesystem::path old_;
};

TEST_F(Files, OpenErrorsGiveTheDialectsNumbers) {
    velt_file f;
    std::memset(&f, 0, sizeof f);
    // The record is zeroed and has no name yet, which gives 102, an error apart from that of a
    // missing file.
    velt_reset(&f, 0);
    EXPECT_EQ(velt_ioresult(), 102);
    velt_assign(&f, "missing.txt");
    velt_reset(&f, 0);
    EXPECT_EQ(velt_ioresult(), 2);
    velt_assign(&f, "NODIR\\X.TXT");
    // A missing directory gives 3, a missing file in an existing directory 2. Rewrite cannot
    // create the directory, so it gives 3 too.
    velt_reset(&f, 0);
    EXPECT_EQ(velt_ioresult(), 3);
    velt_rewrite(&f, 0);
    EXPECT_EQ(velt_ioresult(), 3);
    velt_close(&f);
    EXPECT_EQ(velt_ioresult(), 103);
    mkdir("sub", 0777);
    velt_assign(&f, "sub");
    velt_reset(&f, 0);
    EXPECT_EQ(velt_ioresult(), 5);
    touch("locked.txt");
    chmod("locked.txt", 0);
    // The superuser can open a file whatever its permission bits say, so the check runs only for
    // other users.
    if (geteuid() != 0) {
        velt_assign(&f, "locked.txt");
        velt_reset(&f, 0);
        EXPECT_EQ(velt_ioresult(), 5);
    }
}

TEST_F(Files, WrongDirectionAndKeptErrors) {
    velt_file f;
    velt_assign(&f, "out.txt");
    velt_rewrite(&f, 0);
    char s[16] = "";
    // Each target is passed as a size and an address. The file is open for writing, so reading
    // gives 104; the opposite mistake below gives 105.
    velt_read(&f, "%s", (int)sizeof s, s);
    EXPECT_EQ(velt_ioresult(), 104);
    velt_write(&f, "%d\n", 12);
    velt_close(&f);
    EXPECT_EQ(velt_ioresult(), 0);
    velt_reset(&f, 0);
    velt_write(&f, "x");
    EXPECT_EQ(velt_ioresult(), 105);
    // While an error is kept, I/O does nothing.
    velt_assign(&f, "missing.txt");
    // This failure leaves error 2 pending, so the reset of out.txt below is skipped although that
    // file exists, and the mode stays closed. The first velt_ioresult returns 2 and clears it, and
    // the second returns 0.
    velt_reset(&f, 0);
    velt_assign(&f, "out.txt");
    velt_reset(&f, 0);
    EXPECT_EQ(f.mode, VELT_FM_CLOSED);
    EXPECT_EQ(velt_ioresult(), 2);
    EXPECT_EQ(velt_ioresult(), 0);
}

TEST_F(Files, MalformedNumberAndReadPastTheEnd) {
    std::FILE* out = std::fopen("in.txt", "w");
    std::fputs("12abc\n7\n", out);
    std::fclose(out);
    velt_file f;
    velt_assign(&f, "in.txt");
    velt_reset(&f, 0);
    int16_t i = 5;
    velt_read(&f, "%d", (int)sizeof i, &i);
    EXPECT_EQ(velt_ioresult(), 106);
    // The malformed number leaves the reader within its line; this skips the rest, so the next
    // read starts at the 7.
    velt_read(&f, "\n");
    velt_read(&f, "%d\n", (int)sizeof i, &i);
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(velt_eof(&f));
    velt_read(&f, "%d", (int)sizeof i, &i);  // a number at the end reads as 0
    EXPECT_EQ(i, 0);
    EXPECT_EQ(velt_ioresult(), 0);
    velt_close(&f);

    // In a typed file, sizes and positions count elements, not bytes: two integers make a size of
    // 2, and position 1 is the second. Reading at the end and seeking to 3, past the end, both
    // give 100.
    velt_file g = VELT_FILE_OF(int32_t);
    velt_assign(&g, "nums.dat");
    velt_rewrite(&g, 0);
    velt_write(&g, "%d%d", 1, 2);
    EXPECT_EQ(velt_filesize(&g), 2);
    velt_seek(&g, 1);
    int32_t n = 0;
    velt_read(&g, "%d", (int)sizeof n, &n);
    EXPECT_EQ(n, 2);
    velt_read(&g, "%d", (int)sizeof n, &n);
    EXPECT_EQ(velt_ioresult(), 100);
    velt_seek(&g, 3);
    EXPECT_EQ(velt_ioresult(), 100);
    velt_close(&g);
}

TEST_F(Files, TooManyOpenFilesIsError4) {
    // The lowered limit stays in the child. With 16 descriptors allowed, opening 32 files must
    // fail on the way.
    EXPECT_EXIT(
        {
            struct rlimit few;
            few.rlim_cur = few.rlim_max = 16;
            setrlimit(RLIMIT_NOFILE, &few);
            static velt_file files[32];
            for (int i = 0; i < 32; i++) {
                char name[16];
                std::snprintf(name, sizeof name, "f%d.txt", i);
                velt_assign(&files[i], name);
                velt_rewrite(&files[i], 0);
                // The error number becomes the exit code; _Exit ends the child at once, without
                // running exit handlers. Should all files open, the child ends with 0 and the test
                // fails.
                if (int code = velt_ioresult()) std::_Exit(code);
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(4), "");
}

TEST_F(Files, DiskFullIsError101) {
    // Linux's /dev/full can be opened, but every write to it fails as on a full disk.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    velt_file f;
    velt_assign(&f, "/dev/full");
    velt_rewrite(&f, 0);
    ASSERT_EQ(velt_ioresult(), 0);
    std::string line(1000, 'x');
    for (int i = 0; i < 100; i++) velt_write(&f, "%s\n", line.c_str());
    // Output may be buffered, so the error can appear in a write or only on closing. It is
    // therefore read once, after the close.
    velt_close(&f);
    EXPECT_EQ(velt_ioresult(), 101);
    char block[512] = {0};
    velt_rewrite(&f, 1);
    uint16_t done = 99;
    velt_blockwrite(&f, block, sizeof block, &done, sizeof done);
    velt_close(&f);
    // Discards whatever the write with a result variable left, so that the next part starts
    // without a pending error.
    velt_ioresult();
    velt_rewrite(&f, 1);
    // Without a variable for the number of records written, the program could not notice a short
    // write, so it has to become error 101.
    velt_blockwrite(&f, block, sizeof block, nullptr, 0);
    velt_close(&f);
    EXPECT_EQ(velt_ioresult(), 101);
}

TEST_F(Files, ErrorWithTheSwitchUnknownStopsAtTheNextCall) {
    // With -1 a failure does not stop the program at once. The text is still printed after the
    // failed reset, and the next library call, velt_eof, ends the run with 2.
    EXPECT_EXIT(
        {
            velt_io_check = -1;
            velt_file f;
            velt_assign(&f, "missing.txt");
            velt_reset(&f, 0);
            std::fputs("between\n", stderr);
            velt_eof(&f);
        },
        testing::ExitedWithCode(2), "between\nRuntime error 2 at 0000:0000\\.");
    // Asking for the result first takes the error away, so the program goes on and ends with 2 +
    // 40 = 42.
    EXPECT_EXIT(
        {
            velt_io_check = -1;
            velt_file f;
            velt_assign(&f, "missing.txt");
            velt_reset(&f, 0);
            int code = velt_ioresult();
            velt_halt(code + 40);
        },
        testing::ExitedWithCode(42), "");
    // With 1 the failing reset itself ends the program. The pattern covers the whole error output,
    // so any text printed afterwards would break the match.
    EXPECT_EXIT(
        {
            velt_io_check = 1;
            velt_file f;
            velt_assign(&f, "missing.txt");
            velt_reset(&f, 0);
            std::fputs("not reached\n", stderr);
        },
        testing::ExitedWithCode(2), "^Runtime error 2 at 0000:0000\\.\n$");
}

TEST_F(Files, NamesAreFoundWhateverTheirCase) {
    mkdir("Data", 0777);
    touch("Data/Scores.DAT");
    touch("exact.txt");
    touch("EXACT.TXT");
    // An exact name wins over one that differs in case. A part that does not exist keeps its given
    // spelling behind the directory that was found, as in Data/NEW.DAT. The drive letter is
    // dropped, and d:data without a backslash stays relative.
    struct Case { const char* dos; const char* native; } cases[] = {
        {"DATA\\SCORES.DAT", "Data/Scores.DAT"},
        {"data\\scores.dat", "Data/Scores.DAT"},
        {"d:data/SCORES.dat", "Data/Scores.DAT"},
        {"C:\\", "/"},
        {"exact.txt", "exact.txt"},
        {"EXACT.TXT", "EXACT.TXT"},
        {"Exact.Txt", "EXACT.TXT"},  // the first match in byte order
        {"DATA\\NEW.DAT", "Data/NEW.DAT"},
        {"NEW\\X.DAT", "NEW/X.DAT"},
        {"..\\x", "../x"},
    };
    for (const Case& c : cases) {
        char out[512];
        ASSERT_TRUE(velt_map_name(c.dos, out, sizeof out)) << c.dos;
        EXPECT_STREQ(out, c.native) << c.dos;
    }
    char out[512];
    ASSERT_TRUE(velt_map_name("C:\\TMP", out, sizeof out));
    EXPECT_STREQ(out, "/tmp");
    velt_file f;
    velt_assign(&f, "DATA\\scores.dat");
    velt_rewrite(&f, 0);
    velt_write(&f, "hit\n");
    velt_close(&f);
    EXPECT_EQ(velt_ioresult(), 0);
    int entries = 0;  // the created file reused the existing one
    for (const auto& entry : std::filesystem::directory_iterator("Data")) entries += entry.exists();
    EXPECT_EQ(entries, 1);
    // The text is 4 bytes long, so the line end was written as a single newline.
    EXPECT_EQ(std::filesystem::file_size("Data/Scores.DAT"), 4u);
}

// The hooks get no argument for a caller's own data, so they record what they see in these
// globals.
std::string hooked_text;
int hooked_opens, hooked_closes;
long hook_write(velt_file*, const char* buf, long n) {
    hooked_text.append(buf, (size_t)n);
    return n;
}
// Returns an error number, 0 for success. Only output is accepted, so the velt_reset in the test
// below ends with 5, and the counter shows successful opens only.
int hook_open(velt_file*, int mode) { return mode == VELT_FM_OUTPUT ? (hooked_opens++, 0) : 5; }
void hook_close(velt_file*) { hooked_closes++; }

TEST_F(Files, HooksTakeTheTextOfAUnitsFile) {
    velt_file f;
    velt_assign(&f, "LST");
    // The hooks must be in place before velt_rewrite, which calls the open hook; the text then
    // goes to hook_write and no file named LST appears.
    f.write_hook = hook_write;
    f.open_hook = hook_open;
    f.close_hook = hook_close;
    velt_rewrite(&f, 0);
    velt_write(&f, "%s %5.1f%b\n", "hooked", 2.25, 1);
    velt_close(&f);
    EXPECT_EQ(velt_ioresult(), 0);
    EXPECT_EQ(hooked_text, "hooked   2.3TRUE\n");
    EXPECT_EQ(hooked_opens, 1);
    EXPECT_EQ(hooked_closes, 1);
    EXPECT_FALSE(std::filesystem::exists("LST"));
    velt_reset(&f, 0);
    EXPECT_EQ(velt_ioresult(), 5);
}

TEST(Memory, PeekPokeAndPointersShareTheEmulatedMemory) {
    velt_pokeb(0xB800, 0, 'A');
    // A word is stored with its low byte first: 0x34 at offset 2 and 0x12 at offset 3.
    velt_poke(0xB800, 2, 0x1234);
    auto* screen = static_cast<unsigned char*>(velt_MK_FP(0xB800, 0));
    EXPECT_EQ(screen[0], 'A');
    EXPECT_EQ(screen[2], 0x34);
    EXPECT_EQ(screen[3], 0x12);
    // An address is the segment times 16 plus the offset: 0xB0000 + 0x8002 and 0xB8000 + 2 both
    // make 0xB8002.
    EXPECT_EQ(velt_peek(0xB000, 0x8002), 0x1234);  // the same place by another segment
    EXPECT_EQ(velt_seg(screen), 0xB800);
    EXPECT_EQ(velt_ofs(screen + 3), 3);
    velt_poke(0xFFFF, 0xFFFF, 0x55AA);  // beyond 1 MiB: the wrap-around area
    EXPECT_EQ(velt_peek(0xFFFF, 0xFFFF), 0x55AA);
    EXPECT_EQ(velt_peekb(0x40, 0x49), 3);
}

TEST(Heap, MarkAndReleaseGiveBackWhatCameSince) {
    int32_t before = velt_memavail();
    void* kept = velt_new(1000);
    // The free amount falls by exactly the size asked for, with no overhead or rounding counted;
    // the sums below rely on this.
    EXPECT_EQ(velt_memavail(), before - 1000);
    void* mark = nullptr;
    velt_mark(&mark);
    void* blocks[100];
    for (void*& b : blocks) b = velt_getmem(100);
    EXPECT_EQ(velt_memavail(), before - 11000);
    velt_dispose(blocks[5]);
    EXPECT_EQ(velt_memavail(), before - 10900);
    // Gives back the 99 blocks still in use since the mark. The one disposed of before must not be
    // counted twice, and the block from before the mark stays valid.
    velt_release(&mark);
    EXPECT_EQ(velt_memavail(), before - 1000);
    static_cast<char*>(kept)[999] = 1;  // still ours
    velt_dispose(kept);
    EXPECT_EQ(velt_memavail(), before);
    EXPECT_EXIT(velt_dispose(nullptr), testing::ExitedWithCode(204), "Runtime error 204");
}

TEST(Memory, TheBiosTickCounterAdvances) {
    // The counter is 32 bits wide and read as two words, the low one at 0x6C and the high one at
    // 0x6E, which is widened before the shift.
    long before = velt_peek(0x40, 0x6C) | (long)velt_peek(0x40, 0x6E) << 16;
    struct timespec pause = {0, 250000000};
    while (nanosleep(&pause, &pause) != 0) {  // the tick timer interrupts sleeps
    }
    long after = velt_peek(0x40, 0x6C) | (long)velt_peek(0x40, 0x6E) << 16;
    EXPECT_GE(after - before, 3);  // 18.2 a second: 4.5 in 0.25 s
    // The upper bound is generous because a busy machine may sleep longer than asked.
    EXPECT_LE(after - before, 20);
}

TEST(Memory, PortsReadAsNoDevice) {
    EXPECT_EQ(velt_inportb(0x60), 0xFF);
    EXPECT_EQ(velt_inport(0x378), 0xFFFF);
    int a = velt_inportb(0x3DA) & 8, b = velt_inportb(0x3DA) & 8;
    EXPECT_NE(a, b);  // the retrace bit changes, so a wait loop ends
    velt_outportb(0x3F8, 1);
}

TEST(Program, RunErrorWritesTheMessageAndEndsWithItsNumber) {
    // The pattern is anchored at both ends, so the message must be the only error output;
    // velt_halt must print nothing.
    EXPECT_EXIT(velt_runerror(201), testing::ExitedWithCode(201), "^Runtime error 201 at 0000:0000\\.\n$");
    EXPECT_EXIT(velt_halt(3), testing::ExitedWithCode(3), "^$");
}

// Sees the number of the error that ended the program and replaces it. The new value 9 becomes
// both the exit code and the number in the final message.
void exit_procedure() {
    std::fprintf(stderr, "exit procedure %d\n", exitcode);
    exitcode = 9;
}
void cleanup() { std::fputs("cleanup\n", stderr); }

TEST(Program, ExitProceduresThenCleanupsThenTheMessage) {
    // The exit procedure and the cleanup are registered in the child only, so they do not run when
    // the test program itself ends.
    EXPECT_EXIT(
        {
            exitproc = reinterpret_cast<void*>(exit_procedure);
            velt_at_cleanup(cleanup);
            velt_runerror(100);
        },
        testing::ExitedWithCode(9), "^exit procedure 100\ncleanup\nRuntime error 9 at 0000:0000\\.\n$");
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // In this style a death test starts the program anew, so the child passes through main and
    // velt_init again before it reaches its statement. Setting it after InitGoogleTest overrides
    // the command line.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    velt_init(argc, argv);
    return RUN_ALL_TESTS();
}
