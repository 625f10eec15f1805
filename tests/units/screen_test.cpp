// Translated programs that use Crt, run on a pseudo-terminal of 80x25. What
// they write is fed to a terminal emulator (libvterm), whose screen is then
// compared with the text and colours worked out by hand from the programs
// in screens/. Keys are typed into the terminal; its modes are checked after
// the program has ended, by Halt, by a run-time error or by Ctrl-C.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

extern "C" {
#include <vterm.h>
}

namespace {

std::string program(const char *name)
{
    return std::string(SCREEN_PROGRAMS_DIR) + "/" + name;
}

// The DOS colour of a terminal colour (ANSI red 1 is DOS red 4, blue 4 is 1).
int dos_colour(const VTermColor &c)
{
    static const int dos[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (!VTERM_COLOR_IS_INDEXED(&c)) return -1;
    int i = c.indexed.idx;
    return i < 16 ? (i & 8) | dos[i & 7] : -1;
}

class Terminal {
public:
    explicit Terminal(const std::string &path)
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master_);
        unlockpt(master_);
        struct winsize ws = {25, 80, 0, 0};
        ioctl(master_, TIOCSWINSZ, &ws);
        const char *slave_name = ptsname(master_);
        tcgetattr(master_, &before_);
        vt_ = vterm_new(25, 80);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        static VTermScreenCallbacks callbacks = {};
        callbacks.settermprop = [](VTermProp prop, VTermValue *val, void *user) {
            if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Terminal *>(user)->cursor_visible_ = val->boolean;
            return 1;
        };
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_reset(screen_, 1);
        pid_ = fork();
        if (pid_ == 0) {
            setsid();
            int slave = open(slave_name, O_RDWR);
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            close(slave);
            close(master_);
            setenv("TERM", "xterm", 1);
            execl(path.c_str(), path.c_str(), (char *)nullptr);
            _exit(127);
        }
        slave_ = open(slave_name, O_RDWR | O_NOCTTY); // keeps the terminal's modes readable after the end
    }
    ~Terminal()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        vterm_free(vt_);
        close(slave_);
        close(master_);
    }

    // Feeds the output to the emulator until `done` holds or 10 seconds pass.
    bool pump_until(const std::function<bool()> &done)
    {
        for (int waited = 0; waited < 10000; waited += 10) {
            drain(10);
            if (done()) return true;
        }
        return false;
    }
    bool wait_for_text(int row, const std::string &text)
    {
        return pump_until([&] { return line(row).find(text) != std::string::npos; });
    }
    // Raw mode: what the program sets before it reads keys.
    bool wait_for_raw_mode()
    {
        return pump_until([&] {
            struct termios t;
            return tcgetattr(master_, &t) == 0 && !(t.c_lflag & ECHO) && !(t.c_lflag & ICANON);
        });
    }
    void send(int sig) { kill(pid_, sig); }
    // The terminal gets a new size (the program is told by SIGWINCH) and
    // forgets what it shows, so that only a new update can fill it again.
    void resize_and_forget(int rows, int cols)
    {
        pump_until([&] { // the whole first drawing has arrived: 200 ms without output
            size_t before = output_.size();
            drain(200);
            return output_.size() == before;
        });
        struct winsize ws = {(unsigned short)rows, (unsigned short)cols, 0, 0};
        vterm_set_size(vt_, rows, cols);
        vterm_screen_reset(screen_, 1);
        output_.clear();
        ioctl(master_, TIOCSWINSZ, &ws);
    }
    void type(const std::string &keys)
    {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), (ssize_t)keys.size());
    }
    // Waits for the end and returns the wait status.
    int wait_end()
    {
        int status = -1;
        pump_until([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
        ended_ = true;
        drain(50);
        return status;
    }

    std::string line(int row) const // 1-based; trailing blanks removed
    {
        std::string s;
        for (int x = 0; x < 80; x++) s += utf8(cell(x + 1, row).chars[0]);
        return s.erase(s.find_last_not_of(' ') + 1);
    }
    VTermScreenCell cell(int x, int y) const // 1-based
    {
        VTermScreenCell c;
        VTermPos pos = {y - 1, x - 1};
        vterm_screen_get_cell(screen_, pos, &c);
        if (c.chars[0] == 0) c.chars[0] = ' ';
        return c;
    }
    // "fg/bg" of a cell in DOS colour numbers.
    std::string colours(int x, int y) const
    {
        VTermScreenCell c = cell(x, y);
        return std::to_string(dos_colour(c.fg)) + "/" + std::to_string(dos_colour(c.bg));
    }
    VTermPos cursor() const
    {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }
    bool cursor_visible() const { return cursor_visible_; }
    bool modes_restored() const
    {
        struct termios now;
        tcgetattr(master_, &now);
        return now.c_lflag == before_.c_lflag && now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag &&
               now.c_cc[VSUSP] == before_.c_cc[VSUSP] && now.c_cc[VMIN] == before_.c_cc[VMIN];
    }
    const std::string &output() const { return output_; }

private:
    void drain(int timeout_ms)
    {
        struct pollfd p = {master_, POLLIN, 0};
        while (poll(&p, 1, timeout_ms) > 0 && (p.revents & POLLIN)) {
            char buf[4096];
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;
            output_.append(buf, (size_t)n);
            vterm_input_write(vt_, buf, (size_t)n);
            timeout_ms = 0;
        }
    }
    static std::string utf8(uint32_t cp)
    {
        std::string s;
        if (cp < 0x80) s += (char)cp;
        else if (cp < 0x800) s += {(char)(0xC0 | cp >> 6), (char)(0x80 | (cp & 0x3F))};
        else s += {(char)(0xE0 | cp >> 12), (char)(0x80 | ((cp >> 6) & 0x3F)), (char)(0x80 | (cp & 0x3F))};
        return s;
    }

    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    bool cursor_visible_ = true;
    struct termios before_;
    VTerm *vt_;
    VTermScreen *screen_;
    std::string output_;
};

// The tests that need a pseudo-terminal: skipped where none can be opened.
class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        int fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd < 0) GTEST_SKIP() << "no pseudo-terminal can be opened here";
        close(fd);
    }
};

// A normal end: exit status `code`.
void expect_exit(int status, int code)
{
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), code);
}

// screens/screen1.pas, cell by cell.
TEST_F(Screen, GotoXYWindowScrollingVideoMemoryAndTheVideoBios)
{
    Terminal t(program("screen1"));
    ASSERT_TRUE(WIFEXITED(t.wait_end()));
    const std::map<int, std::string> text = {
        {3, "         Hello"},
        {5, "abc"},
        {10, std::string(29, ' ') + "Line 3"}, // four lines in a window of three: two scrolled away
        {11, std::string(29, ' ') + "Line 4"},
        {21, "     A\u2500"}, // MemW with attribute $1E, then Mem 196 (a box line) beside it
        {23, "***"},           // INT 10h AH=9 at the cursor that AH=2 set
        {24, std::string(49, ' ') + "end"},
    };
    for (int row = 1; row <= 25; row++) {
        auto it = text.find(row);
        EXPECT_EQ(t.line(row), it == text.end() ? "" : it->second) << "row " << row;
    }
    EXPECT_EQ(t.colours(10, 3), "14/1") << "yellow on blue";
    EXPECT_EQ(t.colours(14, 3), "14/1");
    EXPECT_EQ(t.colours(15, 3), "7/0");
    EXPECT_EQ(t.colours(1, 5), "15/4") << "TextAttr $4F";
    EXPECT_EQ(t.colours(80, 5), "15/4") << "ClrEol fills with TextAttr";
    for (int row = 10; row <= 12; row++) {
        EXPECT_EQ(t.colours(30, row), "0/2") << "the window cleared with $20, row " << row;
        EXPECT_EQ(t.colours(39, row), "0/2") << row;
        EXPECT_EQ(t.colours(40, row), "7/0") << row;
        EXPECT_EQ(t.colours(29, row), "7/0") << row;
    }
    EXPECT_EQ(t.colours(6, 21), "14/1");
    EXPECT_EQ(t.colours(7, 21), "7/0");
    EXPECT_EQ(t.colours(1, 23), "12/0");
    EXPECT_EQ(t.colours(3, 23), "12/0");
    EXPECT_EQ(t.colours(4, 23), "7/0");
    EXPECT_EQ(t.cursor().row, 23);
    EXPECT_EQ(t.cursor().col, 52) << "the cursor stays after 'end'";
    EXPECT_TRUE(t.cursor_visible());
    EXPECT_TRUE(t.modes_restored());
}

// screens/keys.pas: an arrow, a function key, PgDn and letters, then a line
// with a Backspace in it.
TEST_F(Screen, ReadKeyGivesTheExtendedCodesAndReadLnEchoes)
{
    Terminal t(program("keys"));
    ASSERT_TRUE(t.wait_for_text(1, "ready"));
    ASSERT_TRUE(t.wait_for_raw_mode());
    t.type("\x1b[A\x1bOP\x1b[6~aBq");
    ASSERT_TRUE(t.wait_for_text(4, "name?"));
    t.type("hx\x7fi\r");
    int status = t.wait_end();
    EXPECT_EQ(t.line(2), "0 72 0 59 0 81 97 66 113");
    EXPECT_EQ(t.line(4), "name? hi");
    EXPECT_EQ(t.line(5), "got [hi]");
    expect_exit(status, 0);
    EXPECT_TRUE(t.modes_restored());
}

TEST_F(Screen, HaltPutsTheTerminalBack)
{
    Terminal t(program("halted"));
    expect_exit(t.wait_end(), 3);
    EXPECT_EQ(t.line(1), "before halt");
    EXPECT_EQ(t.colours(1, 1), "10/0");
    EXPECT_TRUE(t.modes_restored());
    EXPECT_TRUE(t.cursor_visible());
    EXPECT_NE(t.output().rfind("\x1b[?7h"), std::string::npos) << "line wrapping back on";
}

// Ctrl-C typed (SIGINT from the terminal), and SIGTERM sent.
TEST_F(Screen, ASignalPutsTheTerminalBack)
{
    for (int sig : {SIGINT, SIGTERM}) {
        Terminal t(program("forever"));
        ASSERT_TRUE(t.wait_for_text(1, "ready"));
        ASSERT_TRUE(t.wait_for_raw_mode());
        if (sig == SIGINT) t.type("\x03");
        else t.send(sig);
        int status = t.wait_end();
        ASSERT_TRUE(WIFSIGNALED(status)) << sig;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_TRUE(t.modes_restored()) << sig;
        EXPECT_TRUE(t.cursor_visible()) << sig;
        EXPECT_GT(t.output().rfind("\x1b[?7h"), t.output().rfind("\x1b[?7l")) << sig;
    }
}

// A smaller terminal: the screen is drawn again, as much of it as fits.
TEST_F(Screen, AResizedTerminalIsDrawnAgainClipped)
{
    Terminal t(program("forever"));
    ASSERT_TRUE(t.wait_for_text(1, "ready"));
    t.resize_and_forget(10, 40);
    ASSERT_TRUE(t.wait_for_text(1, "ready"));
    int moves = 0;
    for (size_t at = t.output().find("\x1b["); at != std::string::npos; at = t.output().find("\x1b[", at + 1)) {
        int row = 0, col = 0;
        char final = 0;
        if (sscanf(t.output().c_str() + at, "\x1b[%d;%d%c", &row, &col, &final) == 3 && final == 'H') {
            EXPECT_LE(row, 10);
            EXPECT_LE(col, 40);
            moves++;
        }
    }
    EXPECT_GT(moves, 10) << "the cursor moves of the new drawing";
    t.send(SIGTERM);
    t.wait_end();
    EXPECT_TRUE(t.modes_restored());
}

TEST_F(Screen, WithoutCheckBreakCtrlCIsAKey)
{
    Terminal t(program("nobreak"));
    ASSERT_TRUE(t.wait_for_text(1, "ready"));
    ASSERT_TRUE(t.wait_for_raw_mode());
    t.type("\x03");
    expect_exit(t.wait_end(), 0);
    EXPECT_EQ(t.line(2), "3");
    EXPECT_TRUE(t.modes_restored());
}

// The message comes after the last screen update, so it stays readable.
TEST_F(Screen, ARunTimeErrorIsWrittenAfterTheScreenIsPutBack)
{
    Terminal t(program("unknown"));
    expect_exit(t.wait_end(), 1);
    EXPECT_EQ(t.line(1), "fullINT 21h function AH=4Bh (AX=4B00h) is not emulated");
    EXPECT_EQ(t.line(2), "Runtime error 1 at 0000:0000.");
    EXPECT_TRUE(t.modes_restored());
}

// examples/boxes.pas, translated with -C as the README says: the box, its
// title from the video memory, a key, then Esc.
TEST_F(Screen, TheFullScreenExample)
{
    Terminal t(program("boxes"));
    ASSERT_TRUE(t.wait_for_text(8, "Press keys; Esc ends."));
    ASSERT_TRUE(t.wait_for_raw_mode());
    EXPECT_EQ(t.line(6), std::string(19, ' ') + "\u2554\u2550 Crt on a terminal " + [] {
        std::string s;
        for (int i = 0; i < 19; i++) s += "\u2550";
        return s;
    }() + "\u2557");
    EXPECT_EQ(t.line(7), std::string(19, ' ') + "\u2551" + std::string(39, ' ') + "\u2551");
    EXPECT_EQ(t.line(16).substr(19, 3), "\u255a") << "the lower left corner";
    EXPECT_EQ(t.colours(20, 6), "11/1") << "light cyan on blue";
    EXPECT_EQ(t.colours(23, 6), "14/1") << "the title's own attribute $1E";
    EXPECT_EQ(t.colours(23, 8), "15/1");
    t.type("\x1b[B");
    ASSERT_TRUE(t.wait_for_text(10, "extended key, scan code 80"));
    t.type("\x1b");
    expect_exit(t.wait_end(), 0);
    EXPECT_EQ(t.cursor().row, 17);
    EXPECT_EQ(t.cursor().col, 0);
    EXPECT_TRUE(t.modes_restored());
}

// screens/reopen.pas: Rewrite of Output and of an AssignCrt file keeps the
// screen; Output assigned to "" again writes past the screen, to the
// terminal itself, where the screen's cursor is; Lst is rewritten and closed.
TEST_F(Screen, FilesOfTheScreenOpenedAgain)
{
    char printed[] = "/tmp/velt-lst-XXXXXX";
    close(mkstemp(printed));
    setenv("VELT_PRINTER", printed, 1);
    Terminal t(program("reopen"));
    expect_exit(t.wait_end(), 0);
    unsetenv("VELT_PRINTER");
    EXPECT_EQ(t.line(2), "  screen9");
    EXPECT_EQ(t.line(3), "crt file9");
    EXPECT_EQ(t.line(4), "plain");
    char buf[16] = "";
    FILE *f = fopen(printed, "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(buf, fread(buf, 1, sizeof buf, f)), "page\n");
    fclose(f);
    unlink(printed);
}

// screens/child.pas: stty, run by Exec, finds the terminal's usual modes.
TEST_F(Screen, ExecGivesTheChildTheTerminalAsItWas)
{
    char modes[] = "/tmp/velt-stty-XXXXXX";
    close(mkstemp(modes));
    setenv("VELT_STTY_OUT", modes, 1);
    Terminal t(program("child"));
    expect_exit(t.wait_end(), 0);
    unsetenv("VELT_STTY_OUT");
    EXPECT_EQ(t.line(1), "before");
    EXPECT_EQ(t.line(2), "after 0");
    std::string seen;
    char buf[4096];
    FILE *f = fopen(modes, "r");
    ASSERT_NE(f, nullptr);
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) seen.append(buf, n);
    fclose(f);
    unlink(modes);
    EXPECT_NE(seen.find(" icanon"), std::string::npos) << seen;
    EXPECT_NE(seen.find(" echo "), std::string::npos) << seen;
    EXPECT_TRUE(t.modes_restored());
}

// Without a terminal: the text alone on standard output, keys from standard input.
std::string run_piped(const char *name, const std::string &input, int *status, const std::string &dir = ".")
{
    char in_name[] = "/tmp/velt-screen-in-XXXXXX";
    int fd = mkstemp(in_name);
    EXPECT_EQ(write(fd, input.data(), input.size()), (ssize_t)input.size());
    close(fd);
    std::string cmd = "cd '" + dir + "' && " + program(name) + " <" + in_name + " 2>/dev/null";
    FILE *p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    *status = pclose(p);
    unlink(in_name);
    return out;
}

TEST_F(Screen, WithoutATerminalTheTextIsPlain)
{
    int status;
    EXPECT_EQ(run_piped("screen1", "", &status), "HelloabcdefghijLine 1\nLine 2\nLine 3\nLine 4\nend");
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(run_piped("keys", "\x01q" "hi\n", &status), "ready1 113 name? got [hi]\n");
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(run_piped("reopen", "", &status), "screen9\ncrt file9\nplain\n");
    EXPECT_EQ(run_piped("keys", "x", &status), "ready120 26 ") << "the end of input is Ctrl-Z once";
    EXPECT_EQ(WEXITSTATUS(status), 100) << "then a disk read error";
}

} // namespace

namespace {

std::string slurp(const std::string &path)
{
    std::string s;
    char buf[512];
    FILE *f = fopen(path.c_str(), "r");
    if (!f) return "(none)";
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    fclose(f);
    return s;
}

// screens/printer.pas writes one line to Lst: where VELT_PRINTER says.
TEST(Printer, OutputGoesWhereVeltPrinterSays)
{
    char tmpl[] = "/tmp/velt-printer-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    int status;
    setenv("VELT_PRINTER", ("|cat > '" + dir + "/piped.txt'").c_str(), 1);
    run_piped("printer", "", &status, dir);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(dir + "/piped.txt"), "page 1\n");
    unsetenv("VELT_PRINTER");
    FILE *f = fopen((dir + "/LST.TXT").c_str(), "w");
    fputs("zero\n", f);
    fclose(f);
    run_piped("printer", "", &status, dir);
    EXPECT_EQ(slurp(dir + "/LST.TXT"), "zero\npage 1\n") << "the default file, appended to";
    setenv("VELT_PRINTER", "printed", 1);
    run_piped("printer", "", &status, dir);
    EXPECT_EQ(slurp(dir + "/printed"), "page 1\n");
    setenv("VELT_PRINTER", "/no/such/dir/x", 1);
    run_piped("printer", "", &status, dir);
    EXPECT_EQ(WEXITSTATUS(status), 101) << "disk write error";
    unsetenv("VELT_PRINTER");
    std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
}

} // namespace
