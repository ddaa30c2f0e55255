// The entry point libFuzzer calls once per input; every fuzz target defines
// it, and the replay program calls it over the committed inputs.

#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
