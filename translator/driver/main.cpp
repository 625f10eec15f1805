// velt: translates a Pascal program or unit into C.
#include <unistd.h>

#include <new>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/installation.h"
#include "platform/memory.h"
#include "translator/translator.h"

extern char** environ;

int main(int argc, char** argv) {
    // Before the translation's thread starts.
    platform::use_one_heap();
    platform::StandardConsole console;
    if (!platform::heap_usable()) {
        console.write_line("Fatal: Out of memory");
        return 88;
    }
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) environment.emplace_back(*e);
        // The unit symbol files installed with the program, wherever the
        // installation (or the build tree, laid out the same way) was put.
        std::string data_directory = platform::installed_directory(VELT_DATA_FROM_PROGRAM);
        return velt::run_translator(console, args, environment, data_directory);
    } catch (std::bad_alloc&) {
        console.write_line("Fatal: Out of memory");
        return 88;
    }
}
