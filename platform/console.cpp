#include "platform/console.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/signals.h"

namespace platform {

namespace {

// The keyboard mode is process-wide, because the exit and signal handlers that
// restore the terminal must reach it.  It is safe to share between runs in one
// process: the terminal is set back whenever a console reads a line or is
// destroyed, so every console starts from the terminal's own mode; and when
// standard input is no terminal (tests, fuzzing) it is never touched.
struct TerminalMode {
    termios saved{};
    volatile sig_atomic_t raw = 0;
    bool handlers_installed = false;
};

TerminalMode terminal_mode;

void restore_terminal() {
    if (!terminal_mode.raw) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal_mode.saved);
    terminal_mode.raw = 0;
}

void install_restore_handlers() {
    if (terminal_mode.handlers_installed) return;
    terminal_mode.handlers_installed = true;
    std::atexit(restore_terminal);
    set_signal_restore(restore_terminal);
}

// Non-canonical, no echo: a key is available as soon as it is typed and is
// not shown.  Ctrl-C still raises SIGINT.
void enter_raw_mode() {
    if (terminal_mode.raw) return;
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    install_restore_handlers();
    terminal_mode.saved = saved;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    terminal_mode.raw = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) terminal_mode.raw = 0;
}

// One byte of standard input, read without stdio so that nothing is read
// ahead of what was asked for; -1 at the end of input.
int read_input_byte() {
    unsigned char c;
    ssize_t got;
    do {
        got = read(STDIN_FILENO, &c, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? c : -1;
}

}  // namespace

StandardConsole::StandardConsole()
    : terminal_(isatty(STDIN_FILENO) == 1), output_terminal_(isatty(STDOUT_FILENO) == 1) {}

StandardConsole::~StandardConsole() {
    flush();
    restore_terminal();
}

void StandardConsole::write(std::string_view text) {
    if (text.size() > sizeof buffer_ - buffered_) {
        flush();
        if (text.size() > sizeof buffer_) {
            write_all(STDOUT_FILENO, text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_ + buffered_, text.data(), text.size());
    buffered_ += text.size();
    if (output_terminal_ && text.find('\n') != std::string_view::npos) flush();
}

// A failed write to standard output is not reported (there is nowhere to
// report it): the text is dropped.
void StandardConsole::flush() {
    write_all(STDOUT_FILENO, buffer_, buffered_);
    buffered_ = 0;
}

std::string StandardConsole::read_line() {
    flush();
    restore_terminal();
    std::string line;
    for (int c = read_input_byte(); c >= 0 && c != '\n'; c = read_input_byte()) line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool StandardConsole::key_pressed() {
    if (!terminal_) return false;
    enter_raw_mode();
    pollfd keyboard{STDIN_FILENO, POLLIN, 0};
    return poll(&keyboard, 1, 0) == 1 && (keyboard.revents & POLLIN);
}

int StandardConsole::read_key() {
    flush();
    if (terminal_) enter_raw_mode();
    return read_input_byte();
}

bool StandardConsole::output_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace platform
