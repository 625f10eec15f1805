// The token scanner's text helpers, token classes, and comments met while
// layout is suspended.  Every expectation is worked out from the scanning
// rules by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/translator_fixture.h"

using namespace velt;

namespace {

// Checks the scanner from its small text helpers up to whole token streams. The helper tests call
// free functions with tables of inputs and results. The token tests feed a source to the
// translator, read it with repeated scan_token calls and compare class, text and capitalised text.
// The layout tests compare instead what comments and line ends put into the output. Options,
// symbols and the suspended state are set between prepare and the first read, because scanning
// acts on them as it goes.
TEST(CharLiteral, GivesTheCConstantOfEveryKindOfCode) {
    struct Case {
        int code;
        const char* literal;
    };
    // Codes 7 to 13 take C's letter escapes and the other control codes sampled take two capital
    // hex digits. The samples from 128 to 254 stay raw bytes, but 255 is escaped. A code outside
    // 0..255 is cut to its low eight bits and written in hex: 0x1AB gives \xAB, although 0xAB lies
    // among the codes kept raw, and -1 gives \xFF.
    const Case cases[] = {
        {0, "'\\x00'"},   {1, "'\\x01'"},   {6, "'\\x06'"},    {7, "'\\a'"},     {8, "'\\b'"},
        {9, "'\\t'"},     {10, "'\\n'"},    {11, "'\\v'"},     {12, "'\\f'"},    {13, "'\\r'"},
        {14, "'\\x0E'"},  {26, "'\\x1A'"},  {31, "'\\x1F'"},   {32, "' '"},      {34, "'\"'"},
        {38, "'&'"},      {39, "'\\''"},    {40, "'('"},       {65, "'A'"},      {91, "'['"},
        {92, "'\\\\'"},   {93, "']'"},      {126, "'~'"},      {127, "'\\x7F'"}, {128, "'\x80'"},
        {200, "'\xC8'"},  {254, "'\xFE'"},  {255, "'\\xFF'"},  {256, "'\\x00'"}, {0x1AB, "'\\xAB'"},
        {-1, "'\\xFF'"},
    };
    for (const auto& c : cases) EXPECT_EQ(char_literal(c.code), c.literal) << "code " << c.code;
}

// The last character decides, so a trailing blank makes the answer false, and empty text must be
// answered without looking for a last character.
TEST(TextHelpers, EndsWithParen) {
    EXPECT_TRUE(ends_with_paren("f(x)"));
    EXPECT_TRUE(ends_with_paren(")"));
    EXPECT_FALSE(ends_with_paren("f(x) "));
    EXPECT_FALSE(ends_with_paren("(x"));
    EXPECT_FALSE(ends_with_paren(""));
}

// Empty text and "1..5" pass, so a true result does not prove that the text is a valid number. A
// sign, an exponent or a blank is enough to fail.
TEST(TextHelpers, IsNumericTextAcceptsDigitsAndPointsOnly) {
    for (const char* text : {"", "0", "123", "1.5", "1..5", "."}) EXPECT_TRUE(is_numeric_text(text)) << text;
    for (const char* text : {"-1", "1e5", "$10", "0x10", "i", "1 ", "a1"}) EXPECT_FALSE(is_numeric_text(text)) << text;
}

TEST(TextHelpers, SubtractOffset) {
    struct Case {
        const char* text;
        std::int16_t n;
        const char* result;
    };
    // A plain number is folded, so 3 with 5 gives -2 and 10 with -3 gives 13. Other text gets the
    // offset appended, even when it already ends in one: "x-1" with 1 becomes "x-1-1". An offset
    // of 0 adds nothing. The last case needs a type wider than 16 bits, since 32768, the negation
    // of -32768, does not fit in int16_t.
    const Case cases[] = {
        {"i", 1, "i-1"},       {"7", 5, "2"},         {"i", -1, "i+1"},      {"i", 0, "i"},
        {"7", 0, "7"},         {"3", 5, "-2"},        {"10", -3, "13"},      {"a[2]", 10, "a[2]-10"},
        {"x-1", 1, "x-1-1"},   {"f(i)", 2, "f(i)-2"}, {"i", -32768, "i+32768"},
    };
    for (const auto& c : cases) EXPECT_EQ(subtract_offset(c.text, c.n), c.result) << c.text << " with " << c.n;
}

// The test is case-sensitive: capital S and C are rejected.
TEST(TextHelpers, IsStringLetterForStringAndChar) {
    EXPECT_TRUE(is_string_letter('s'));
    EXPECT_TRUE(is_string_letter('c'));
    for (char letter : {'d', 'D', 'f', '@', 'b', '?', 'S', 'C'}) EXPECT_FALSE(is_string_letter(letter)) << letter;
}

// A copy of the translator's current token, taken because the next scan_token replaces it. The
// defaulted comparison lets a test check a whole vector at once.
struct Token {
    TokenClass cls;
    std::string text;
    std::string upper;
    bool operator==(const Token&) const = default;
};

// GoogleTest uses this to print a token when a comparison fails; the cast shows the class as its
// number.
std::ostream& operator<<(std::ostream& out, const Token& t) {
    return out << "{" << int(t.cls) << ", " << t.text << ", " << t.upper << "}";
}

class ScannerFixture : public TranslatorFixture {
protected:
    // Every token of the source, up to the end of the input.
    std::vector<Token> scan(const std::string& source, bool lower_case = false, bool hash_lines = false) {
        prepare(source + "\n");
        translator->opt.lower_case = lower_case;
        translator->opt.hash_lines = hash_lines;
        translator->next_char();
        std::vector<Token> tokens;
        // The bound keeps a scanner that never reports the end from hanging the test. It also cuts
        // the list at 100 tokens without complaint, so longer sources need a higher bound.
        for (int guard = 0; guard < 100; ++guard) {
            translator->scan_token();
            // Tested after the scan and before the copy, so what is read at the end of input does
            // not enter the list.
            if (translator->token_past_end) break;
            tokens.push_back({translator->token_class, translator->token_text.str(), translator->token_upper.str()});
        }
        return tokens;
    }
};

using TokenScanner = ScannerFixture;

TEST_F(TokenScanner, BeginAndEndBecomeBracesOfClassKeyword) {
    EXPECT_EQ(scan("begin End"), (std::vector<Token>{{tc_keyword, "{", "{"}, {tc_keyword, "}", "}"}}));
}

TEST_F(TokenScanner, TheFourteenKeywordsKeepTheirSpelling) {
    auto tokens = scan("Program procedure FUNCTION var Const type label overlay forward module external case "
                       "interface Implementation");
    const char* upper[] = {"PROGRAM", "PROCEDURE", "FUNCTION", "VAR", "CONST", "TYPE", "LABEL",
                           "OVERLAY", "FORWARD", "MODULE", "EXTERNAL", "CASE", "INTERFACE", "IMPLEMENTATION"};
    // Must stop the test on a mismatch, because the loop indexes upper by token position and the
    // last check reads tokens[13].
    ASSERT_EQ(tokens.size(), std::size(upper));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].cls, tc_keyword) << tokens[i];
        EXPECT_EQ(tokens[i].upper, upper[i]);
    }
    EXPECT_EQ(tokens[0].text, "Program");
    EXPECT_EQ(tokens[13].text, "Implementation");
}

TEST_F(TokenScanner, OtherWordsAreIdentifiers) {
    // Not in the keyword table, or longer than a keyword they begin with.
    for (const Token& t : scan("unit uses record if procedures VARS")) EXPECT_EQ(t.cls, tc_ident) << t;
}

TEST_F(TokenScanner, AReservedWordIsLookedUpOnceASymbolIsNamedAfterIt) {
    // None is named after IF, THEN, DOWNTO or UNIT; a unit symbol file names
    // one after UNTIL, and declarations, global and local, after PACKED and DO.
    prepare("if Packed then DO until Downto Unit x\n", "UNTIL\r\nuntil_\r\n0 0 0 0 -1 0\r\n");
    // This symbol comes from the unit symbol text given to prepare, whose three lines are the
    // name, the C name and the numeric fields.
    Symbol* until = translator->global_symbols.find("UNTIL");
    ASSERT_NE(until, nullptr);
    Symbol* packed = declare("packed", t_int, c_scalar);
    // Level 1 makes Do a local symbol; the level goes back to 0 before x is declared.
    translator->out_level = 1;
    Symbol* do_symbol = declare("Do", t_int, c_scalar);
    translator->out_level = 0;
    Symbol* x = declare("x", t_int, c_scalar);
    // One entry for each of the eight words of the source, in order; a null pointer means that the
    // word has no symbol.
    const Symbol* expected[] = {nullptr, packed, nullptr, do_symbol, until, nullptr, nullptr, x};
    translator->next_char();
    for (const Symbol* symbol : expected) {
        translator->scan_token();
        EXPECT_EQ(translator->token_symbol, symbol) << translator->token_upper.str();
    }
}

// Lower-casing changes the text alone; the capitalised form is MYVAR either way.
TEST_F(TokenScanner, IdentifiersUnderL) {
    EXPECT_EQ(scan("MyVar"), (std::vector<Token>{{tc_ident, "MyVar", "MYVAR"}}));
    EXPECT_EQ(scan("MyVar", true), (std::vector<Token>{{tc_ident, "myvar", "MYVAR"}}));
}

// The lengths run from 1 to 64 characters. Digits matter here because merely clearing bit 0x20,
// which capitalises a letter, would turn "0" (0x30) into 0x10.
TEST_F(TokenScanner, IdentifiersInCapitalsWhateverTheirCharacters) {
    // Of one word and longer; digits, "_" and "@" stay as they are.
    EXPECT_EQ(scan("azAZ_@09 q _x@ abcdefghijklmnopqrstuvwxyz_0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
              (std::vector<Token>{
                  {tc_ident, "azAZ_@09", "AZAZ_@09"},
                  {tc_ident, "q", "Q"},
                  {tc_ident, "_x@", "_X@"},
                  {tc_ident, "abcdefghijklmnopqrstuvwxyz_0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
              }));
}

// The last two carets show the difference: "^[" after p is a selector, while after the comma it is
// 0x5B - 0x40 = 0x1B.
TEST_F(TokenScanner, ACaretSelectsAfterANameOrAClosingBracketEvenAcrossAComment) {
    // After anything else "^[" is the control character Esc.
    EXPECT_EQ(scan("buf[i] {c} ^.x p (*d*) ^[ , ^["), (std::vector<Token>{
                                                       {tc_ident, "buf", "BUF"},
                                                       {tc_special, "[", "["},
                                                       {tc_ident, "i", "I"},
                                                       {tc_special, "]", "]"},
                                                       {tc_special, "^.", "^."},
                                                       {tc_ident, "x", "X"},
                                                       {tc_ident, "p", "P"},
                                                       {tc_special, "^[", "^["},
                                                       {tc_special, ",", ","},
                                                       {tc_char, "'\\x1B'", "'\\x1B'"},
                                                   }));
}

TEST_F(TokenScanner, ACaretSelectsAfterANameAcrossACopiedHashLine) {
    // -#: the line of "#" is copied between the two tokens.
    EXPECT_EQ(scan("p\n#define X\n^.x", false, true),
              (std::vector<Token>{{tc_ident, "p", "P"}, {tc_special, "^.", "^."}, {tc_ident, "x", "X"}}));
}

// Adjacent pieces join, so 'a'#66 is one string "aB", while #65 alone is a character. The empty
// literal is a string, not a character. ^Node keeps its caret inside the identifier, but the
// single letter in ^M gives code 13.
TEST_F(TokenScanner, LiteralClasses) {
    // Only identifiers and keywords are upper-cased in token_upper.
    EXPECT_EQ(scan("#65 'x' '' 'ab' 'a'#66 ^Node ^M $ff 1.5 <>"), (std::vector<Token>{
                                                                     {tc_char, "'A'", "'A'"},
                                                                     {tc_char, "'x'", "'x'"},
                                                                     {tc_string, "\"\"", "\"\""},
                                                                     {tc_string, "\"ab\"", "\"ab\""},
                                                                     {tc_string, "\"aB\"", "\"aB\""},
                                                                     {tc_ident, "^Node", "^NODE"},
                                                                     {tc_char, "'\\r'", "'\\r'"},
                                                                     {tc_number, "0xff", "0xff"},
                                                                     {tc_number, "1.5", "1.5"},
                                                                     {tc_special, "<>", "<>"},
                                                                 }));
}

using SuspendedLayout = ScannerFixture;

TEST_F(SuspendedLayout, CommentsAreWrittenAtOnceFollowedByALineEnd) {
    // The source line end and indentation are not written; the brace
    // comment is followed by a line end and the indentation, the paren-star
    // comment by a line end alone.
    prepare("\n  {c} (*d*) x\n");
    // Must be set before begin(), which reads up to x and so passes both comments on the way.
    translator->layout_suspended = true;
    begin();
    EXPECT_EQ(translator->token_text, "x");
    EXPECT_EQ(output(), "  /* c */ \r\n  /*d*/ \r\n");
}

// The counterpart with the same source. The four blanks are the two copied from the source and the
// two that stand before the brace comment in the suspended case as well.
TEST_F(SuspendedLayout, WithoutItLineEndsAndIndentationAreCopied) {
    prepare("\n  {c} (*d*) x\n");
    begin();
    EXPECT_EQ(output(), "\r\n    /* c */ /*d*/ ");
}

}  // namespace
