#include <malloc.h>

#include "app/start_up.h"

int main(int argc, char** argv) {
  // Photos and full frames are tens of megabytes each. Given back to the
  // system as soon as they are freed, they leave no heap behind: otherwise
  // the allocator's rising threshold moves them onto the heap, where a
  // walk through a group's frames keeps every frame's worth resident.
  constexpr int kOwnMappingFrom = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  return lumenfold::RunProgram(argc, argv);
}
