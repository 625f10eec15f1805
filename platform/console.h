// The console of a run: text out, one line in (the usage pager) and a keyboard
// poll for the escape-key abort.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Console {
public:
    virtual ~Console() = default;
    virtual void write(std::string_view text) = 0;
    void write_line(std::string_view text) { write(text); write("\n"); }
    virtual void flush() = 0;
    // One line of input without its line end; empty at the end of input.
    virtual std::string read_line() = 0;
    // True when a keystroke is waiting; never blocks.
    virtual bool key_pressed() = 0;
    // Reads one waiting keystroke without echo.
    virtual int read_key() = 0;
    // True when what is written goes to a terminal (a person reads it).
    virtual bool output_is_terminal() { return false; }
};

// Standard output written in blocks of 64 KiB when it is not a terminal
// (stdio's own blocks are a few KiB, and a run may write thousands of
// diagnostics).  Made once, when the process starts, before anything is
// written to it.
void buffer_standard_output();

// The process console: standard output and standard input.  When standard
// input is a terminal the keyboard poll puts it into a non-echoing,
// non-canonical mode, and the terminal is restored on every way out (normal
// end, exceptions, SIGINT, SIGTERM).  When it is not a terminal no key is
// ever waiting and the poll never reads it.
class StandardConsole : public Console {
public:
    StandardConsole();
    ~StandardConsole() override;
    void write(std::string_view text) override;
    void flush() override;
    std::string read_line() override;
    bool key_pressed() override;
    int read_key() override;
    bool output_is_terminal() override;

private:
    bool terminal_;
};

}  // namespace platform
