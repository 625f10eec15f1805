// The writer's padded text: what it writes is worked out by hand from the
// rule of pad_right (blanks up to the width, at least one, the text kept as
// a LineText keeps it).
#include <string>

#include "tests/unit/translator_fixture.h"

using namespace velt;

namespace {

class Writer : public TranslatorFixture {
protected:
    // The C file written through a buffer of that size.
    void write_through_buffer_of(std::size_t size) {
        prepare("");
        translator->c_file = std::make_unique<platform::OutputFile>(size);
        ASSERT_TRUE(translator->c_file->create(directory + "/TEST.C"));
        translator->output_levels[0] = translator->c_file.get();
    }
};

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
    write_through_buffer_of(8);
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
    write_through_buffer_of(200);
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

// The line state is told by the first piece's first character, whatever
// kind of piece it is.
TEST_F(Writer, EmitJoinedBeginsALineWhereItsFirstPieceDoes) {
    write_through_buffer_of(100);
    std::int32_t lines = translator->object_lines;
    auto check = [&](bool begins, const auto& first) {
        translator->emit_joined(first, "x");
        EXPECT_EQ(translator->at_line_start, begins) << std::string_view(first);
        lines += begins;
        EXPECT_EQ(translator->object_lines, lines) << std::string_view(first);
    };
    check(true, "\n");
    check(false, "");
    check(true, LineText("\nab"));
    check(false, LineText());
    check(false, LineText("a\n"));
    check(true, NameText("\n"));
    check(false, NameText());
    check(true, std::string_view("\n"));
    check(false, std::string_view());
    check(false, std::string_view(" \n"));
    EXPECT_EQ(output(), "\nxx\nabxxa\nx\nxx\nxx \nx");
}

// A text is written as a block of 16 where it has no more characters and
// the buffer has room for the block: texts of each kind and size about the
// block, wherever the small buffer's end falls.  A text that begins with a
// line end begins a line.
TEST_F(Writer, EmitWritesATextAsItself) {
    write_through_buffer_of(40);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string expected;
    for (std::size_t n : {0, 1, 15, 16, 17, 30, 3, 16, 9, 14, 17, 2}) {
        const std::string text = letters.substr(0, n);
        translator->emit(LineText(text));
        translator->emit(NameText(text));
        translator->emit(TokenText(text));
        expected += text + text + text;
    }
    std::int32_t lines = translator->object_lines;
    translator->emit(NameText("\nx"));
    EXPECT_TRUE(translator->at_line_start);
    EXPECT_EQ(translator->object_lines, lines + 1);
    translator->emit(LineText("y"));
    EXPECT_FALSE(translator->at_line_start);
    EXPECT_EQ(output(), expected + "\nxy");
}

// A line end that the translation adds is followed by the indentation of
// the source line being read, as kept (blanks up to 127, any other layout
// as it stands) and as cut by truncate.  The layout is taken under
// suspended layout, so that only emit_newline_indent writes.
TEST_F(Writer, EmitNewlineIndentWritesTheIndentationKept) {
    struct Case {
        std::string indentation;  // of the line of "b"
        std::size_t cut_to;       // truncate's argument, npos for none
        std::string written;      // after the line end
    };
    const std::size_t none = std::string::npos;
    const std::string blanks14(14, ' '), blanks15(15, ' '), blanks127(127, ' '), blanks130(130, ' ');
    const Case cases[] = {
        {"    ", none, "    "},
        {"", none, ""},
        {blanks14, none, blanks14},
        {blanks15, none, blanks15},
        {blanks130, none, blanks127},
        {"\t ", none, "\t "},
        {"      ", 2, "  "},
        {"  ", 5, "  "},
        {blanks130, 128, blanks127},
        {blanks130, 3, "   "},
        {"\t\t", 1, "\t"},
        {"\t\t", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.indentation) + " cut to " + std::to_string(c.cut_to));
        prepare("a\n" + c.indentation + "b\n");
        begin();
        translator->layout_suspended = true;
        translator->scan_token();
        ASSERT_EQ(translator->token_text, "b");
        translator->layout_suspended = false;
        if (c.cut_to != none) translator->source_indent.truncate(c.cut_to);
        std::int32_t lines = translator->object_lines;
        translator->emit_newline_indent();
        EXPECT_TRUE(translator->at_line_start);
        EXPECT_EQ(translator->object_lines, lines + 1);
        EXPECT_EQ(output(), "\r\n" + c.written);
        TearDown();
    }
}

// A tail is written after the pieces as emit writes it after emit_joined's
// text: in the same room, after a cut text uncut, after the pieces written
// one by one at the buffer's end; the line state is the tail's.
TEST_F(Writer, EmitJoinedThenWritesTheTailAsEmitAfterThePieces) {
    prepare("");
    translator->c_file = std::make_unique<platform::OutputFile>(32);
    ASSERT_TRUE(translator->c_file->create(directory + "/TEST.C"));
    translator->output_levels[0] = translator->c_file.get();
    const std::string a300(300, 'a');
    std::int32_t lines = translator->object_lines;
    translator->emit_joined_then("; ", TokenText("x"), " = ", "y");  // 7, and 16 more
    translator->emit_joined_then("; ", std::string_view(a300));  // cut at 255
    {
        WideTexts widen(true);
        translator->emit_joined_then("; ", std::string_view(a300));  // whole
    }
    translator->emit_joined_then("; ", "\n", TokenText("z"));  // 4 after 22: no room for the block
    EXPECT_FALSE(translator->at_line_start);
    EXPECT_EQ(translator->object_lines, lines + 1);
    EXPECT_EQ(output(), "x = y; " + a300.substr(0, 255) + "; " + a300 + "; \nz; ");
}

// A token and its blank: the token copied as a block while the room has
// the slack for one, as it is near the buffer's end; a wide one whole.
TEST_F(Writer, EmitTokenWritesTheTokenAndItsBlankAnywhereInTheBuffer) {
    prepare("");
    translator->c_file = std::make_unique<platform::OutputFile>(24);
    ASSERT_TRUE(translator->c_file->create(directory + "/TEST.C"));
    translator->output_levels[0] = translator->c_file.get();
    translator->at_line_start = true;
    translator->token_text = "abc";
    for (int i = 0; i < 6; ++i) translator->emit_token();  // 4 each, of 24
    EXPECT_FALSE(translator->at_line_start);
    const std::string w100(100, 'w');
    WideTexts widen(true);
    translator->token_text = w100;
    translator->emit_token();
    EXPECT_EQ(output(), "abc abc abc abc abc abc " + w100 + " ");
}

}  // namespace
