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

// Joined pieces are written with one test of the buffer's room: at the end
// of a small buffer the whole does not fit and goes piece by piece.  The
// line state is the first piece's either way.
TEST_F(Writer, EmitJoinedWritesThePiecesAcrossTheBufferEnd) {
    prepare("");
    translator->c_file = std::make_unique<platform::OutputFile>(8);
    ASSERT_TRUE(translator->c_file->create(directory + "/TEST.C"));
    translator->output_levels[0] = translator->c_file.get();
    std::int32_t lines = translator->object_lines;
    translator->emit_joined("ab", LineText("cd"), "e");  // fits: 5 of 8
    EXPECT_FALSE(translator->at_line_start);
    translator->emit_joined("\n", TokenText("fgh"), "ijk");  // 7 after 5: crosses the end
    EXPECT_TRUE(translator->at_line_start);
    EXPECT_EQ(translator->object_lines, lines + 1);
    translator->emit_joined("", "l");
    EXPECT_FALSE(translator->at_line_start);
    EXPECT_EQ(output(), "abcde\nfghijkl");
}

// Each kind of piece, of sizes about the block of 16 that a piece may be
// put as, written where the buffer's room runs out at every place: what is
// written is the pieces one after another.
TEST_F(Writer, EmitJoinedWritesEveryKindOfPiece) {
    prepare("");
    translator->c_file = std::make_unique<platform::OutputFile>(200);
    ASSERT_TRUE(translator->c_file->create(directory + "/TEST.C"));
    translator->output_levels[0] = translator->c_file.get();
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string expected;
    for (std::size_t n : {0, 1, 15, 16, 17, 30, 3, 16, 9, 0, 14, 17, 2}) {
        const std::string text = letters.substr(0, n);
        translator->emit_joined("<", LineText(text), Padding{padding(0, static_cast<int>(n % 18))},
                                NameText(text), std::string_view(text), "|", TokenText(text), ">");
        expected += "<" + text + std::string(n % 18 ? n % 18 : 1, ' ') + text + text + "|" + text + ">";
    }
    EXPECT_EQ(output(), expected);
}

}  // namespace
