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

}  // namespace
