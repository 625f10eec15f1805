// Runs a job on a stack of known size, so that deep recursion can be stopped
// while enough stack remains to unwind and finish cleanly.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs job on a fresh thread whose stack holds stack_bytes and returns its
// result.  Inside, stack_remaining() measures from the job's first frame.
int run_with_stack(std::size_t stack_bytes, const std::function<int()>& job);

// Bytes of stack left below the caller's frame, measured against the stack
// that run_with_stack provided; a very large value outside run_with_stack.
std::size_t stack_remaining();

}  // namespace platform
