// scatter INFILE DESTDIR
#include "platform/console.h"
#include "splitter/scatter.h"

// Hands the arguments after the program name to Scatter; its result is the exit code.
int main(int argc, char* argv[]) {
    platform::StandardConsole console;
    return scatter::Scatter({argv + 1, argv + argc}, console).run();
}
