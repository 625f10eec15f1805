/* The real main of a translated program (alone in its object file, so that
 * a test can link the library with a main of its own). */
#include "lib.h"

int main(int argc, char *argv[]) {
    velt_init(argc, argv);
    velt_program_main(argc, argv);
    velt_halt(exitcode);
    return exitcode;
}
