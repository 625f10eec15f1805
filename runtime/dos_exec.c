/* Exec and DosExitCode. The program runs through /bin/sh: Exec(Path,
 * CmdLine) runs Path with the words of CmdLine as the shell splits them.
 * When Path is a command interpreter (COMMAND.COM, the value of COMSPEC or
 * SHELL, or a shell) and CmdLine begins with "/C", the rest of CmdLine is
 * the shell's command. While the child runs, the terminal is as it was
 * before the program started; afterwards Crt draws its screen again. */
#define _GNU_SOURCE
#include "dos_internal.h"

#include <ctype.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "crt_internal.h"
#include "velt/internal.h"

extern char **environ;

static uint16_t exit_code;

static int same_name(const char *a, const char *b)
{
    return b && *b && strcasecmp(a, b) == 0;
}

static int is_interpreter(const char *path)
{
    const char *base = path + strlen(path);
    while (base > path && base[-1] != '/' && base[-1] != '\\') base--;
    return strcasecmp(base, "COMMAND.COM") == 0 || strcasecmp(base, "COMMAND") == 0 || strcmp(base, "sh") == 0 ||
           strcmp(base, "bash") == 0 || same_name(path, getenv("COMSPEC")) || same_name(path, getenv("SHELL"));
}

// The command for sh -c; $0 is the program so that its name needs no quoting.
static const char *shell_command(const char *path, const char *cmdline, char *buf, size_t size)
{
    const char *p = cmdline;
    while (*p == ' ') p++;
    if (is_interpreter(path) && p[0] == '/' && toupper((unsigned char)p[1]) == 'C' && (p[2] == ' ' || !p[2]))
        return p + 2;
    snprintf(buf, size, "\"$0\" %s", cmdline);
    return buf;
}

// DosExitCode's high byte: 0 normal end, 1 ended by Ctrl-C (SIGINT), 2 ended by any other signal.
void exec(const char *path, const char *cmdline)
{
    char program[VELT_NAME_MAX], command[600];
    struct stat st;
    dos_map_path(path, program, sizeof program);
    if (!is_interpreter(path) && (stat(program, &st) != 0 || S_ISDIR(st.st_mode))) {
        doserror = DOS_FILE_NOT_FOUND;
        return;
    }
    char *argv[] = {"sh", "-c", (char *)shell_command(path, cmdline, command, sizeof command), program, NULL};
    fflush(NULL);
    if (output.mode != VELT_FM_CLOSED) velt_flush(&output);
    int crt = crt_started;
    if (crt) crt_term_suspend();
    pid_t pid;
    int status = 0;
    int r = posix_spawn(&pid, "/bin/sh", NULL, NULL, argv, environ);
    if (r == 0)
        while (waitpid(pid, &status, 0) < 0)
            ;
    if (crt) crt_term_resume();
    if (r != 0) {
        doserror = DOS_NO_MEMORY;
        return;
    }
    doserror = DOS_OK;
    if (WIFEXITED(status)) exit_code = (uint16_t)WEXITSTATUS(status);
    else exit_code = (uint16_t)((WTERMSIG(status) == SIGINT ? 1 : 2) << 8);
}

uint16_t dosexitcode(void)
{
    uint16_t c = exit_code;
    exit_code = 0;
    return c;
}
