// The text utilities and the bounded texts; every expected value is worked
// out by hand from the rules of the utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "translator/driver/bounded_text.h"
#include "translator/driver/text_utils.h"
#include "platform/short_texts.h"

using namespace velt;

namespace {

TEST(TextUtils, PadRightAppendsAtLeastOneBlank) {
    struct Case {
        std::string text;
        int width;
        std::string padded;
    };
    const Case cases[] = {
        {"ab", 5, "ab   "}, {"", 3, "   "},   {"abc", 3, "abc "},
        {"abcd", 2, "abcd "}, {"", 0, " "}, {"x", -3, "x "},
        // Blanks up to 16, and more than 16, after a short text.
        {"abc", 19, std::string("abc").append(16, ' ')}, {"abc", 20, std::string("abc").append(17, ' ')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pad_right(c.text, c.width).view(), c.padded) << '"' << c.text << "\" to " << c.width;
        EXPECT_EQ(pad_right(NameText(c.text), c.width).view(), c.padded) << '"' << c.text << "\" to " << c.width;
    }
}

// In place, over characters a longer text left behind.
TEST(TextUtils, AppendPaddingWritesOnlyBlanks) {
    for (int width : {18, 19, 20, 40}) {
        LineText text = std::string(60, 'x');
        text = "abc";
        append_padding(text, width);
        EXPECT_EQ(text.view(), std::string("abc").append(static_cast<std::size_t>(width) - 3, ' ')) << width;
    }
}

TEST(TextUtils, PadRightStopsAt255Characters) {
    EXPECT_EQ(pad_right(std::string(250, 'a'), 300).view(), std::string(250, 'a') + std::string(5, ' '));
    EXPECT_EQ(pad_right(LineText(std::string(239, 'a')), 250).view(), std::string(239, 'a') + std::string(11, ' '));
    EXPECT_EQ(pad_right(LineText(std::string(240, 'a')), 300).view(), std::string(240, 'a') + std::string(15, ' '));
    EXPECT_EQ(pad_right(std::string(255, 'a'), 10).view(), std::string(255, 'a'));
    EXPECT_EQ(pad_right(std::string(300, 'a'), 1).view(), std::string(255, 'a'));
}

// A run that widens texts keeps a longer text whole and gives it one blank.
TEST(TextUtils, PadRightGivesAWidenedTextOneBlank) {
    WideTexts wide(true);
    EXPECT_EQ(pad_right(std::string(300, 'a'), 400).view(), std::string(300, 'a') + " ");
    EXPECT_EQ(pad_right(std::string(255, 'a'), 1).view(), std::string(255, 'a') + " ");
    EXPECT_EQ(pad_right(std::string(250, 'a'), 300).view(), std::string(250, 'a') + std::string(5, ' '));
}

TEST(TextUtils, UpcaseStringChangesOnlyAToZ) {
    // The neighbours of the two letter ranges ("@", "[", "`", "{") and a
    // byte above 127 stay as they are.
    BoundedText<40> text = "az AZ 09 @[`{_~\xe1";
    upcase_string(text);
    EXPECT_EQ(text.view(), "AZ AZ 09 @[`{_~\xe1");
}

TEST(TextUtils, NumericValue) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"123", 123},
        {"", 0},
        {"  ", 0},
        {"$1F", 31},
        // Lower-case a to f count as hexadecimal digits.
        {"$ff", 255},
        {"$4a", 74},
        {"#$0d", 13},
        // Blanks, signs, other lower-case letters and "x" are dropped.
        {" 1 2 ", 12},
        {"-5", 5},
        {"+7", 7},
        {"1g2", 12},
        {"$1g", 1},
        {"12x", 12},
        // What is kept but does not convert gives 0.
        {"1:2", 0},
        {"5?", 0},
        {"@", 0},
        {"ABC", 0},
        {"abc", 0},
        {"0x1F", 0},
        {"$", 0},
        // 32 bits at most.
        {"2147483647", 2147483647},
        {"$7fffffff", 2147483647},
        {"$FFFFFFFF", -1},
        {"4294967296", 0},
        {"99999999999", 0},
        {"$100000000", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextUtils, NumericValueReadsAt127Characters) {
    EXPECT_EQ(numeric_value(std::string(126, ' ') + "5"), 5);
    EXPECT_EQ(numeric_value(std::string(127, ' ') + "5"), 0);
}

TEST(TextUtils, IntegerValueIsCutTo16Bits) {
    struct Case {
        const char* text;
        std::int16_t value;
    };
    const Case cases[] = {
        {"32767", 32767}, {"40000", -25536}, {"65536", 0},   {"65537", 1}, {"$8000", -32768},
        {"$FFFF", -1},    {"$12345", 9029},  {"-1", 1},      {"", 0},      {"1:2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(integer_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextUtils, CNumericValueReadsLeading0xAsDollar) {
    struct Case {
        const char* text;
        std::int16_t value;
    };
    const Case cases[] = {
        {"0x1F", 31},
        {"0x1f", 31},
        {"0x12345", 9029},
        {"0x", 0},
        // Only a leading lower-case 0x counts; elsewhere x is dropped.
        {"0X1F", 0},
        {"00x1F", 0},
        {"x0x1", 1},
        {"10", 10},
        {"$10", 16},
    };
    for (const auto& c : cases) EXPECT_EQ(c_numeric_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextUtils, GetEnvironmentTakesTheFirstEntryBeginningWithTheName) {
    struct Case {
        std::vector<std::string> environment;
        std::string value;
    };
    const Case cases[] = {
        {{"PATH=/bin", "VELT=-q -l"}, "-q -l"},
        {{"VELT=a", "VELT=b"}, "a"},
        {{"VELT=x=y"}, "x=y"},
        {{"VELT="}, ""},
        {{}, ""},
        {{"velt=-q"}, ""},
        {{"VELTX=-q"}, ""},
        {{"XVELT=-q"}, ""},
        {{"VELT"}, ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& e : c.environment) shown += "[" + e + "]";
        EXPECT_EQ(get_environment(c.environment, "VELT=").view(), c.value) << shown;
    }
}

TEST(TextUtils, GetEnvironmentKeeps255Characters) {
    std::vector<std::string> environment = {"VELT=" + std::string(300, 'v')};
    EXPECT_EQ(get_environment(environment, "VELT=").view(), std::string(255, 'v'));
}

TEST(BoundedText, KeepsTheLeadingCharactersThatFit) {
    BoundedText<4> text = "abcdef";
    EXPECT_EQ(text.view(), "abcd");

    text = "ab";
    text.append("cdef");
    EXPECT_EQ(text.view(), "abcd");
    text.push_back('x');
    text += 'y';
    text += "z";
    EXPECT_EQ(text.view(), "abcd");

    text = "a";
    text.push_back('b');
    EXPECT_EQ(text.view(), "ab");
    EXPECT_EQ((text + "cdef").view(), "abcd");
    EXPECT_EQ(text.view(), "ab");

    BoundedText<8> longer = "abcdefgh";
    text = longer;
    EXPECT_EQ(text.view(), "abcd");
    BoundedText<4> copied(longer);
    EXPECT_EQ(copied.view(), "abcd");
}

// A text may be given a part of itself, as address_of does with "*p".
TEST(BoundedText, TakesAPartOfItself) {
    BoundedText<8> text = "*abcdef";
    text = text.view().substr(1);
    EXPECT_EQ(text.view(), "abcdef");
    text.append(text.view().substr(0, 2));
    EXPECT_EQ(text.view(), "abcdefab");

    // Given itself whole, in each way a text is copied.
    for (std::size_t size : {3u, 20u, 40u, 255u, 300u}) {
        WideTexts widen(size > 255);
        LineText line = std::string(size, 'q');
        const LineText& same = line;
        line = same;
        EXPECT_EQ(line.view(), std::string(size, 'q')) << size;
    }
}

// Every length up to past the 16 done in place, copied forward and back
// within one buffer as memmove would, and no character beyond the length.
// A piece of a joined line is put where up to 16 characters may be
// written past it: the characters put, and where the next piece goes, are
// exactly the text's, and nothing is written past that block.
TEST(TextUtils, APieceIsPutAsItself) {
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyz";
    auto check = [](std::string_view put, const auto& piece) {
        std::string buffer(400, '#');
        char* end = put_piece(buffer.data() + 3, piece);
        EXPECT_EQ(end - buffer.data(), static_cast<std::ptrdiff_t>(3 + put.size())) << put;
        EXPECT_EQ(buffer.substr(3, put.size()), put);
        std::size_t written = std::max<std::size_t>(put.size(), 16);
        EXPECT_EQ(buffer.substr(0, 3) + buffer.substr(3 + written), std::string(400 - written, '#')) << put;
    };
    for (std::size_t n : {0, 1, 2, 15, 16, 17, 32, 36}) {
        std::string_view text(source.data(), n);
        check(text, text);
        check(text, NameText(text));
        check(text, TokenText(text));
        check(text, LineText(text));
        if (n <= 4) check(text, BoundedText<4>(text));
        check(std::string(std::max<std::size_t>(n, 1), ' '), Padding{padding(0, static_cast<int>(n))});
    }
    check("ab", "ab");
    check("", "");
    WideTexts wide(true);
    const std::string long_text(300, 'w');
    check(long_text.substr(0, 60), LineText(long_text.substr(0, 60)));
    check(long_text, LineText(long_text));
    check(long_text.substr(0, 100), TokenText(long_text.substr(0, 100)));
}

TEST(ShortTexts, MoveCharsCopiesExactlyTheLengthAndMayOverlap) {
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (std::size_t n = 0; n <= 20; ++n) {
        for (std::size_t to : {0u, 2u, 9u}) {
            std::string buffer = source;
            const std::size_t from = 5;
            platform::move_chars(buffer.data() + to, buffer.data() + from, n);
            std::string expected = source;
            expected.replace(to, n, source.substr(from, n));
            EXPECT_EQ(buffer, expected) << n << " characters from " << from << " to " << to;
        }
    }
}

TEST(ShortTexts, EqualCharsTellsADifferenceAtEveryPosition) {
    const std::string a = "abcdefghijklmnopqrstu";
    for (std::size_t n = 0; n <= 20; ++n) {
        std::string b = a;
        EXPECT_TRUE(platform::equal_chars(a.data(), b.data(), n)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            b = a;
            b[i] = '*';
            EXPECT_FALSE(platform::equal_chars(a.data(), b.data(), n)) << n << " characters, differing at " << i;
        }
        b = a;
        b[n] = '*';  // beyond the length: not compared
        EXPECT_TRUE(platform::equal_chars(a.data(), b.data(), n)) << n;
    }
}

// A text appended to another: a short one goes as a block when the block
// fits, else as its characters, cut at the capacity or widened.
TEST(BoundedText, AppendsAnotherText) {
    const NameText sixteen = "abcdefghijklmnop";
    const NameText seventeen = "abcdefghijklmnopq";
    NameText name = std::string(24, '-');
    name += sixteen;  // room for exactly the block
    EXPECT_EQ(name.view(), std::string(24, '-') + "abcdefghijklmnop");
    name = std::string(30, '-');
    name += NameText("xyz");  // no room for a block: the characters that fit
    EXPECT_EQ(name.view(), std::string(30, '-') + "xyz");
    name += sixteen;
    EXPECT_EQ(name.view(), std::string(30, '-') + "xyzabcdefg");
    name = "ab";
    name += name;
    EXPECT_EQ(name.view(), "abab");
    name.append(seventeen, sixteen);
    EXPECT_EQ(name.view(), "ababab" "cdefghijklmnopqabcdefghijklmnop");
    EXPECT_EQ((NameText("[") + TokenText("xy") + TokenText("") + "]").view(), "[xy]");

    const LineText a250(std::string(250, 'a'));
    LineText line = a250;
    line += sixteen;
    EXPECT_EQ(line.view(), std::string(250, 'a') + "abcde");
    WideTexts widen(true);
    line = a250;
    line += sixteen;
    EXPECT_EQ(line.view(), std::string(250, 'a') + "abcdefghijklmnop");
    line += TokenText("qr");
    EXPECT_EQ(line.view(), std::string(250, 'a') + "abcdefghijklmnopqr");
    NameText short_name = "x";
    short_name += line;  // from a wide text, cut to the capacity
    EXPECT_EQ(short_name.view(), std::string("x").append(39, 'a'));
}

// The first and last characters of an empty text, of a full one and of
// one that widened (whose characters in place are not its own).
// A text put before another one's characters, as blocks where both have up
// to 16 (over characters a longer text left behind) and else as a join:
// cut at the capacity, or kept whole by a run that widens texts.
TEST(BoundedText, PutsAnotherTextBeforeItself) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (bool widen : {false, true}) {
        WideTexts wide(widen);
        for (std::size_t p : {0, 1, 5, 16, 17, 40}) {
            for (std::size_t b : {0, 1, 16, 17, 36, 240, 254, 300}) {
                const NameText prefix = std::string(p, '*');
                const std::string body = b <= letters.size() ? letters.substr(0, b) : std::string(b, 'q');
                LineText text = std::string(60, '#');
                text = body;
                text.prepend(prefix);
                std::string expected = std::string(std::min<std::size_t>(p, 40), '*') + body;
                if (!widen) expected = expected.substr(0, 255);
                EXPECT_EQ(text.view(), expected) << p << " before " << b << (widen ? ", widened" : "");
            }
        }
    }
    BoundedText<40> short_text = "bc";
    short_text.prepend(NameText("a"));  // no room for two blocks: joined
    EXPECT_EQ(short_text.view(), "abc");
}

TEST(BoundedText, FrontAndBack) {
    const TokenText empty;
    EXPECT_EQ(empty.front(), '\0');
    EXPECT_EQ(empty.back(), '\0');
    const TokenText one = "x";
    EXPECT_EQ(one.front(), 'x');
    EXPECT_EQ(one.back(), 'x');
    const TokenText full = std::string("a").append(78, '-') + "z";
    EXPECT_EQ(full.front(), 'a');
    EXPECT_EQ(full.back(), 'z');
    const BoundedText<4> short_full = "abcd";
    EXPECT_EQ(short_full.front(), 'a');
    EXPECT_EQ(short_full.back(), 'd');

    WideTexts widen(true);
    TokenText wide = "xy";
    wide = std::string("b").append(98, '-') + "e";
    EXPECT_EQ(wide.size(), 100u);
    EXPECT_EQ(wide.front(), 'b');
    EXPECT_EQ(wide.back(), 'e');
}

// A text that widens keeps its first character where front() reads it
// alone: each way of writing the text, and the front() it must leave.
TEST(BoundedText, FrontFollowsEveryWriter) {
    WideTexts widen(true);
    const std::string long_text = std::string("b").append(98, '-') + "e";  // 100 characters
    auto wide = [&] { return TokenText(long_text); };
    NameText emptied = "xyz";
    emptied.clear();  // its characters in place are still "xyz"
    struct Case {
        const char* what;
        std::function<TokenText()> write;
        char front;
    };
    const Case cases[] = {
        {"made empty", [] { return TokenText(); }, '\0'},
        {"cleared", [] { TokenText t = "abc"; t.clear(); return t; }, '\0'},
        {"wide, cleared", [&] { TokenText t = wide(); t.clear(); return t; }, '\0'},
        {"sized to nothing", [] { TokenText t = "abc"; t.set_size(0); return t; }, '\0'},
        {"wide, cut to nothing", [&] { TokenText t = wide(); t.truncate(0); return t; }, '\0'},
        {"wide, cut to five", [&] { TokenText t = wide(); t.truncate(5); return t; }, 'b'},
        {"last one popped", [] { TokenText t = "a"; t.pop_back(); return t; }, '\0'},
        {"assigned a literal nothing", [] { TokenText t = "abc"; t = ""; return t; }, '\0'},
        {"assigned an empty view",
         [] { TokenText t = "abc"; t = std::string_view("abc").substr(3); return t; }, '\0'},
        {"wide, assigned a short text", [&] { TokenText t = wide(); t = "xy"; return t; }, 'x'},
        {"assigned an emptied name", [&] { TokenText t = "abc"; t = emptied; return t; }, '\0'},
        {"empty, appended an emptied name", [&] { TokenText t; t += emptied; return t; }, '\0'},
        {"widened from empty", [&] { TokenText t = "q"; t = long_text; return t; }, 'b'},
        {"widened by an append", [&] { TokenText t; t += long_text; return t; }, 'b'},
        {"widened by a character",
         [] { TokenText t = std::string(80, 'k'); t += 'z'; return t; }, 'k'},
        {"wide, first set", [&] { TokenText t = wide(); t.set(0, '*'); return t; }, '*'},
        {"wide, last set", [&] { TokenText t = wide(); t.set(99, '*'); return t; }, 'b'},
        {"wide, upper-cased", [&] { TokenText t = wide(); upcase_string(t); return t; }, 'B'},
        {"empty, an emptied name put before it", [&] { TokenText t; t.prepend(emptied); return t; }, '\0'},
        {"a name put before it", [] { TokenText t = "bc"; t.prepend(NameText("a")); return t; }, 'a'},
        {"wide, a name put before it", [&] { TokenText t = wide(); t.prepend(NameText("a")); return t; }, 'a'},
    };
    for (const Case& c : cases) {
        const TokenText t = c.write();
        EXPECT_EQ(t.front(), c.front) << c.what;
        if (!t.empty()) {
            EXPECT_EQ(t.view().front(), c.front) << c.what;
        }
    }
    TokenText from = wide();
    const TokenText to = std::move(from);
    EXPECT_EQ(to.front(), 'b');
    EXPECT_EQ(from.front(), '\0');  // NOLINT: the emptied source is read on purpose
}

TEST(BoundedText, TranslatorTextsHaveTheirCapacities) {
    const std::string long_text(300, 'z');
    EXPECT_EQ(TokenText(long_text).size(), 80u);
    EXPECT_EQ(NameText(long_text).size(), 40u);
    EXPECT_EQ(FileNameText(long_text).size(), 64u);
    EXPECT_EQ(WordText(long_text).size(), 127u);
    EXPECT_EQ(LineText(long_text).size(), 255u);
}

}  // namespace
