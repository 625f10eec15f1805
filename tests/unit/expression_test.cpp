// Expressions translated in-process against a prepared symbol table; every
// expected text is worked out by hand from the translation rules.
#include <gtest/gtest.h>

#include "tests/unit/translator_fixture.h"

using namespace velt;

namespace {

// The type is what expr_type holds after the translation. For most operators that is the type of
// the last operand, while a comparison gives t_boolean.
struct ExpressionCase {
    const char* source;
    const char* c_text;
    BaseType type;
};

class ExpressionFixture : public TranslatorFixture {
protected:
    // The symbols every case may use.
    void declare_symbols() {
        // The sixth argument is the lowest index. For strings it is 1, which is why s[i] becomes
        // s[i-1].
        for (const char* n : {"s", "s1", "s2", "t", "u"}) declare(n, t_strptr, c_scalar, -1, 0, 1);
        for (const char* n : {"c", "c1", "c2"}) declare(n, t_char, c_scalar);
        for (const char* n : {"i", "j", "k"}) declare(n, t_int, c_scalar, -1, 0, 0, 32767);
        for (const char* n : {"done", "b"}) declare(n, t_boolean, c_scalar, -1, 0, 0, 1);
        // Three arrays that differ in their lowest index, 1, 0 and -1, so that a subscript i comes
        // out as i-1, i and i+1.
        declare("a", t_int, c_array, -1, 0, 1);
        declare("a0", t_int, c_array, -1, 0, 0);
        declare("am", t_int, c_array, -1, 0, -1);
        declare("sa", t_strptr, c_array, -1, 0, 1);
        declare("p", t_int, c_pointer);
        declare("r", t_struct, c_structure);
        // A fourth argument of -2 marks a parameter passed by address: v is then written *v, and a
        // field of rv is reached with "->".
        declare("rv", t_struct, c_structure, -2);
        declare("v", t_int, c_scalar, -2);
        declare("vx", t_int, c_array, -2, 0, 1);
        // For a function the fourth argument is the number of parameters, and the fifth has one
        // bit for each one passed by address: 2 marks the second parameter of f, as in f(i,&j),
        // and 1 the first of g, as in g(&i).
        declare("f", t_int, c_function, 2, 2);
        declare("g", t_void, c_function, 1, 1);
        declare("h", t_long, c_function, 0);
        // The 1 in fifth place marks a record field here, which gets a with pointer when it is
        // named inside a with.
        declare("fld", t_char, c_scalar, -1, 1);
        declare("fa", t_int, c_array, -1, 1, 1);
        declare("fp", t_int, c_pointer, -1, 1);
    }

    // The order matters: prepare sets up the translator, the symbols and the with level are then
    // set on it, and begin reads the first token, where pexpr starts. The translator stays in
    // place afterwards, so a caller can still look at expr_type, error_recovery and the token that
    // follows.
    LineText translate(const std::string& source, int with_level = 0) {
        prepare(source + "\n");
        declare_symbols();
        translator->with_level = static_cast<std::int16_t>(with_level);
        begin();
        return translator->pexpr();
    }
};

// The parameter interface is added to the plain fixture, so the same helpers serve both the TEST_F
// and the TEST_P tests.
class ExpressionTest : public ExpressionFixture, public ::testing::WithParamInterface<ExpressionCase> {};

TEST_P(ExpressionTest, GivesCTextAndType) {
    const ExpressionCase& c = GetParam();
    EXPECT_EQ(translate(c.source).str(), c.c_text) << c.source;
    EXPECT_EQ(translator->expr_type, c.type) << c.source;
    // Checked because recovery also yields text; a case counts as translated only when no error
    // was met on the way.
    EXPECT_FALSE(translator->error_recovery) << c.source;
}

// One quoted character is a char and two are a string, which also selects cpos or spos. chr of a
// bare number becomes a character constant, but chr(64+1) stays a call. A set list ends with _E,
// and "__" stands between the ends of a range.
const ExpressionCase terms[] = {
    {"10", "10", t_int},
    {"2.5", "2.5", t_int},
    {"$1F", "0x1F", t_int},
    {"'x'", "'x'", t_char},
    {"'xy'", "\"xy\"", t_strptr},
    {"chr(65)", "'A'", t_char},
    {"chr(9)", "'\\t'", t_char},
    {"chr(0)", "'\\x00'", t_char},
    {"chr(i)", "chr(i)", t_char},
    {"chr(64+1)", "chr(64 + 1)", t_char},
    {"pos('a', s)", "cpos('a',s)", t_int},
    {"pos(t, s)", "spos(t,s)", t_int},
    {"not done", "!done", t_boolean},
    {"not i", "!i", t_boolean},
    {"~i", "!i", t_int},
    {"?i", "!i", t_int},
    {"\\i", "!i", t_int},
    {"-(i)", "-(i)", t_int},
    {"-c", "-c", t_char},
    {"@i", "&i", t_int},
    {"@s", "s", t_strptr},
    {"@a", "a", t_int},
    {"@h", "h", t_long},
    {"@v", "v", t_int},
    {"[]", "setof(_E)", t_struct},
    {"[1, 3..5]", "setof(1,3,__,5,_E)", t_struct},
    {"memw[$40:$17]", "peek(0x40,0x17)", t_int},
    {"mem[i:j]", "peekb(i,j)", t_int},
    {"port[$3DA]", "inportb(0x3DA)", t_int},
    {"portw[i]", "inport(i)", t_int},
    {"(c)", "(c)", t_char},
};
// The tests are numbered by their place in the table, so inserting a case renumbers the ones after
// it.
INSTANTIATE_TEST_SUITE_P(Terms, ExpressionTest, ::testing::ValuesIn(terms));

// One string operand is enough for strcmp; a char beside it becomes a string constant or goes
// through ctos. Joining strings builds a format from left to right with constants placed inside
// it, so s + 'x' + t gives "%sx%s". The words and and or become && and || for booleans but and
// gives & for integers, while the signs give the bit operators even for booleans.
const ExpressionCase operators[] = {
    {"s1 < s2", "strcmp(s1,s2) < 0", t_boolean},
    {"s = 'a'", "strcmp(s,\"a\") == 0", t_boolean},
    {"s = '\"'", "strcmp(s,\"\\\"\") == 0", t_boolean},
    {"s >= c", "strcmp(s,ctos(c)) >= 0", t_boolean},
    {"c <> s", "strcmp(ctos(c),s) != 0", t_boolean},
    {"c1 = c2", "c1 == c2", t_boolean},
    {"i <> j", "i != j", t_boolean},
    {"i <= j", "i <= j", t_boolean},
    {"i > j", "i > j", t_boolean},
    {"'ab' + s", "scat(\"ab%s\",s)", t_strptr},
    {"s + 'x' + t", "scat(\"%sx%s\",s,t)", t_strptr},
    {"c + s", "scat(\"%c%s\",c,s)", t_strptr},
    {"s + i", "scat(\"%s%d\",s,i)", t_int},
    {"s + c", "scat(\"%s%c\",s,c)", t_char},
    {"s + h", "scat(\"%s%D\",s,h())", t_long},
    {"1 + 2", "1 + 2", t_int},
    {"(i > 0) and (j > 0)", "(i > 0) && (j > 0)", t_boolean},
    {"i and 7", "i & 7", t_int},
    {"done or b", "done || b", t_boolean},
    {"i & j", "i & j", t_int},
    {"done ! b", "done | b", t_boolean},
    {"done | b", "done | b", t_boolean},
    {"i in [1, 2]", "inset(i,setof(1,2,_E))", t_struct},
    {"i div j mod k", "i / j % k", t_int},
    {"i shl 2 shr k", "i << 2 >> k", t_int},
    {"i xor j", "i ^ j", t_int},
    {"i + j * k - 1 / c", "i + j * k - 1 / c", t_char},
    {"s = t + u", "scat(\"%s%s\",strcmp(s,t) == 0,u)", t_strptr},
    {"i + 1 = j", "i + 1 == j", t_boolean},
};
INSTANTIATE_TEST_SUITE_P(Operators, ExpressionTest, ::testing::ValuesIn(operators));

// The lowest index is taken off the last subscript of the first bracket pair: a[i, j] gives
// a[i][j-1], but a[i][j] gives a[i-1][j]. A plain number is worked out, so a[3] gives a[2], while
// other subscripts get the text "-1" added. Subscripts after p^ are left as they are.
const ExpressionCase lvalues[] = {
    {"v", "*v", t_int},
    {"rv.fld", "rv->fld", t_char},
    {"r.fld", "r.fld", t_char},
    {"vx[i]", "vx[i-1]", t_int},
    {"p^", "*p", t_int},
    {"p^.fld", "p->fld", t_char},
    {"p^[i]", "p[i]", t_int},
    {"p^[i, j]", "p[i][j]", t_int},
    {"a[i]", "a[i-1]", t_int},
    {"a[3]", "a[2]", t_int},
    {"a[i+1]", "a[i + 1-1]", t_int},
    {"a0[i]", "a0[i]", t_int},
    {"am[i]", "am[i+1]", t_int},
    {"a[i, j]", "a[i][j-1]", t_int},
    {"a[i][j]", "a[i-1][j]", t_int},
    {"s[i]", "s[i-1]", t_char},
    {"sa[i]", "sa[i-1]", t_strptr},
    {"sa[i, j]", "sa[i][j-1]", t_char},
    {"f(i, j)", "f(i,&j)", t_int},
    {"f(i: j)", "f(i,&j)", t_int},
    {"g(s)", "g(s)", t_void},
    {"g(i)", "g(&i)", t_void},
    {"h", "h()", t_long},
    {"h()", "h()", t_long},
    {"undeclared(i)", "undeclared(i)", t_void},
    // A name with a symbol after a variable is no selector, but gives its type.
    {"i c", "i", t_char},
    {"v c", "*v", t_char},
};
INSTANTIATE_TEST_SUITE_P(LValues, ExpressionTest, ::testing::ValuesIn(lvalues));

// An operator is told by its first letter and then by its whole word: a
// word that only begins like one ends the expression and is left unread.
TEST_F(ExpressionFixture, EndsAtAWordThatOnlyBeginsLikeAnOperator) {
    for (const char* word : {"DO", "DOWNTO", "OF", "ANDX", "INX", "MODE", "ORX", "SHX", "XORX", "THEN"}) {
        EXPECT_EQ(translate(std::string("i + 1 ") + word).str(), "i + 1") << word;
        // The word must still be the current token, because whoever asked for the expression goes
        // on from there.
        EXPECT_EQ(translator->token_upper.str(), word);
        EXPECT_FALSE(translator->error_recovery) << word;
        // Called by hand to clear the run before the next translate. The framework calls it again
        // after the test, so TearDown has to bear a second call with no prepare between.
        TearDown();
    }
}

TEST_F(ExpressionFixture, FieldsInsideWithGoThroughTheInnermostRecordPointer) {
    EXPECT_EQ(translate("fld", 1).str(), "with1->fld");
    TearDown();
    EXPECT_EQ(translate("fld", 2).str(), "with2->fld");
    TearDown();
    // Level 12 shows that the number is written out in full and is not limited to one digit.
    EXPECT_EQ(translate("fld", 12).str(), "with12->fld");
}

// A field followed by a selector keeps the record's pointer before the
// whole reference, a dereference before the pointer.
TEST_F(ExpressionFixture, FieldsInsideWithKeepTheirRecordPointerBeforeTheSelectors) {
    // In "fp^.fld" the star gives way to "->" once a field follows. In "fld i" the second name is
    // no part of the reference but still sets the type, so t_int is expected and not the t_char of
    // fld.
    const ExpressionCase cases[] = {
        {"fa[i]", "with1->fa[i-1]", t_int},
        {"fp^", "*with1->fp", t_int},
        {"fp^.fld", "with1->fp->fld", t_char},
        {"fld i", "with1->fld", t_int},
    };
    for (const ExpressionCase& c : cases) {
        EXPECT_EQ(translate(c.source, 1).str(), c.c_text) << c.source;
        EXPECT_EQ(translator->expr_type, c.type) << c.source;
        TearDown();
    }
}

TEST_F(ExpressionFixture, UndeclaredNameKeepsTheTypeBefore) {
    EXPECT_EQ(translate("nothing").str(), "nothing");
    // A name without a symbol brings no type of its own, so t_void is what a fresh translator
    // starts with.
    EXPECT_EQ(translator->expr_type, t_void);
}

TEST_F(ExpressionFixture, LengthByteOfAStringIsWarnedAbout) {
    // Index 0 less the lowest index 1 gives -1. The reference is still translated; the warning
    // only accompanies it.
    EXPECT_EQ(translate("s[0]").str(), "s[-1]");
    EXPECT_EQ(translator->expr_type, t_char);
    EXPECT_NE(console.output.find("Warning: Dynamic length reference, tok=s[-1] */"), std::string::npos)
        << console.output;
}

struct BrokenCase {
    const char* source;
    const char* c_text;
    const char* message;
};

class BrokenExpressionTest : public ExpressionFixture, public ::testing::WithParamInterface<BrokenCase> {};

// A missing operand or closing bracket is reported, "lvalue" stands in for
// what is missing, and the translation ends at the end of the input.
TEST_P(BrokenExpressionTest, RecoversAndEnds) {
    const BrokenCase& c = GetParam();
    EXPECT_EQ(translate(c.source).str(), c.c_text) << c.source;
    EXPECT_TRUE(translator->error_recovery);
    // The message is searched for anywhere in the output, since other text may stand around it.
    EXPECT_NE(console.output.find(c.message), std::string::npos) << console.output;
}

const BrokenCase broken[] = {
    {"i + * j", "i + lvalue", "Error: Identifier expected (plvalue), tok=* */"},
    {"f(i, j", "f(i,&jlvalue)", "Error: Identifier expected (plvalue), tok=.. */"},
    {"a[i", "a[lvalue-1]", "Error: Identifier expected (plvalue), tok=.. */"},
    {"chr 65", "chr(lvalue)", "Error: \"(\" expected (pterm.chr), tok=65 */"},
    {"pos s", "spos(lvalue,lvalue)", "Error: \"(\" expected (pterm.pos), tok=s */"},
    {"[1, ", "setof(1,lvalue,_E)", "Error: Identifier expected (plvalue), tok=.. */"},
    // After an error a reference ends at its first selector.
    {"i + * + r.fld", "i + lvalue + r.", "Error: Identifier expected (plvalue), tok=* */"},
};
INSTANTIATE_TEST_SUITE_P(Broken, BrokenExpressionTest, ::testing::ValuesIn(broken));

TEST_F(ExpressionFixture, AddressOfFollowsTheReference) {
    // The source text is only there to set up a translator; begin is not called, because
    // address_of works on the text it is given.
    prepare("x\n");
    declare_symbols();
    declare("buf", t_int, c_array);
    struct {
        const char* text;
        const char* address;
    } cases[] = {{"v", "&v"},   {"*p", "p"}, {"s", "s"}, {"buf", "buf"}, {"h()", "h"},
                 {"r.f", "&r.f"}, {"a[i-1]", "&a[i-1]"}, {"(i)", "(i)"}};
    for (const auto& c : cases) {
        // A copy is needed because address_of changes its argument in place. It takes a leading
        // star or the "()" of a call away, leaves strings, arrays and bracketed text alone, and
        // puts "&" before the others.
        LineText t = c.text;
        translator->address_of(t);
        EXPECT_EQ(t.str(), c.address) << c.text;
    }
}

}  // namespace
