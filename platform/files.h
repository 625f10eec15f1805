// Files as the DOS-era tools see them: names with backslashes and any case.
// The layer maps each backslash to "/" and resolves every path component
// case-insensitively against what exists, so that HELLO.PAS finds hello.pas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/short_texts.h"

namespace platform {

// The path to use for a name given in DOS form.  Every component that exists
// under some spelling is replaced by that spelling (an exact match wins, else
// the first case-insensitive match in byte order); components that match
// nothing stay as given.  Creating a file under the result therefore reuses an
// existing case-insensitive match of its last component, unless the last
// component is asked to stay exactly as given (a file that must be made
// under its own spelling).
enum class LastComponent { any_case, exact };
std::string native_path(std::string_view dos_name, LastComponent last = LastComponent::any_case);

// True when both names resolve to one existing file (same device and inode).
bool same_existing_file(std::string_view dos_a, std::string_view dos_b);

// True when both names can only mean one file here: equal but for case and
// the kind of slash (this layer resolves names case-insensitively, so once
// either exists the other finds it), or resolving to one existing file.
bool same_file(std::string_view dos_a, std::string_view dos_b);

// True when something exists under the name.
bool file_exists(std::string_view dos_name);

// Removes a file; false when it could not be removed.
bool erase_file(std::string_view dos_name);

// All of size bytes written to the descriptor; false when that fails.
bool write_all(int fd, const char* data, std::size_t size);

// A write to a file failed (disk full, file-size limit, device error).
struct WriteFailure {
    std::string name;  // the file's name as the caller gave it
};

// A read from a file failed (device error); the end of a file is not one.
struct ReadFailure {
    std::string name;  // the file's name as the caller gave it
};

// A text file read byte by byte.  Its end is the physical end or the first
// Ctrl-Z (0x1A); nothing after a Ctrl-Z is delivered.  A read error throws
// ReadFailure naming the file.
class InputFile {
public:
    explicit InputFile(std::size_t buffer_size = 2000);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    bool open(std::string_view dos_name);
    void close();
    bool is_open() const { return fd_ >= 0; }

    // A refill cuts the buffer before a Ctrl-Z, so buffered text is never at
    // the end.
    bool at_end() { return next_ >= end_ && !refill(); }
    bool has_buffered() const { return next_ < end_; }
    // Only valid when !at_end() (or has_buffered()).
    char get() { return *next_++; }
    // The next character, and the line feed after the buffered text when
    // there is none.
    char peek() const { return *next_; }
    // The character got last, also across a refill ('\0' before the first).
    char previous() const { return next_ > buffer_.get() ? next_[-1] : before_; }
    // The characters read ahead into the buffer, and a step over some of them.
    // A line feed that is not part of the file follows them, so that a scan
    // for a run of characters that stops at a line feed needs no bound; and
    // after it over_read more bytes (meaning nothing) may be read, so that a
    // short text in the buffer is copied in whole words.
    static constexpr std::size_t over_read = 15;
    std::string_view buffered() const { return {next_, static_cast<std::size_t>(end_ - next_)}; }
    void skip(std::size_t n) { next_ += n; }

    // Reads one line, without its CR LF or LF, into line; at most max_len
    // bytes are kept, the rest of the line is skipped.  False at the end.
    bool read_line(std::string& line, std::size_t max_len);

private:
    bool refill();  // false at the physical end or at a Ctrl-Z
    void end_buffered_text();  // the line feed at end_, and the bytes after it

    // The buffered text is next_ up to end_, in buffer_, whose size never
    // changes; a line feed stands at end_.  Only the bytes up to end_ and
    // the over_read ones after it are ever set, so that a start-up does not
    // fill the whole buffer.
    std::size_t read_size_;
    std::unique_ptr<char[]> buffer_;
    char* next_;
    char* end_;
    char before_ = '\0';  // the last character of the buffer's previous fill
    int fd_ = -1;
    bool ended_ = false;
    std::string name_;
};

// A file written through a buffer of fixed size.  Write failures throw
// WriteFailure naming the file.
class OutputFile {
public:
    explicit OutputFile(std::size_t buffer_size);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Discards unflushed text silently (call close()); removes a temporary
    // file.
    ~OutputFile();

    // Creates (or truncates) the file; false when it cannot be created.
    // With LastComponent::exact a file that matches the name only but for
    // case is left alone and the file is made under the name as given.
    bool create(std::string_view dos_name, LastComponent last = LastComponent::any_case);
    // Creates a temporary file, only if no file of that name exists (O_EXCL),
    // for reading back as well as writing.  It is removed when this object
    // goes, and by a signal that ends the process (platform/signals.h).
    bool create_temporary(std::string_view dos_name);
    // For a temporary file: appends everything written to it so far onto
    // target and empties it for reuse.  Returns the last character
    // moved, or '\0' when there was nothing.
    char move_contents_to(OutputFile& target);
    // Most writes are a few characters that fit the buffer: they are copied
    // in place, without a call.
    void write(std::string_view text) {
        if (text.size() <= room()) {
            move_chars(next_, text.data(), text.size());
            next_ += text.size();
        } else {
            write_through(text);
        }
    }
    // Room for n characters after the buffered text, taken at once: the
    // caller fills all of it before anything else is written.  Null when
    // they do not fit (then write them), or when spare more do not fit
    // after them: those the caller may write, and they are not kept.
    char* take_room(std::size_t n, std::size_t spare = 0) {
        if (n + spare > room()) return nullptr;
        char* taken = next_;
        next_ += n;
        return taken;
    }
    // The same for a text of which 16 bytes may be read, however short it
    // is: one that fits them is copied as the whole block.
    void write_from_block(std::string_view text) {
        if (text.size() <= 16 && room() >= 16) {
            std::memcpy(next_, text.data(), 16);
            next_ += text.size();
        } else {
            write(text);
        }
    }
    void put(char c) {
        if (next_ == end_) flush();
        *next_++ = c;
    }
    void flush();
    void close();  // flushes, then closes; throws WriteFailure on failure
    bool is_open() const { return fd_ >= 0; }
    const std::string& name() const { return name_; }

private:
    bool open_with(std::string_view dos_name, int flags, LastComponent last);
    void write_through(std::string_view text);  // a text that does not fit the buffer
    void remove_temporary();

    std::size_t room() const { return static_cast<std::size_t>(end_ - next_); }
    std::size_t buffered_size() const { return static_cast<std::size_t>(next_ - buffer_.get()); }

    // The buffered text is buffer_ up to next_, where the next character
    // goes; end_ is the buffer's end.  Not filled when made: a small run
    // touches only the pages it writes.
    std::unique_ptr<char[]> buffer_;
    char* next_;
    char* end_;
    std::size_t written_ = 0;  // bytes handed to the system since creation or emptying
    int fd_ = -1;
    std::string name_;
    std::string native_name_;  // of a temporary file, for its removal
    int temporary_slot_ = -1;
    bool temporary_ = false;
};

}  // namespace platform
