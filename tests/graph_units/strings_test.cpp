// The Strings and Overlay units from C: tables of results at the edges
// (empty strings, limits, nil), worked out from the routines' meanings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "overlay.h"
#include "strings.h"

namespace {

struct CompareCase {
    const char *a, *b;
    int maxlen;  // -1: the routines without a limit
    int plain, folded;
};

// The difference of the first differing characters ('a' - 'b' = -1,
// 'b' - 'B' = 32, 'c' - 0 = 99, folded 'C' - 0 = 67), 0 when equal up to the
// limit.
TEST(Strings, ComparisonsGiveTheFirstDifference) {
    const CompareCase cases[] = {
        {"", "", -1, 0, 0},          {"a", "b", -1, -1, -1},      {"abc", "ab", -1, 'c', 'C'},
        {"ab", "abc", -1, -'c', -'C'}, {"b", "B", -1, 32, 0},      {"Hello", "hELLO", -1, 'H' - 'h', 0},
        {nullptr, "", -1, 0, 0},     {nullptr, "x", -1, -'x', -'X'}, {"abcX", "abcY", 3, 0, 0},
        {"abcX", "abcY", 4, -1, -1}, {"abc", "abd", 0, 0, 0},     {"\xE9", "a", -1, 0xE9 - 'a', 0xE9 - 'A'},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "nil") + " / " + c.b + " / " + std::to_string(c.maxlen));
        if (c.maxlen < 0) {
            EXPECT_EQ(strcomp(c.a, c.b), c.plain);
            EXPECT_EQ(stricomp(c.a, c.b), c.folded);
        } else {
            EXPECT_EQ(strlcomp(c.a, c.b, c.maxlen), c.plain);
            EXPECT_EQ(strlicomp(c.a, c.b, c.maxlen), c.folded);
        }
    }
}

TEST(Strings, LengthsAndEnds) {
    char s[] = "abc";
    EXPECT_EQ(pas_strlen(s), 3);
    EXPECT_EQ(pas_strlen(""), 0);
    EXPECT_EQ(pas_strlen(nullptr), 0);
    EXPECT_EQ(strend(s), s + 3);
    EXPECT_EQ(strend(nullptr), nullptr);
}

TEST(Strings, CopiesKeepTheirLimits) {
    char d[16];
    EXPECT_EQ(strcopy(d, "hello"), d);
    EXPECT_STREQ(d, "hello");
    EXPECT_EQ(strcopy(d, nullptr), d);
    EXPECT_STREQ(d, "");
    EXPECT_EQ(strecopy(d, "abc"), d + 3);  // the end of the copy
    EXPECT_EQ(strecopy(strecopy(d, "ab"), "cd"), d + 4);
    EXPECT_STREQ(d, "abcd");
    std::memset(d, 'x', sizeof d);
    EXPECT_EQ(strlcopy(d, "abcdef", 3), d);
    EXPECT_STREQ(d, "abc");
    EXPECT_STREQ(strlcopy(d, "ab", 5), "ab");
    EXPECT_STREQ(strlcopy(d, "ab", 0), "");
    EXPECT_STREQ(strpcopy(d, "pascal"), "pascal");
    // StrMove copies Count characters and no terminator; overlap is fine
    std::strcpy(d, "abcdef");
    EXPECT_EQ(strmove(d + 1, d, 3), d + 1);
    EXPECT_STREQ(d, "aabcef");
    EXPECT_EQ(strcopy(nullptr, "x"), nullptr);
}

// StrLCat's limit is the length the whole result may reach.
TEST(Strings, ConcatenationAndItsLimit) {
    char d[16] = "abc";
    EXPECT_EQ(pas_strcat(d, "de"), d);
    EXPECT_STREQ(d, "abcde");
    EXPECT_STREQ(pas_strcat(d, ""), "abcde");
    EXPECT_STREQ(pas_strlcat(d, "fghij", 7), "abcdefg");
    EXPECT_STREQ(pas_strlcat(d, "xyz", 7), "abcdefg");  // full already
    EXPECT_STREQ(pas_strlcat(d, "xyz", 3), "abcdefg");  // shorter than it is
    EXPECT_STREQ(pas_strlcat(d, nullptr, 10), "abcdefg");
}

TEST(Strings, ScansFindTheTerminatorToo) {
    char s[] = "banana";
    EXPECT_EQ(strscan(s, 'a'), s + 1);
    EXPECT_EQ(strrscan(s, 'a'), s + 5);
    EXPECT_EQ(strscan(s, 'x'), nullptr);
    EXPECT_EQ(strscan(s, '\0'), s + 6);
    EXPECT_EQ(strrscan(s, '\0'), s + 6);
    EXPECT_EQ(strscan(nullptr, 'a'), nullptr);
    EXPECT_EQ(strpos(s, "nan"), s + 2);
    EXPECT_EQ(strpos(s, "banana!"), nullptr);
    EXPECT_EQ(strpos(s, ""), nullptr);  // an empty pattern is not found
    EXPECT_EQ(strpos(nullptr, "a"), nullptr);
}

TEST(Strings, CaseChangesInPlace) {
    char s[] = "Mixed Case 123 \xE9";
    EXPECT_EQ(strupper(s), s);
    EXPECT_STREQ(s, "MIXED CASE 123 \xE9");  // ASCII letters only
    EXPECT_STREQ(strlower(s), "mixed case 123 \xE9");
    EXPECT_EQ(strupper(nullptr), nullptr);
}

TEST(Strings, PascalStringsAndTheHeap) {
    EXPECT_STREQ(strpas("abc"), "abc");
    EXPECT_STREQ(strpas(nullptr), "");
    std::string long_text(300, 'z');
    EXPECT_EQ(std::strlen(strpas(long_text.c_str())), 255u);  // a STRING holds 255
    char* p = strnew("copy");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "copy");
    strdispose(p);
    EXPECT_EQ(strnew(""), nullptr);  // nothing allocated
    EXPECT_EQ(strnew(nullptr), nullptr);
    strdispose(nullptr);
}

// The C library's <strings.h>, which ours includes first, is still there.
TEST(Strings, TheCLibraryHeaderIsIncludedToo) { EXPECT_EQ(strcasecmp("ABC", "abc"), 0); }

TEST(Overlay, EveryCallSucceedsAndDoesNothing) {
    ovrresult = ovrerror;
    ovrinit("PROG.OVR");
    EXPECT_EQ(ovrresult, ovrok);
    ovrresult = ovrerror;
    ovrinitems();
    EXPECT_EQ(ovrresult, ovrok);
    EXPECT_EQ(ovrgetbuf(), 0);
    ovrsetbuf(65536);
    EXPECT_EQ(ovrgetbuf(), 65536);
    ovrsetretry(4096);
    EXPECT_EQ(ovrgetretry(), 4096);
    ovrclearbuf();
    EXPECT_EQ(ovrresult, ovrok);
    EXPECT_EQ(ovrtrapcount, 0);
}

}  // namespace
