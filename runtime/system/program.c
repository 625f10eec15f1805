/* The program: start, arguments, Halt, exit procedures, run-time errors,
 * the units' start and cleanup chains, and the directory routines. */
#define _XOPEN_SOURCE 700
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lib.h"

int16_t exitcode;
void *exitproc;
void *erroraddr;

static int arg_count;
static char **arg_values;

#define MAX_HOOKS 32
static void (*cleanups[MAX_HOOKS])(void);
static int cleanup_count;
static void (*starts[MAX_HOOKS])(void);
static int start_count;
static int started;

void velt_at_cleanup(void (*fn)(void)) {
    if (cleanup_count < MAX_HOOKS) cleanups[cleanup_count++] = fn;
}

void velt_at_start(void (*fn)(void)) {
    if (started) fn();
    else if (start_count < MAX_HOOKS) starts[start_count++] = fn;
}

static void open_standard(velt_file *f, FILE *fp, int mode) {
    memset(f, 0, sizeof *f);
    f->assigned = 1;
    f->fp = fp;
    f->mode = mode;
    f->lookahead = -1;
}

/* A division by zero traps: the dialect's run-time error 200. A fault on
 * memory is error 216 (the later dialects' general protection fault),
 * except under AddressSanitizer, whose report says more. */
static void on_fault(int sig) {
    velt_runerror(sig == SIGFPE ? 200 : 216);
}

static void catch_faults(void) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_fault;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_NODEFER;
    sigaction(SIGFPE, &sa, NULL);
#if !defined(__SANITIZE_ADDRESS__) && !defined(VELT_ASAN)
    static char alternate[64 * 1024];
    stack_t st = {.ss_sp = alternate, .ss_size = sizeof alternate, .ss_flags = 0};
    if (sigaltstack(&st, NULL) == 0) sa.sa_flags |= SA_ONSTACK;
    sigaction(SIGSEGV, &sa, NULL);
    sigaction(SIGBUS, &sa, NULL);
#endif
}

void velt_init(int argc, char *argv[]) {
    arg_count = argc;
    arg_values = argv;
    open_standard(&input, stdin, VELT_FM_INPUT);
    open_standard(&output, stdout, VELT_FM_OUTPUT);
    velt_membase();
    velt_start_ticker();
    catch_faults();
    started = 1;
    for (int i = 0; i < start_count; i++) starts[i]();
}

int16_t velt_paramcount(void) { return (int16_t)(arg_count > 1 ? arg_count - 1 : 0); }

char *velt_paramstr(long n) {
    if (n < 0 || n >= arg_count || !arg_values) return velt_temp();
    return velt_sret(arg_values[n]);
}

/* Each exit procedure is taken off exitproc before it runs, so one that
 * installs its predecessor again (the dialect's chain) is followed, and one
 * that calls Halt goes on with the rest. */
void velt_finish(void) {
    while (exitproc) {
        void (*proc)(void) = (void (*)(void))exitproc;
        exitproc = NULL;
        proc();
    }
    while (cleanup_count > 0) cleanups[--cleanup_count]();
    velt_files_flush_all();
    velt_raise_deferred();
}

static void report_error(void) {
    if (!erroraddr) return;
    fflush(stdout);
    fprintf(stderr, "Runtime error %d at 0000:0000.\n", exitcode);
    fflush(stderr);
}

void velt_halt(long code) {
    exitcode = (int16_t)code;
    velt_finish();
    report_error();
    exit(exitcode & 0xFF);
}

void velt_runerror(int code) {
    static int inside;
    exitcode = (int16_t)code;
    erroraddr = &erroraddr;
    if (inside) {
        report_error();
        _exit(code & 0xFF);
    }
    inside = 1;
    velt_finish();
    report_error();
    exit(exitcode & 0xFF);
}

/* ---- directories ---- */

static void directory_call(const char *dos, int (*op)(const char *path)) {
    if (velt_io_blocked(NULL)) return;
    char path[VELT_NAME_MAX * 2];
    if (!velt_map_name(dos, path, sizeof path) || op(path) != 0) {
        int code = errno == ENOENT || errno == ENOTDIR ? 3 : velt_errno_code(errno, 1);
        if (errno == ENOTEMPTY || errno == EEXIST || errno == EBUSY) code = errno == EBUSY ? 16 : 5;
        velt_io_error(NULL, code);
    }
}

static int make_directory(const char *path) { return mkdir(path, 0777); }

void velt_chdir(const char *dir) { directory_call(dir, chdir); }
void velt_mkdir(const char *dir) { directory_call(dir, make_directory); }
void velt_rmdir(const char *dir) { directory_call(dir, rmdir); }

/* GetDir: the current directory as the system names it (no drive). */
void velt_getdir(int drive, char *s, size_t size) {
    (void)drive;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) strcpy(cwd, "/");
    velt_copy_bounded(s, size, cwd);
}
