/*
 * Keeps a fixed table of paths that a signal handler unlinks before the process ends. Ordinary
 * code fills and frees slots while the handler reads them, coordinated by atomic states instead of
 * locks. The first registered path or restore step installs the handlers.
 */
#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace platform {

namespace {

// A work file per output level, a few runs at once in one process.
constexpr int temporary_slots = 32;
constexpr std::size_t longest_path = 4096;

enum SlotState : int { slot_free, slot_filling, slot_used };

struct TemporarySlot {
    std::atomic<int> state{slot_free};
    char path[longest_path];
};

TemporarySlot temporaries[temporary_slots];
std::atomic<void (*)()> restore_step{nullptr};
std::atomic<bool> handlers_installed{false};

void remove_temporaries() {
    for (TemporarySlot& slot : temporaries) {
        if (slot.state.load() == slot_used) unlink(slot.path);
    }
}

void clean_up_and_reraise(int signal_number) {
    if (void (*restore)() = restore_step.load()) restore();
    remove_temporaries();
    // The signal is blocked while its handler runs, so the one raised next stays pending and takes
    // the default action on return.
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void install_handlers() {
    if (handlers_installed.exchange(true)) return;
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
        struct sigaction previous;
        // A signal already ignored or handled elsewhere keeps its disposition.
        if (sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = clean_up_and_reraise;
        sigemptyset(&action.sa_mask);
        sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace

int remember_temporary(const char* native_path) {
    install_handlers();
    std::size_t length = std::strlen(native_path);
    // 4095 characters is the most that fits with the terminator.
    if (length >= longest_path) return -1;
    for (int i = 0; i < temporary_slots; ++i) {
        int expected = slot_free;
        // The exchange lets one thread claim the slot; slot_filling makes the handler skip it
        // until the path is whole.
        if (!temporaries[i].state.compare_exchange_strong(expected, slot_filling)) continue;
        std::memcpy(temporaries[i].path, native_path, length + 1);
        temporaries[i].state.store(slot_used);
        return i;
    }
    return -1;
}

void forget_temporary(int slot) {
    if (slot >= 0 && slot < temporary_slots) temporaries[slot].state.store(slot_free);
}

void set_signal_restore(void (*restore)()) {
    restore_step.store(restore);
    install_handlers();
}

}  // namespace platform
