// Free dynamic memory, for the translator's reserve checks.
#pragma once

#include <cstddef>

namespace platform {

// The size of the largest block that can still be allocated, as far as the
// system tells.  Where it cannot tell, a generous figure; an allocation that
// then fails raises std::bad_alloc, which the translator turns into its
// "Out of memory" fatal error.
std::size_t largest_free_block();

// True when an address-space limit is set, the only case in which
// largest_free_block() tells more than a generous figure.
bool address_space_limited();

}  // namespace platform
