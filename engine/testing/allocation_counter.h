#pragma once
// Counts heap allocations for the tests and benchmarks that promise a steady state
// allocates nothing. A binary that calls AllocationCount() links this module's
// replacement of the global operator new, which counts every call.

namespace engine {

// Calls of operator new (single and array) made by this process so far.
long long AllocationCount();

}  // namespace engine
