// The layout between two tokens: what is written for the line ends and the
// indentation that come between them, which indentation is kept for the
// line being read, and how many source and C lines are counted.  Each
// expectation is worked out by hand: a line end is written as CR LF, blank
// lines (also ones holding only blanks) give one line end each, the next
// token's indentation follows the last line end, kept up to 127
// characters; under suspended layout nothing is written but the
// indentation is kept all the same.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/translator_fixture.h"

namespace {

using LineEnds = TranslatorFixture;

TEST_F(LineEnds, LayoutBetweenTwoTokens) {
    struct Case {
        std::string between;  // the source text between "a" and "b"
        bool suspended;
        std::string written;
        std::string indentation;
        int line_ends;
    };
    const std::string blanks130(130, ' '), blanks127(127, ' ');
    const Case cases[] = {
        {"\n    ", false, "\r\n    ", "    ", 1},
        {"\n", false, "\r\n", "", 1},
        {"\n\n  ", false, "\r\n\r\n  ", "  ", 2},
        {"\n   \n\n ", false, "\r\n\r\n\r\n ", " ", 3},
        {"   \n  ", false, "\r\n  ", "  ", 1},
        {"\n" + blanks130, false, "\r\n" + blanks127, blanks127, 1},
        {"\n\n" + blanks130, false, "\r\n\r\n" + blanks127, blanks127, 2},
        {"\n\t ", false, "\r\n\t ", "\t ", 1},
        {"\n \n\t", false, "\r\n\r\n\t", "\t", 2},
        {"\n    ", true, "", "    ", 1},
        {"\n\n  \n", true, "", "", 3},
        {"\n" + blanks130, true, "", blanks127, 1},
        {"\n  \n\t", true, "", "\t", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.between) + (c.suspended ? " suspended" : ""));
        prepare("a" + c.between + "b\n");
        begin();
        ASSERT_EQ(translator->token_text, "a");
        std::int32_t source_lines = translator->source_lines;
        std::int32_t object_lines = translator->object_lines;
        translator->layout_suspended = c.suspended;
        translator->scan_token();
        EXPECT_EQ(translator->token_text, "b");
        EXPECT_EQ(std::string_view(translator->source_indent), c.indentation);
        EXPECT_TRUE(translator->at_line_start);
        EXPECT_EQ(translator->source_lines - source_lines, c.line_ends);
        EXPECT_EQ(translator->object_lines - object_lines, c.suspended ? 0 : c.line_ends);
        EXPECT_EQ(output(), c.written);
        TearDown();
    }
}

}  // namespace
