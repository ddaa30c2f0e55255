#pragma once

#include <cstddef>
#include <functional>

namespace lumenfold {

// The cores this process may run on (its CPU affinity), at least 1.
int UsableCores();

// How many threads a batch of items gets: wanted (0 meaning every usable
// core), never more than the items or the cap, at least 1.
int ThreadsFor(std::size_t items, int wanted, int cap);

// Runs body(worker) on `threads` threads at once, worker = 0 .. threads - 1;
// the calling thread runs worker 0 itself and returns when all have
// returned. The bodies share work through a counter of their own, so a
// thread the system refuses to start only leaves its share to the others.
void RunOnThreads(int threads, const std::function<void(int worker)>& body);

}  // namespace lumenfold
