// scatter on an arbitrary translation.  The input is IN/T.C; the output
// directory is PARENT/OUT, alone in PARENT.  Nothing may appear outside OUT,
// nor anything but plain files inside it, and the input must stay as it was.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/scratch.h"
#include "splitter/scatter.h"

namespace {

struct Places {
    fuzz::fs::path root = fuzz::make_directory("scatter");
    fuzz::fs::path in = root / "IN";
    fuzz::fs::path parent = root / "PARENT";
    fuzz::fs::path out = parent / "OUT";
    Places() {
        fuzz::fs::create_directory(in);
        fuzz::fs::create_directories(out);
    }
};

void expect_only(const fuzz::fs::path& dir, std::initializer_list<std::string_view> names) {
    for (const std::string& entry : fuzz::entries(dir)) {
        if (std::find(names.begin(), names.end(), entry) == names.end())
            fuzz::fail("a file appeared outside the output directory: " + (dir / entry).string());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Places places;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::empty_directory(places.out);
    fuzz::write_file(places.in / "T.C", input);

    fuzz::NullConsole console;
    std::string destination = places.out.string();
    int code = fuzz::inside(places.in, [&] { return scatter::Scatter({"T.C", destination}, console).run(); });
    if (code != 0) fuzz::fail("exit code " + std::to_string(code));

    expect_only(places.root, {"IN", "PARENT"});
    expect_only(places.parent, {"OUT"});
    expect_only(places.in, {"T.C"});
    if (fuzz::read_file(places.in / "T.C") != input) fuzz::fail("the input was changed");
    for (const auto& entry : fuzz::fs::directory_iterator(places.out)) {
        if (!entry.is_regular_file()) fuzz::fail("not a plain file in the output: " + entry.path().string());
        fuzz::read_file(entry.path());
    }
    return 0;
}
