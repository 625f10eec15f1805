// velt loading a unit symbol file that the input supplies: a program that
// uses unit U and names a few of its likely symbols, with the listing of
// every symbol (-DP).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/scratch.h"
#include "translator/translator.h"

namespace {

const std::string program =
    "program t;\r\nuses u;\r\nvar v: x;\r\n    w: y;\r\nbegin\r\n  p(v);\r\n  v := c + f(1);\r\n"
    "  w.a := s;\r\n  writeln(v, w.a:5)\r\nend.\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::fs::path dir = fuzz::make_directory("program");
    fuzz::empty_directory(dir);
    fuzz::write_file(dir / "U.UNS", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::write_file(dir / "T.PAS", program);

    fuzz::NullConsole console;
    int code = fuzz::inside(dir, [&] { return velt::run_translator(console, {"t", "-DP", fuzz::unit_dir_option()}, {}); });
    if (code != 0 && code != 88) fuzz::fail("exit code " + std::to_string(code));
    if (fuzz::read_file(dir / "U.UNS") != std::string_view(reinterpret_cast<const char*>(data), size))
        fuzz::fail("the unit symbol file was changed");
    fuzz::read_back_outputs(dir);
    return 0;
}
