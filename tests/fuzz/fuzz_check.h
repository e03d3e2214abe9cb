// What the fuzz targets share: their entry point, and how a broken promise is
// reported (abort, so that libFuzzer keeps the input and the replay fails).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sanitizer/asan_interface.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzing {

[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool holds, const std::string& what) {
    if (!holds) Broken(what);
}

// Reads every byte, so that ASan sees a buffer that is shorter than it claims.
inline volatile uint8_t touched;
inline void Touch(const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint8_t all = 0;
    for (size_t i = 0; i < size; ++i) all ^= bytes[i];
    touched = all;
}

// The input as a file's bytes whose end ASan sees: a string keeps a NUL and
// often spare room after its bytes, and a short one lives inside the string
// object, so a read a few bytes past the file would go unnoticed. The bytes
// are put on the heap whatever their length, and what follows them is
// poisoned; moving the string keeps that buffer. Nothing may be appended.
inline std::string ExactBytes(const uint8_t* data, size_t size) {
    std::string bytes;
    bytes.reserve(size < 16 ? 16 : size);
    bytes.assign(reinterpret_cast<const char*>(data), size);
    ASAN_POISON_MEMORY_REGION(bytes.data() + size, bytes.capacity() + 1 - size);
    return bytes;
}

}  // namespace fuzzing
