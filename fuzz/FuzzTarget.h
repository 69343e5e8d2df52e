#pragma once
// The one entry point every target defines: libFuzzer calls it with each input, and the replay runner of the
// GCC builds calls it with each seed file. An input the code refuses is fine; a crash, a sanitizer report or
// a failed check (std::abort) is a fault.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
