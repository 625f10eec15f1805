// The line of a diagnostic: "/* VELT: file(line): message, tok=token */",
// on the console between a carriage return and a line feed, and in the
// output on a line of its own.  The message is kept as a line of text keeps
// it (255 characters unless texts widen), the whole comment to 512.  The
// expected lines are worked out by hand from that rule.
#include <string>

#include "tests/unit/translator_fixture.h"

using namespace velt;

namespace {

using ReportLine = TranslatorFixture;

TEST_F(ReportLine, KeepsTheMessageAsALineAndTheCommentTo512Characters) {
    struct Case {
        std::string message;
        std::string token;
        bool widen;
        std::string comment;
    };
    const std::string head = "/* VELT: T.PAS(12): ";  // 20 characters
    const std::string m300(300, 'm'), m480(480, 'm'), m600(600, 'm');
    const Case cases[] = {
        {"Error: x", "tok", false, head + "Error: x, tok=tok */"},
        {m300, "tok", false, head + std::string(255, 'm') + ", tok=tok */"},
        {m300, "tok", true, head + m300 + ", tok=tok */"},
        // 20 + 480 + 12: exactly 512, all kept; one more and the last is cut.
        {m480, "tok", true, head + m480 + ", tok=tok */"},
        {m480, "toke", true, head + m480 + ", tok=toke *"},
        {m600, "tok", true, head + std::string(492, 'm')},
    };
    prepare("");
    translator->include_stack[0]->include_name = "T.PAS";
    translator->include_stack[0]->line_base = translator->source_lines() - 12;  // at line 12
    std::string shown, written;
    for (const auto& c : cases) {
        WideTexts widen(c.widen);
        translator->token_text = c.token;
        translator->report(c.message);
        shown += "\r" + c.comment + "\n";
        written += "\r\n" + c.comment + "\r\n";
    }
    EXPECT_EQ(console.output, shown);
    EXPECT_EQ(output(), written);
}

TEST_F(ReportLine, AWarningsMessageIsKeptWithItsHeadAsOneLine) {
    prepare("");
    translator->include_stack[0]->include_name = "T.PAS";
    translator->include_stack[0]->line_base = translator->source_lines() - 3;  // at line 3
    translator->token_text = "x";
    const std::string head = "/* VELT: T.PAS(3): Warning: ";
    translator->warning("Nested function");
    translator->warning(std::string(300, 'm'));  // 9 + 246 characters kept
    translator->opt.quiet = true;
    translator->warning("not shown");
    EXPECT_EQ(console.output, "\r" + head + "Nested function, tok=x */\n" + "\r" + head + std::string(246, 'm') +
                                  ", tok=x */\n");
    EXPECT_FALSE(translator->errors_reported);
}

TEST_F(ReportLine, UnderTheScanTraceTheConsoleLineBeginsWithALineFeed) {
    prepare("");
    translator->include_stack[0]->include_name = "T.PAS";
    translator->include_stack[0]->line_base = translator->source_lines() - 7;  // at line 7
    translator->token_text = "x";
    translator->opt.scan_trace = true;
    translator->warning("Nested function");
    EXPECT_EQ(console.output, "\n/* VELT: T.PAS(7): Warning: Nested function, tok=x */\n");
    EXPECT_EQ(output(), "\r\n/* VELT: T.PAS(7): Warning: Nested function, tok=x */\r\n");
}

// The note that marks a nested routine's place in the routine around it,
// for a name of one character and one of a name's full 40.
TEST_F(ReportLine, TheNoteOfANestedRoutineHoldsItsWholeName) {
    for (const std::string& name : {std::string("q"), std::string(40, 'n')}) {
        prepare("");
        translator->include_stack[0]->include_name = "T.PAS";
        translator->token_text = "x";
        translator->push_output_level();  // the C file encloses the routine
        translator->note_nested_routine(velt::NameText(name));
        EXPECT_EQ(output(), "\r\n   /* Nested function: " + name + " */ \r\n");
        EXPECT_EQ(console.output, "\r/* VELT: T.PAS(1): Warning: Nested function, tok=x */\n");
        TearDown();
        console.output.clear();
    }
}

}  // namespace
