#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/signals.h"

namespace platform {

namespace {

constexpr char ctrl_z = 0x1A;

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of directory that matches component ignoring case, the first in
// byte order when several do; nothing when the directory cannot be read or
// has no such entry.
std::optional<std::string> case_insensitive_match(const std::string& directory,
                                                  std::string_view component) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (equal_ignoring_case(name, component) && (!best || name < *best)) best = std::string(name);
    }
    closedir(dir);
    return best;
}

std::string join(const std::string& directory, const std::string& component) {
    if (directory.empty()) return component;
    if (directory == "/") return "/" + component;
    return directory + "/" + component;
}

// The spelling to use for one component below the directory resolved so far.
std::string resolve_component(const std::string& directory, std::string_view component) {
    std::string exact(component);
    if (component == "." || component == ".." || exists(join(directory, exact))) return exact;
    return case_insensitive_match(directory, component).value_or(exact);
}

// A write beyond a file-size limit should fail with EFBIG, which becomes a
// WriteFailure, instead of killing the process with SIGXFSZ.  The signal is
// ignored before the first file is made and stays ignored for the life of the
// process, so every run, the first one too, writes under the same rule.
void ignore_file_size_signal() {
    [[maybe_unused]] static const bool ignored = (signal(SIGXFSZ, SIG_IGN), true);
}

}  // namespace

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string native_path(std::string_view dos_name, LastComponent last) {
    std::string name(dos_name);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty()) return name;

    std::string resolved = name.front() == '/' ? "/" : "";
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view component(name.data() + start, end - start);
        bool keep = last == LastComponent::exact && end == name.size();
        if (!component.empty()) resolved = join(resolved, keep ? std::string(component) : resolve_component(resolved, component));
        start = end + 1;
    }
    if (name.back() == '/' && resolved != "/") resolved += '/';
    return resolved;
}

bool same_existing_file(std::string_view dos_a, std::string_view dos_b) {
    struct stat a, b;
    if (stat(native_path(dos_a).c_str(), &a) != 0) return false;
    if (stat(native_path(dos_b).c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool same_file(std::string_view dos_a, std::string_view dos_b) {
    auto same_char = [](char x, char y) {
        if (x == '\\') x = '/';
        if (y == '\\') y = '/';
        return ascii_lower(x) == ascii_lower(y);
    };
    return (dos_a.size() == dos_b.size() && std::equal(dos_a.begin(), dos_a.end(), dos_b.begin(), same_char)) ||
           same_existing_file(dos_a, dos_b);
}

bool file_exists(std::string_view dos_name) { return exists(native_path(dos_name)); }

bool erase_file(std::string_view dos_name) {
    return unlink(native_path(dos_name).c_str()) == 0;
}

// ---- InputFile ----

// One byte more than is read, for the line feed after the buffered text, and
// the bytes that may be read after it.
InputFile::InputFile(std::size_t buffer_size)
    : read_size_(std::max<std::size_t>(buffer_size, 1)),
      buffer_(std::make_unique_for_overwrite<char[]>(read_size_ + 1 + over_read)),
      next_(buffer_.get()),
      end_(buffer_.get()) {
    end_buffered_text();
}

InputFile::~InputFile() { close(); }

bool InputFile::open(std::string_view dos_name) {
    close();
    int fd = ::open(native_path(dos_name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    name_ = std::string(dos_name);
    return true;
}

void InputFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    next_ = end_ = buffer_.get();
    end_buffered_text();
    before_ = '\0';
    ended_ = false;
}

// A Ctrl-Z ends the file: the buffer is cut before it and nothing more is read.
bool InputFile::refill() {
    if (end_ > buffer_.get()) before_ = end_[-1];
    next_ = end_ = buffer_.get();
    end_buffered_text();
    if (ended_ || fd_ < 0) return false;
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.get(), read_size_);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw ReadFailure{name_};
    if (got == 0) {
        ended_ = true;
        return false;
    }
    end_ = buffer_.get() + got;
    if (void* stop = std::memchr(buffer_.get(), ctrl_z, static_cast<std::size_t>(got))) {
        end_ = static_cast<char*>(stop);
        ended_ = true;
    }
    end_buffered_text();
    return end_ > buffer_.get();
}

// The bytes after the line feed mean nothing, but are read: they are set.
void InputFile::end_buffered_text() { std::memset(end_, '\n', 1 + over_read); }

bool InputFile::read_line(std::string& line, std::size_t max_len) {
    line.clear();
    if (at_end()) return false;
    while (!at_end()) {
        char c = get();
        if (c == '\n') break;
        if (c == '\r' && !at_end() && peek() == '\n') {
            ++next_;
            break;
        }
        if (line.size() < max_len) line += c;
    }
    return true;
}

// ---- OutputFile ----

OutputFile::OutputFile(std::size_t buffer_size)
    : buffer_(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(buffer_size, 1))),
      next_(buffer_.get()),
      end_(buffer_.get() + std::max<std::size_t>(buffer_size, 1)) {}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    remove_temporary();
}

// Everything that allocates comes before the file is made, so that memory
// running out never leaves a file behind that nobody knows of.
bool OutputFile::open_with(std::string_view dos_name, int flags, LastComponent last) {
    ignore_file_size_signal();
    if (is_open()) close();
    remove_temporary();
    std::string name(dos_name);
    std::string native = native_path(dos_name, last);
    int fd = ::open(native.c_str(), O_CREAT | O_CLOEXEC | flags, 0666);
    if (fd < 0) return false;
    fd_ = fd;
    next_ = buffer_.get();
    written_ = 0;
    name_ = std::move(name);
    native_name_ = std::move(native);
    return true;
}

bool OutputFile::create(std::string_view dos_name, LastComponent last) {
    return open_with(dos_name, O_WRONLY | O_TRUNC, last);
}

bool OutputFile::create_temporary(std::string_view dos_name) {
    if (!open_with(dos_name, O_RDWR | O_EXCL, LastComponent::any_case)) return false;
    temporary_ = true;
    temporary_slot_ = remember_temporary(native_name_.c_str());
    return true;
}

void OutputFile::remove_temporary() {
    if (!temporary_) return;
    unlink(native_name_.c_str());
    forget_temporary(temporary_slot_);
    temporary_ = false;
    temporary_slot_ = -1;
}

char OutputFile::move_contents_to(OutputFile& target) {
    if (written_ == 0) {
        // Everything is still in the buffer: no need to read it back.
        char last = buffered_size() ? next_[-1] : '\0';
        target.write(std::string_view(buffer_.get(), buffered_size()));
        next_ = buffer_.get();
        return last;
    }
    flush();
    if (lseek(fd_, 0, SEEK_SET) < 0) throw ReadFailure{name_};
    char last = '\0';
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ReadFailure{name_};
        if (got == 0) break;
        target.write(std::string_view(chunk, static_cast<std::size_t>(got)));
        last = chunk[got - 1];
    }
    if (ftruncate(fd_, 0) != 0 || lseek(fd_, 0, SEEK_SET) < 0) throw WriteFailure{name_};
    written_ = 0;
    return last;
}

void OutputFile::write_through(std::string_view text) {
    while (!text.empty()) {
        if (next_ == end_) flush();
        std::size_t part = std::min(room(), text.size());
        std::memcpy(next_, text.data(), part);
        next_ += part;
        text.remove_prefix(part);
    }
}

void OutputFile::flush() {
    std::size_t pending = buffered_size();
    if (pending == 0) return;
    next_ = buffer_.get();
    if (!write_all(fd_, buffer_.get(), pending)) throw WriteFailure{name_};
    written_ += pending;
}

void OutputFile::close() {
    if (fd_ < 0) return;
    int fd = std::exchange(fd_, -1);
    std::size_t pending = buffered_size();
    next_ = buffer_.get();
    bool written = write_all(fd, buffer_.get(), pending);
    bool closed = ::close(fd) == 0;
    if (!written || !closed) throw WriteFailure{name_};
}

}  // namespace platform
