// velt: translates a Pascal program or unit into C.
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/installation.h"
#include "platform/stack.h"
#include "translator/translator.h"

extern char** environ;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    platform::StandardConsole console;
    // The unit symbol files installed with the program, wherever the
    // installation (or the build tree, laid out the same way) was put.
    std::string data_directory = platform::installed_directory(VELT_DATA_FROM_PROGRAM);
    return platform::run_with_stack(velt::translation_stack_bytes, [&] {
        velt::Translator translator(console, environment, data_directory);
        return translator.run(args);
    });
}
