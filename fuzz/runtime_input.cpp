// The run-time library's input routines: formatted READ and READLN from a
// text whose characters the input supplies, VAL over its first line, and
// the mapping of that line as a DOS file name.  The first two bytes choose
// the variables read.  I/O checking is off, so a bad number is an I/O
// result, not the end of the process; nothing may be stored past a variable.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/scratch.h"
#include "velt/internal.h"
#include "velt/rt.h"

namespace {

std::string_view text_left;

long read_from_input(velt_file*, char* buffer, long n) {
    long got = static_cast<long>(std::min<std::size_t>(static_cast<std::size_t>(n), text_left.size()));
    std::memcpy(buffer, text_left.data(), static_cast<std::size_t>(got));
    text_left.remove_prefix(static_cast<std::size_t>(got));
    return got;
}

// A variable with guard bytes on both sides that must stay untouched.
struct Guarded {
    static constexpr unsigned char guard = 0xA5;
    unsigned char before[8];
    unsigned char value[256];
    unsigned char after[8];
    Guarded() {
        std::memset(this, guard, sizeof *this);
    }
    void check(std::size_t size) const {
        for (unsigned char b : before)
            if (b != guard) fuzz::fail("a read stored before its variable");
        for (std::size_t i = size; i < sizeof value; ++i)
            if (value[i] != guard) fuzz::fail("a read stored past its variable of " + std::to_string(size) + " bytes");
        for (unsigned char b : after)
            if (b != guard) fuzz::fail("a read stored past its variable");
    }
};

// One variable of a READ: its letter and its size.
struct Target {
    char letter;
    int size;
};

constexpr Target targets[] = {{'d', 2}, {'d', 1}, {'D', 4}, {'D', 8}, {'f', 4}, {'f', 8}, {'c', 1}, {'s', 21}};

void read_variables(velt_file& f, std::uint8_t choice, bool line) {
    Target a = targets[choice & 7];
    Target b = targets[(choice >> 3) & 7];
    std::string format = std::string("%") + a.letter + "%" + b.letter + (line ? "\n" : "");
    Guarded first, second;
    velt_read(&f, format.c_str(), a.size, first.value, b.size, second.value);
    velt_ioresult();
    first.check(static_cast<std::size_t>(a.size));
    second.check(static_cast<std::size_t>(b.size));
}

void val_of(const std::string& line) {
    static constexpr struct {
        int cls;
        int size;
    } kinds[] = {{0, 2}, {0, 4}, {1, 1}, {1, 2}, {2, 4}, {2, 8}};
    for (const auto& kind : kinds) {
        Guarded number, code;
        velt_val(line.c_str(), number.value, kind.cls, static_cast<std::size_t>(kind.size), code.value, 2);
        number.check(static_cast<std::size_t>(kind.size));
        code.check(2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    velt_io_check = 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::string line(text.substr(0, std::min<std::size_t>(text.find('\n'), 255)));
    line = line.c_str();  // a C string ends at its first NUL

    velt_file f;
    std::memset(&f, 0, sizeof f);
    f.lookahead = -1;
    f.mode = VELT_FM_INPUT;
    f.read_hook = read_from_input;
    text_left = text;
    read_variables(f, data[0], false);
    read_variables(f, data[1], true);
    read_variables(f, static_cast<std::uint8_t>(data[0] ^ data[1]), true);

    val_of(line);
    char path[128];
    velt_map_name(line.c_str(), path, sizeof path);
    if (std::memchr(path, '\0', sizeof path) == nullptr) fuzz::fail("a mapped name without its end");
    velt_ioresult();
    return 0;
}
