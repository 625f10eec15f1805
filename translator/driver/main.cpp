// velt: translates a Pascal program or unit into C.
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/stack.h"
#include "translator/translator.h"

extern char** environ;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    platform::StandardConsole console;
    return platform::run_with_stack(velt::translation_stack_bytes, [&] {
        velt::Translator translator(console, environment);
        return translator.run(args);
    });
}
