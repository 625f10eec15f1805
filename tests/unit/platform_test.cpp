// The platform layer: DOS-style names on a case-sensitive file system, text
// files with Ctrl-Z ends, failing writes, the keyboard mode, the job stack.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/stack.h"

namespace {

namespace fs = std::filesystem;

class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velt-platform-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
    }
    void TearDown() override { fs::remove_all(base_); }

    void make_file(const std::string& relative, const std::string& content = "") {
        fs::path path = fs::path(base_) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    std::string contents(const std::string& relative) const {
        std::ifstream in(fs::path(base_) / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(base_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The DOS form of a name below the scratch directory.
    std::string dos(const std::string& relative) const { return base_ + "\\" + relative; }

    std::string base_;
};

// ---- names ----

using NativePathTest = ScratchDirectory;

TEST_F(NativePathTest, ResolvesEachComponentIgnoringCase) {
    make_file("hello.pas");
    make_file("sub/defs.inc");
    make_file("usr/local/share/velt/VELTSYS.UNS");
    make_file("Mixed.txt");
    make_file("mIxed.txt");
    make_file("mixed.txt");

    struct Case {
        std::string given, expected;
    };
    const Case cases[] = {
        {"HELLO.PAS", "hello.pas"},
        {"SUB\\DEFS.INC", "sub/defs.inc"},
        {"USR\\LOCAL\\SHARE\\VELT\\veltsys.uns", "usr/local/share/velt/VELTSYS.UNS"},
        {"MIXED.TXT", "Mixed.txt"},  // the first of three in byte order
        {"mixed.txt", "mixed.txt"},  // an exact match wins
        {"mIxed.txt", "mIxed.txt"},
        {"SUB\\NEW.C", "sub/NEW.C"},  // missing components stay as given
        {"NOPE\\DEFS.INC", "NOPE/DEFS.INC"},
        {"SUB\\.\\..\\HELLO.PAS", "sub/./../hello.pas"},
        {"SUB\\\\/DEFS.INC", "sub/defs.inc"},
        {"SUB\\", "sub/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::native_path(dos(c.given)), base_ + "/" + c.expected) << c.given;
    }
}

TEST_F(NativePathTest, ResolvesRelativeNamesFromTheCurrentDirectory) {
    make_file("sub/defs.inc");
    std::string previous = fs::current_path().string();
    ASSERT_EQ(chdir(base_.c_str()), 0);
    std::string resolved = platform::native_path("SUB\\DEFS.INC");
    std::string dotted = platform::native_path(".\\Sub\\Defs.Inc");
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(resolved, "sub/defs.inc");
    EXPECT_EQ(dotted, "./sub/defs.inc");
}

TEST_F(NativePathTest, CreatingAFileReusesAnExistingSpelling) {
    make_file("hello.pas", "old");
    platform::OutputFile out(16);
    ASSERT_TRUE(out.create(dos("HELLO.PAS")));
    out.write("new");
    out.close();
    EXPECT_EQ(contents("hello.pas"), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"hello.pas"});
}

TEST_F(NativePathTest, CreatingAFileUnderItsExactNameLeavesAnotherSpellingAlone) {
    make_file("sub/hello.c", "old");
    EXPECT_EQ(platform::native_path(dos("SUB\\HELLO.C"), platform::LastComponent::exact), base_ + "/sub/HELLO.C");
    platform::OutputFile out(16);
    ASSERT_TRUE(out.create(dos("SUB\\HELLO.C"), platform::LastComponent::exact));
    out.write("new");
    out.close();
    EXPECT_EQ(contents("sub/hello.c"), "old");
    EXPECT_EQ(contents("sub/HELLO.C"), "new");
}

TEST_F(NativePathTest, SameExistingFileComparesTheResolvedFiles) {
    make_file("hello.pas");
    make_file("other.pas");
    EXPECT_TRUE(platform::same_existing_file(dos("HELLO.PAS"), base_ + "/./hello.pas"));
    EXPECT_FALSE(platform::same_existing_file(dos("HELLO.PAS"), dos("OTHER.PAS")));
    EXPECT_FALSE(platform::same_existing_file(dos("MISSING.PAS"), dos("MISSING.PAS")));
}

// ---- reading ----

using InputFileTest = ScratchDirectory;

std::string read_all(platform::InputFile& in) {
    std::string text;
    while (!in.at_end()) text += in.get();
    return text;
}

TEST_F(InputFileTest, EndsAtTheFirstCtrlZ) {
    make_file("z.txt", std::string("abcd\x1a" "ef\x1a" "gh", 10));
    // A buffer of 3 puts the Ctrl-Z in the second buffer load.
    platform::InputFile in(3);
    ASSERT_TRUE(in.open(dos("Z.TXT")));
    EXPECT_EQ(read_all(in), "abcd");
    EXPECT_TRUE(in.at_end());
    std::string line;
    EXPECT_FALSE(in.read_line(line, 80));
}

TEST_F(InputFileTest, BufferedTextIsFollowedByALineFeedAndRemembersTheCharacterBefore) {
    make_file("runs.txt", std::string("abcdefg\x1a" "hi", 10));
    // A buffer of 3: fills "abc", "def", then "g" cut before the Ctrl-Z.
    platform::InputFile in(3);
    EXPECT_EQ(in.peek(), '\n');  // nothing buffered before the file is opened
    ASSERT_TRUE(in.open(dos("RUNS.TXT")));
    EXPECT_EQ(in.previous(), '\0');
    std::vector<std::string> fills;
    while (!in.at_end()) {
        std::string_view buffered = in.buffered();
        EXPECT_EQ(buffered.data()[buffered.size()], '\n') << fills.size();
        fills.emplace_back(buffered);
        in.skip(buffered.size() - 1);
        EXPECT_EQ(in.get(), buffered.back());
        EXPECT_EQ(in.buffered().data()[0], '\n');
        EXPECT_EQ(in.previous(), buffered.back());
    }
    EXPECT_EQ(fills, (std::vector<std::string>{"abc", "def", "g"}));
    EXPECT_EQ(in.previous(), 'g');
    EXPECT_EQ(in.buffered().data()[0], '\n');
}

TEST_F(InputFileTest, ReadsLinesWithoutTheirEndsAndCutsLongOnes) {
    make_file("lines.txt", "short\r\nmuch longer\n\r\na\rb\nlast");
    // A buffer of 2 splits CR LF pairs across buffer loads.
    platform::InputFile in(2);
    ASSERT_TRUE(in.open(dos("LINES.TXT")));
    std::vector<std::string> lines;
    std::string line;
    while (in.read_line(line, 5)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"short", "much ", "", "a\rb", "last"}));
}

TEST_F(InputFileTest, DoesNotOpenMissingFilesOrDirectories) {
    make_file("sub/defs.inc");
    platform::InputFile in;
    EXPECT_FALSE(in.open(dos("MISSING.PAS")));
    EXPECT_FALSE(in.open(dos("SUB")));
    EXPECT_FALSE(in.is_open());
}

// ---- writing ----

using OutputFileTest = ScratchDirectory;

TEST_F(OutputFileTest, WritesThroughItsBuffer) {
    platform::OutputFile out(4);
    ASSERT_TRUE(out.create(dos("OUT.TXT")));
    out.write("abcdefghij");
    for (char c : std::string("klmnop")) out.put(c);
    out.close();
    EXPECT_EQ(contents("OUT.TXT"), "abcdefghijklmnop");
}

TEST_F(OutputFileTest, RoomIsTakenOnlyWhereAllOfItFits) {
    platform::OutputFile out(8);
    ASSERT_TRUE(out.create(dos("OUT.TXT")));
    out.write("abc");
    EXPECT_EQ(out.take_room(6), nullptr);  // one more than is left
    char* room = out.take_room(5);
    ASSERT_NE(room, nullptr);
    std::memcpy(room, "defgh", 5);
    EXPECT_EQ(out.take_room(1), nullptr);  // full
    EXPECT_NE(out.take_room(0), nullptr);
    out.write("ij");
    out.close();
    EXPECT_EQ(contents("OUT.TXT"), "abcdefghij");
}

// Room with more to spare after it: only the room is taken, and only where
// the spare fits too.
TEST_F(OutputFileTest, RoomIsTakenWhereItsSpareFitsToo) {
    platform::OutputFile out(10);
    ASSERT_TRUE(out.create(dos("OUT.TXT")));
    out.write("abc");
    EXPECT_EQ(out.take_room(3, 5), nullptr);  // 8 of the 7 left
    char* room = out.take_room(3, 4);
    ASSERT_NE(room, nullptr);
    std::memcpy(room, "defghij", 7);  // the spare may be written, and is not kept
    room = out.take_room(4);
    ASSERT_NE(room, nullptr);
    std::memcpy(room, "klmn", 4);
    EXPECT_EQ(out.take_room(0, 1), nullptr);  // full
    out.close();
    EXPECT_EQ(contents("OUT.TXT"), "abcdefklmn");
}

// A text copied as a block of 16 bytes when it fits them and the buffer has
// room for the block: texts of every size up to past the block, at every
// place in a small buffer.
TEST_F(OutputFileTest, AShortTextOfABlockIsWrittenAsItself) {
    const std::string block = "0123456789abcdefghijklmnopqrstuvwxyz";
    platform::OutputFile out(40);
    ASSERT_TRUE(out.create(dos("OUT.TXT")));
    std::string expected;
    for (std::size_t n : {0, 1, 2, 7, 8, 15, 16, 17, 3, 16, 14, 20, 5, 16, 16, 1}) {
        out.write_from_block(std::string_view(block.data(), n));
        expected += block.substr(0, n);
    }
    out.close();
    EXPECT_EQ(contents("OUT.TXT"), expected);
}

TEST_F(OutputFileTest, TemporaryRefusesAnExistingFileAndGoesWithItsObject) {
    make_file("hello.pas", "keep");
    {
        platform::OutputFile out(16);
        EXPECT_FALSE(out.create_temporary(dos("HELLO.PAS")));
        EXPECT_EQ(contents("hello.pas"), "keep");
        EXPECT_TRUE(out.create_temporary(dos("FRESH.PAS")));
        out.write("text");
        out.flush();
        EXPECT_EQ(entries(), (std::vector<std::string>{"FRESH.PAS", "hello.pas"}));
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"hello.pas"}));
}

TEST_F(OutputFileTest, CreatesFilesReadableAndWritableByAllLessTheUmask) {
    mode_t previous = umask(027);
    platform::OutputFile out(16);
    bool created = out.create(dos("MODE.TXT"));
    umask(previous);
    ASSERT_TRUE(created);
    out.close();
    struct stat st;
    ASSERT_EQ(stat((base_ + "/MODE.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(OutputFileFailure, AFullDeviceThrowsWriteFailureNamingTheFile) {
    platform::OutputFile out(8);
    ASSERT_TRUE(out.create("/dev/full"));
    try {
        out.write("more than eight bytes");
        FAIL() << "no WriteFailure";
    } catch (const platform::WriteFailure& failure) {
        EXPECT_EQ(failure.name, "/dev/full");
    }
}

// Runs body in a child process and returns its wait status.
int status_of_child(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(OutputFileTest, AFileSizeLimitThrowsWriteFailureInsteadOfKillingTheProcess) {
    std::string name = dos("BIG.TXT");
    int status = status_of_child([&] {
        rlimit limit{10, 10};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        platform::OutputFile out(4);
        if (!out.create(name)) return 3;
        try {
            out.write("twenty bytes of text");
            out.close();
        } catch (const platform::WriteFailure& failure) {
            return failure.name == name ? 0 : 4;
        }
        return 5;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(contents("BIG.TXT"), "twenty byt");
}

// ---- console ----

// Puts a pipe holding text in place of standard input while it lives.
class PipedStandardInput {
public:
    explicit PipedStandardInput(const std::string& text) : saved_(dup(STDIN_FILENO)) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) throw std::runtime_error("write");
        close(fds[1]);
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
    }
    ~PipedStandardInput() {
        dup2(saved_, STDIN_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

// Standard output that is no terminal gets the console's text in blocks:
// nothing before a flush or a full block, then all of it in order, also a
// text that does not fit what is left of a block and one longer than a
// block.  In a child, whose standard output is a file.
using ConsoleOutputTest = ScratchDirectory;

TEST_F(ConsoleOutputTest, StandardOutputGetsTheTextInBlocksInOrder) {
    const std::string path = base_ + "/out.txt";
    const std::string a(64 * 1024 - 3, 'a'), b = "bbbbbb", c(70000, 'c');
    int status = status_of_child([&] {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) return 2;
        auto written = [fd] {
            struct stat st {};
            fstat(fd, &st);
            return static_cast<std::size_t>(st.st_size);
        };
        {
            platform::StandardConsole console;
            console.write("line\n");
            if (written() != 0) return 3;
            console.flush();
            if (written() != 5) return 4;
            console.write(a);  // 3 short of a full block
            if (written() != 5) return 5;
            console.write(b);  // does not fit: the block is written first
            if (written() != 5 + a.size()) return 6;
            console.write(c);  // longer than a block: written at once, after b
            if (written() != 5 + a.size() + b.size() + c.size()) return 7;
            console.write("end");
        }
        return written() == 5 + a.size() + b.size() + c.size() + 3 ? 0 : 8;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(contents("out.txt") == "line\n" + a + b + c + "end");  // not printed: 130 KB
}

// On a terminal a line is shown as soon as it ends, and not before.  In a
// child whose standard output is a pseudo-terminal (without output
// processing, so that what is read back is what was written).
TEST(StandardConsoleTest, OnATerminalALineIsShownAtItsEnd) {
    int master, terminal;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    int status = status_of_child([&] {
        termios mode;
        if (tcgetattr(terminal, &mode) != 0) return 2;
        cfmakeraw(&mode);
        if (tcsetattr(terminal, TCSANOW, &mode) != 0 || dup2(terminal, STDOUT_FILENO) < 0) return 3;
        auto shown = [master](int wait_ms) {
            pollfd out{master, POLLIN, 0};
            char text[64];
            if (poll(&out, 1, wait_ms) != 1) return std::string();
            ssize_t got = read(master, text, sizeof text);
            return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
        };
        platform::StandardConsole console;
        console.write("a part");
        if (!shown(100).empty()) return 4;
        console.write(" and its end\n");
        if (shown(2000) != "a part and its end\n") return 5;
        return 0;
    });
    close(master);
    close(terminal);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(StandardConsoleTest, WithoutATerminalNoKeyIsWaitingAndInputIsLeftUnread) {
    PipedStandardInput input("typed\r\nnext\n");
    platform::StandardConsole console;
    EXPECT_FALSE(console.key_pressed());
    EXPECT_EQ(console.read_line(), "typed");
    EXPECT_EQ(console.read_line(), "next");
    EXPECT_EQ(console.read_line(), "");
}

// How a program stops using the keyboard poll: it ends in one of four ways,
// or it asks for a line of input.
enum class WayOut { normal_exit, destructor, interrupt, termination, line_read };

bool keyboard_is_raw(int terminal) {
    termios mode;
    if (tcgetattr(terminal, &mode) != 0) return false;
    return (mode.c_lflag & (ICANON | ECHO)) == 0;
}

bool keyboard_is_cooked(int terminal) {
    termios mode;
    if (tcgetattr(terminal, &mode) != 0) return false;
    return (mode.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
}

// A child polls the keyboard on a pseudo-terminal and leaves by the given
// way; the parent holds the terminal open throughout, so that its mode
// outlives the child, and looks at it while the child waits and after it.
class KeyboardModeTest : public ::testing::TestWithParam<WayOut> {};

void leave_polling_child(WayOut way, int terminal, int ready, int go) {
    // As for a program started from an interactive shell.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    dup2(terminal, STDIN_FILENO);
    {
        platform::StandardConsole console;
        console.key_pressed();
        char byte = 'r';
        if (write(ready, &byte, 1) != 1 || read(go, &byte, 1) != 1) _exit(9);
        switch (way) {
            case WayOut::normal_exit: std::exit(0);
            case WayOut::interrupt: raise(SIGINT); break;
            case WayOut::termination: raise(SIGTERM); break;
            case WayOut::destructor: break;
            case WayOut::line_read: console.read_line(); _exit(0);
        }
    }
    _exit(0);
}

TEST_P(KeyboardModeTest, TheTerminalIsRestored) {
    int master, terminal;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) leave_polling_child(GetParam(), terminal, ready[1], go[0]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(keyboard_is_raw(terminal));
    ASSERT_EQ(write(master, "line\n", 5), 5);
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    switch (GetParam()) {
        case WayOut::interrupt: EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT); break;
        case WayOut::termination: EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM); break;
        default: EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0); break;
    }
    EXPECT_TRUE(keyboard_is_cooked(terminal));
    for (int fd : {master, terminal, ready[0], ready[1], go[0], go[1]}) close(fd);
}

std::string way_out_name(const ::testing::TestParamInfo<WayOut>& info) {
    const char* names[] = {"NormalExit", "Destructor", "Interrupt", "Termination", "LineRead"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, KeyboardModeTest,
                         ::testing::Values(WayOut::normal_exit, WayOut::destructor, WayOut::interrupt,
                                           WayOut::termination, WayOut::line_read),
                         way_out_name);

// ---- stack ----

// The frame stays in use after the call, so the recursion cannot become a loop.
std::size_t remaining_at_depth(int depth) {
    volatile char frame[512];
    frame[0] = 0;
    std::size_t remaining = depth == 0 ? platform::stack_remaining() : remaining_at_depth(depth - 1);
    return remaining + static_cast<std::size_t>(frame[0]);
}

TEST(RunWithStackTest, RemainingStackShrinksWithDepth) {
    constexpr std::size_t stack_bytes = 1 << 20;
    std::size_t shallow = 0, deep = 0;
    int result = platform::run_with_stack(stack_bytes, [&] {
        shallow = remaining_at_depth(1);
        deep = remaining_at_depth(101);
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_LE(shallow, stack_bytes);
    EXPECT_GT(shallow, stack_bytes - 16 * 1024);
    // A hundred frames of more than 512 bytes each.
    EXPECT_GT(shallow - deep, 100u * 512);
    EXPECT_GT(platform::stack_remaining(), std::size_t{1} << 40);
}

// Recursing until the measured room runs low must not overflow the real stack.
int recurse_until_low(int depth) {
    volatile char frame[256];
    frame[0] = 0;
    int deepest = platform::stack_remaining() < 4000 ? depth : recurse_until_low(depth + 1);
    return deepest + frame[0];
}

TEST(RunWithStackTest, TheMeasureMatchesTheRealStack) {
    int depth = platform::run_with_stack(256 * 1024, [] { return recurse_until_low(0); });
    EXPECT_GT(depth, 100);
}

TEST(RunWithStackTest, CarriesTheJobsExceptionBack) {
    try {
        platform::run_with_stack(1 << 20, []() -> int { throw std::runtime_error("from the job"); });
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "from the job");
    }
}

// ---- memory ----

TEST(LargestFreeBlockTest, ReportsWhatAnAddressSpaceLimitLeaves) {
    constexpr std::size_t room = 256u << 20;
    int status = status_of_child([] {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        if (!(statm >> pages)) return 2;
        rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + room;
        rlimit as{limit, limit};
        if (setrlimit(RLIMIT_AS, &as) != 0) return 3;
        std::size_t free = platform::largest_free_block();
        return free <= room && free > room / 2 ? 0 : 4;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
