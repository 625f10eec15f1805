// The signals that end a process by default (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGABRT): before the process ends, the temporary files registered
// here are removed and the registered restore step (the terminal mode) is
// run; then the signal is raised again uncaught, so that the parent sees the
// usual status.  A signal the process was told to ignore (nohup) stays
// ignored.
//
// Signal dispositions belong to the process, so this state is process-wide:
// the handlers are installed once and stay; the registry holds only files
// that exist at the moment, whatever run made them.
#pragma once

namespace platform {

// Registers an existing file, by its native path, for removal on such a
// signal.  Returns its slot, or -1 when no slot is free or the path is too
// long; a file without a slot is still removed on every ordinary way out.
// Never allocates.
int remember_temporary(const char* native_path);
void forget_temporary(int slot);

// The one step run before the temporary files are removed (the console sets
// the terminal back); it must be async-signal-safe.
void set_signal_restore(void (*restore)());

}  // namespace platform
