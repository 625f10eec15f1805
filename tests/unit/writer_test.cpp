// The writer's padded text: what it writes is worked out by hand from the
// rule of pad_right (blanks up to the width, at least one, the text kept as
// a LineText keeps it).
#include <string>

#include "tests/unit/translator_fixture.h"

using namespace velt;

namespace {

using Writer = TranslatorFixture;

TEST_F(Writer, EmitPaddedWritesTheTextAndItsBlanks) {
    struct Case {
        std::string text;
        int width;
        bool widen;
        std::string written;
    };
    const std::string a250(250, 'a'), a255(255, 'a'), a300(300, 'a');
    const Case cases[] = {
        {"ab", 5, false, "ab   "},
        {"abcd", 2, false, "abcd "},
        {"", 0, false, " "},
        {"x", -3, false, "x "},
        {a250, 300, false, a250 + "     "},
        {a255, 10, false, a255},
        {a300, 1, false, a255},
        {a250, 300, true, a250 + "     "},
        {a255, 1, true, a255 + " "},
        {a300, 400, true, a300 + " "},
    };
    prepare("");
    std::string expected;
    for (const auto& c : cases) {
        WideTexts widen(c.widen);
        translator->emit_padded(c.text, c.width);
        translator->emit("|");
        expected += c.written + "|";
    }
    EXPECT_EQ(output(), expected);
}

}  // namespace
