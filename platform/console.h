// The console of a run: text out, one line in (the usage pager) and a keyboard
// poll for the escape-key abort.
#pragma once

#include <cstddef>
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

// The process console: standard output and standard input.  When standard
// input is a terminal the keyboard poll puts it into a non-echoing,
// non-canonical mode, and the terminal is restored on every way out (normal
// end, exceptions, SIGINT, SIGTERM).  When it is not a terminal no key is
// ever waiting and the poll never reads it.
//
// What is written is kept in a block of 64 KiB, written out when it fills,
// at a flush and before a read, and, when standard output is a terminal,
// at every line end (a run may write thousands of diagnostics; stdio would
// take a lock and a hundred instructions for each).  Nothing else writes
// to standard output.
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
    bool output_terminal_;
    std::size_t buffered_ = 0;
    // Not cleared when made: a run touches only what it writes.
    char buffer_[64 * 1024];
};

}  // namespace platform
