// A declaration's line: head and name padded to the tab column, then the rest,
// written as one line of text.  What it writes is worked out by hand from the
// rule of pad_right (blanks up to the width, at least one, the joined text
// kept as a LineText keeps it: cut at 255 characters unless texts widen).
#include <string>

#include "tests/unit/translator_fixture.h"

using namespace velt;

namespace {

using TabbedLine = TranslatorFixture;

TEST_F(TabbedLine, PadsHeadAndNameToTheTabColumnAndCutsTheWholeLine) {
    struct Case {
        std::string head;
        std::string name;
        int tab_column;
        bool widen;
        std::string written;
    };
    const std::string a100(100, 'a'), b150(150, 'b'), b155(155, 'b'), b200(200, 'b');
    const Case cases[] = {
        {"", "int", 8, false, "int     x;"},
        {"typedef ", "char", 8, false, "typedef char x;"},
        {"#define ", "LongName", 4, false, "#define LongName x;"},
        // 250 characters: padded up to the capacity; the rest is cut.
        {a100, b150, 300, false, a100 + b150 + "     "},
        // At the capacity: no blank, nothing after it.
        {a100, b155, 8, false, a100 + b155},
        {a100, b200, 8, false, a100 + b155},
        // Widened, the line keeps all: one blank beyond the capacity.
        {a100, b150, 300, true, a100 + b150 + "     x;"},
        {a100, b200, 8, true, a100 + b200 + " x;"},
    };
    prepare("");
    std::string expected;
    for (const auto& c : cases) {
        WideTexts widen(c.widen);
        translator->opt.tab_column = c.tab_column;
        translator->emit_tabbed(c.head, c.name, "x", ";");
        translator->emit("|");
        expected += c.written + "|";
    }
    EXPECT_EQ(output(), expected);
}

// A heading's parameters: each on a line of its own, under the first (one
// column past the routine's name and its parenthesis at the tab column), the
// blanks kept as a line of text keeps them.
TEST_F(TabbedLine, PutsEachParameterOfAHeadingUnderTheFirst) {
    struct Case {
        int tab_column;
        std::string written;
    };
    const std::string b(255, ' ');
    const Case cases[] = {
        {13, "\r\nvoid         P(integer      a,\r\n" + std::string(15, ' ') + "integer      b,\r\n" +
                 std::string(15, ' ') + "char *       c)"},
        {6, "\r\nvoid  P(integer a,\r\n" + std::string(8, ' ') + "integer b,\r\n" + std::string(8, ' ') +
                "char * c)"},
        // Past a line's capacity: the blanks stop at 255, and a text padded
        // up to them is cut there (name and parenthesis, a parameter's name).
        {300, "\r\nvoid" + b.substr(4) + "integer" + b.substr(7) + ",\r\n" + b + "integer" + b.substr(7) + ",\r\n" +
                  b + "char *" + b.substr(6) + ")"},
    };
    for (const auto& c : cases) {
        prepare("procedure P(a, b: integer; var c: string);\n");
        translator->opt.tab_column = static_cast<std::int16_t>(c.tab_column);
        begin();
        translator->punitheader(false);
        EXPECT_EQ(output(), c.written) << c.tab_column;
        TearDown();
    }
}

}  // namespace
