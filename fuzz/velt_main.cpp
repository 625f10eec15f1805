// velt on a main source.  The first byte chooses the options, the rest is
// the source; "%%%%" splits off up to two include files, A.PAS and B.PAS.
// The shipped unit symbol files are found through -S.  Every run must end with 0 or
// 88 and leave no work file; every file written is read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch.h"
#include "translator/translator.h"

namespace {

const fuzz::fs::path& scratch() {
    static const fuzz::fs::path dir = fuzz::make_directory("velt");
    return dir;
}

std::vector<std::string> options(std::uint8_t choice) {
    std::vector<std::string> args = {"t", fuzz::unit_dir_option()};
    static const char* const single[] = {"-I", "-L", "-M", "-NC", "-#", "-Q"};
    for (int bit = 0; bit < 6; ++bit) {
        if (choice & (1 << bit)) args.push_back(single[bit]);
    }
    static const char* const listing[] = {nullptr, "-D", "-DP", "-T20"};
    if (const char* extra = listing[choice >> 6]) args.push_back(extra);
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz::fs::path& dir = scratch();
    fuzz::empty_directory(dir);

    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const char* const names[] = {"T.PAS", "A.PAS", "B.PAS"};
    for (int part = 0; part < 3; ++part) {
        std::size_t cut = part < 2 ? rest.find("%%%%") : std::string_view::npos;
        fuzz::write_file(dir / names[part], rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 4);
    }

    fuzz::NullConsole console;
    std::vector<std::string> args = options(data[0]);
    int code = fuzz::inside(dir, [&] { return velt::run_translator(console, args, {}); });
    if (code != 0 && code != 88) fuzz::fail("exit code " + std::to_string(code));
    fuzz::read_back_outputs(dir);
    return 0;
}
