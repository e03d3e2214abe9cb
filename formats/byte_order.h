// Little-endian numbers in the file formats the program reads and writes
// (BMP, ICO): one field at a time, never by copying structs, so the bytes are
// the same whatever the compiler's layout and the host's byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace formats {

// The `count` bytes (1 to 4) at `at`, least significant first. Callers check
// that the field lies inside `bytes`; a field that doesn't throws
// std::out_of_range rather than reading past the end.
inline uint32_t ReadLe(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
    return value;
}

inline uint16_t ReadLe16(std::string_view bytes, size_t at) { return static_cast<uint16_t>(ReadLe(bytes, at, 2)); }
inline uint32_t ReadLe32(std::string_view bytes, size_t at) { return ReadLe(bytes, at, 4); }

// Appends `value` as `count` bytes (1 to 4), least significant first, to any
// byte container (std::string, std::vector<uint8_t>...).
template <class Bytes>
void AppendLe(Bytes& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<typename Bytes::value_type>((value >> (8 * i)) & 0xFF));
}

// Overwrites the `count` bytes at `at`, which the container already holds.
template <class Bytes>
void StoreLe(Bytes& out, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.at(at + static_cast<size_t>(i)) = static_cast<typename Bytes::value_type>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace formats
