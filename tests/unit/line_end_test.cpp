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

#include "tests/unit/scratch_run.h"
#include "tests/unit/test_console.h"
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
        std::int32_t source_lines = translator->source_lines();
        std::int32_t object_lines = translator->object_lines;
        translator->layout_suspended = c.suspended;
        translator->scan_token();
        EXPECT_EQ(translator->token_text, "b");
        EXPECT_EQ(std::string_view(translator->source_indent), c.indentation);
        EXPECT_TRUE(translator->at_line_start);
        EXPECT_EQ(translator->source_lines() - source_lines, c.line_ends);
        EXPECT_EQ(translator->object_lines - object_lines, c.suspended ? 0 : c.line_ends);
        EXPECT_EQ(output(), c.written);
        TearDown();
    }
}

// The clock is read, to refresh the progress display and poll the escape
// key, at every 32nd source line; at the next line at once when the display
// is due at once (at the start, or every line under -B).
TEST_F(LineEnds, TheProgressIsLookedAtEveryThirtySecondLine) {
    struct Case {
        bool scan_trace;
        int lines_read;
        int next_look;
    };
    const Case cases[] = {
        {false, 2, 32}, {false, 31, 32}, {false, 32, 64}, {false, 33, 64}, {false, 95, 96}, {false, 96, 128},
        {true, 2, 3},   {true, 40, 41},
    };
    // Each line is indented and names its number, so that a line end at
    // which the display is looked at must still take the line's blank and
    // nothing of its token.
    std::string source;
    for (int i = 1; i <= 200; ++i) source += " x" + std::to_string(i) + "\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines_read) + (c.scan_trace ? " -B" : ""));
        prepare(source);
        translator->opt.scan_trace = c.scan_trace;
        begin();
        EXPECT_EQ(translator->look_line, translator->source_lines() + 1);
        while (translator->source_lines() < c.lines_read) translator->scan_token();
        EXPECT_EQ(translator->source_lines(), c.lines_read);
        EXPECT_EQ(translator->token_text, std::string("x") += std::to_string(c.lines_read));
        EXPECT_EQ(std::string_view(translator->source_indent), " ");
        EXPECT_EQ(translator->look_line, c.next_look);
        EXPECT_EQ(translator->lines_to_look, c.next_look - c.lines_read);
        TearDown();
    }
}

// An include's line is counted when the include is opened; when the
// display was due at that line and a fatal error comes before the include
// is open, it is looked at the next line (the run may still read a token
// while it finishes).
TEST_F(LineEnds, AnIncludeCountsItsLineAndLeavesTheDisplayDue) {
    prepare("a\nb\n");
    begin();
    translator->look_at_line(translator->source_lines() + 1);
    std::int32_t lines = translator->source_lines();
    std::int32_t line = translator->include_line(translator->current_source());
    translator->include_level = velt::Translator::max_include_level;  // no room for another
    EXPECT_THROW(translator->open_include("INC.PAS"), velt::FatalStop);
    translator->include_level = 0;
    EXPECT_EQ(translator->source_lines(), lines + 1);
    EXPECT_EQ(translator->include_line(translator->current_source()), line);
    EXPECT_EQ(translator->lines_to_look, 1);
}

using Progress = ScratchRun;

// An include opened or ended makes the display due at once: the next line
// read shows where the run is, long before a 32nd line.
TEST_F(Progress, AnIncludeShowsItsPlaceAtItsNextLine) {
    write("t.pas", "program T;\r\n{$I INC}\r\nbegin\r\nend.\r\n");
    write("inc.pas", "{a}\r\n{b}\r\n");
    TestConsole console;
    ASSERT_EQ(run_velt(console, {"t", "-I"}), 0);
    std::size_t in_include = console.output.find("\rINC.PAS(2)");
    std::size_t include_end = console.output.find("\rINC.PAS(3)\n");
    std::size_t after_include = console.output.find("\rT.PAS(3)");
    EXPECT_NE(in_include, std::string::npos) << console.output;
    EXPECT_NE(include_end, std::string::npos) << console.output;
    EXPECT_NE(after_include, std::string::npos) << console.output;
    EXPECT_LT(in_include, include_end);
    EXPECT_LT(include_end, after_include);
}

}  // namespace
