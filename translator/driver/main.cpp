// velt: translates a Pascal program or unit into C.
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/stack.h"
#include "translator/translator.h"

extern char** environ;

namespace {

// The translation runs on a stack of this size; deep nesting in the source
// ends with "Out of stack space" well before it is used up.
constexpr std::size_t translation_stack = 64 * 1024 * 1024;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    platform::StandardConsole console;
    return platform::run_with_stack(translation_stack, [&] {
        velt::Translator translator(console, environment);
        return translator.run(args);
    });
}
