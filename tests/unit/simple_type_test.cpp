// A type named in a declaration or a heading, read in-process against a
// prepared symbol table: the attributes it gives the declaration come from
// the named type's symbol (for ^T, T's); every expected value is worked out
// by hand from the symbols declared here.
#include <gtest/gtest.h>

#include "tests/unit/translator_fixture.h"

using namespace velt;

namespace {

struct SimpleTypeCase {
    const char* source;  // the type follows "x:"
    const char* spelled;  // the type's text as psimpletype returns it
    bool known;           // a symbol gave the attributes
    BaseType type;
    SymbolClass cls;
    int base;
    int limit;
    const char* key;  // -C: the key of the type, for its fields
};

class SimpleTypeTest : public TranslatorFixture, public ::testing::WithParamInterface<SimpleTypeCase> {
protected:
    // A run on "x: T;" with the symbols below, at the type.
    void read_up_to_the_type(const SimpleTypeCase& c, bool compilable) {
        prepare(std::string("x: ") + c.source + ";\n");
        translator->opt.compilable = compilable;
        declare("Digit", t_int, c_scalar, -1, 0, 0, 9);
        declare("Name", t_strptr, c_scalar, -1, 0, 1, 0);
        declare("Cell", t_struct, c_structure);
        begin();
        translator->scan_token();  // ":"
        translator->scan_token();  // the type
    }
};

TEST_P(SimpleTypeTest, TakesTheAttributesOfTheNamedType) {
    const SimpleTypeCase& c = GetParam();
    read_up_to_the_type(c, false);
    ASSERT_EQ(translator->token_text.str(), c.spelled);
    // What the type must set or keep: something else before.
    translator->decl_type = t_void;
    translator->decl_class = c_none;
    translator->decl_base = -7;
    translator->decl_limit = -7;

    EXPECT_EQ(translator->psimpletype().str(), c.spelled);
    EXPECT_EQ(translator->decl_type_symbol != nullptr, c.known);
    EXPECT_EQ(translator->decl_type, c.type);
    EXPECT_EQ(translator->decl_class, c.cls);
    EXPECT_EQ(translator->decl_base, c.base);
    EXPECT_EQ(translator->decl_limit, c.limit);
    EXPECT_EQ(translator->token_text.str(), ";");
}

// Only -C's references follow a type's key.
TEST_P(SimpleTypeTest, KeepsTheKeyOfTheNamedTypeUnderC) {
    const SimpleTypeCase& c = GetParam();
    read_up_to_the_type(c, true);
    translator->psimpletype();
    EXPECT_EQ(translator->last_type_key.str(), c.key);
}

const SimpleTypeCase simple_types[] = {
    {"Digit", "Digit", true, t_int, c_scalar, 0, 9, "DIGIT"},
    {"name", "name", true, t_strptr, c_scalar, 1, 0, "NAME"},
    // A pointer's text keeps its caret; the attributes are those of what it
    // points to.
    {"^Name", "^Name", true, t_strptr, c_scalar, 1, 0, "NAME"},
    {"^Cell", "^Cell", true, t_struct, c_structure, 0, 0, "CELL"},
    // A name without a symbol keeps what was there.
    {"Unknown", "Unknown", false, t_void, c_none, -7, -7, "UNKNOWN"},
    {"^Unknown", "^Unknown", false, t_void, c_none, -7, -7, "UNKNOWN"},
};

INSTANTIATE_TEST_SUITE_P(Declarations, SimpleTypeTest, ::testing::ValuesIn(simple_types));

}  // namespace
