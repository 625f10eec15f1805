// --help and --version: the usage screen without its error line (paged only
// for a terminal) and the banner line, both ending with exit code 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/scratch_run.h"
#include "tests/unit/test_console.h"

namespace {

const std::string banner = "VELT - Translate Pascal to C      Version 1.7 03/26/88\n";
const std::string prompt = "\nMore: (Enter)=yes? \n";

class TerminalConsole : public TestConsole {
public:
    using TestConsole::TestConsole;
    bool output_is_terminal() override { return true; }
};

class HelpAndVersion : public ScratchRun {
protected:
    // The screen of a usage error, answered with Enter twice, with its error
    // line and its two prompts taken out: what --help must show.
    std::string usage_screen_without_error() {
        TestConsole console("\n\n");
        EXPECT_EQ(run_velt(console, {}), 88);
        std::string screen = console.output;
        erase(screen, "Error:   missing input name\n");
        erase(screen, prompt);
        std::size_t second = screen.find(prompt);
        EXPECT_NE(second, std::string::npos);
        if (second != std::string::npos) {
            screen.erase(second, prompt.size());
            screen.insert(screen.begin() + static_cast<std::ptrdiff_t>(second), '\n');
        }
        return screen;
    }

    static void erase(std::string& text, const std::string& part) {
        std::size_t at = text.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        if (at != std::string::npos) text.erase(at, part.size());
    }
};

TEST_F(HelpAndVersion, HelpShowsTheUsageScreenWithoutErrorOrPrompt) {
    std::string expected = usage_screen_without_error();
    const std::string head = "\n" + banner + "\nUsage:   VELT input_file [output_file] [options]\n";
    EXPECT_EQ(expected.substr(0, head.size()), head);
    // In any case, among other words, also words that would be a usage error.
    const std::vector<std::string> commands[] = {{"--help"}, {"--HELP"}, {"a", "b", "c", "--Help"}, {"-x", "--help"}};
    for (const auto& args : commands) {
        TestConsole console;
        EXPECT_EQ(run_velt(console, args), 0);
        EXPECT_EQ(console.output, expected) << args.back();
        EXPECT_EQ(console.lines_read, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(directory / "A.C"));
}

TEST_F(HelpAndVersion, OnATerminalHelpIsPagedAsTheUsageScreen) {
    TerminalConsole both("\n\n");
    EXPECT_EQ(run_velt(both, {"--help"}), 0);
    EXPECT_EQ(both.lines_read, 2);
    EXPECT_EQ(both.output.find("Error:"), std::string::npos);
    EXPECT_EQ(both.output.substr(0, 1 + banner.size() + prompt.size()), "\n" + banner + prompt);

    TerminalConsole stopped("n\n");
    EXPECT_EQ(run_velt(stopped, {"--help"}), 0);
    EXPECT_EQ(stopped.output, "\n" + banner + prompt);
}

TEST_F(HelpAndVersion, VersionPrintsTheBannerLineAlone) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"t", "--VERSION"}}) {
        TestConsole console;
        EXPECT_EQ(run_velt(console, args), 0);
        EXPECT_EQ(console.output, banner);
    }
}

// Only the two long words are new: a single dash is still an option letter.
TEST_F(HelpAndVersion, OtherWordsKeepTheirMeaning) {
    TestConsole console("\n\n");
    EXPECT_EQ(run_velt(console, {"t", "-help"}), 88);
    EXPECT_NE(console.output.find("Error:   invalid option: -HELP\n"), std::string::npos) << console.output;
}

}  // namespace
