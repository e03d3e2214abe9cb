// The small types every part of the seam shares: handles, a message's
// parameters, points and rectangles, as Windows sizes them but without
// <windows.h>. The constants that go with them are in win32_constants.h.
#pragma once

#include <cstdint>

namespace platform {

using WindowHandle = uintptr_t;     // HWND
using WParam = uintptr_t;           // WPARAM
using LParam = intptr_t;            // LPARAM
using LResult = intptr_t;           // LRESULT
using CursorHandle = uintptr_t;     // HCURSOR
using MenuHandle = uintptr_t;       // HMENU
using IconHandle = uintptr_t;       // HICON
using ImageListHandle = uintptr_t;  // HIMAGELIST
using ModuleHandle = uintptr_t;     // HMODULE

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

constexpr uint16_t LoWord(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HiWord(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }
// MAKELONG / MAKEWPARAM / MAKELPARAM.
constexpr uint32_t MakeLong(uint32_t lo, uint32_t hi) { return (lo & 0xFFFF) | (hi & 0xFFFF) << 16; }
constexpr LParam MakeLParam(int32_t lo, int32_t hi) {
    return static_cast<LParam>(static_cast<int32_t>(MakeLong(static_cast<uint32_t>(lo), static_cast<uint32_t>(hi))));
}
// GET_X_LPARAM / GET_Y_LPARAM: signed client coordinates.
constexpr int32_t XFromLParam(LParam l) { return static_cast<int16_t>(LoWord(static_cast<uintptr_t>(l))); }
constexpr int32_t YFromLParam(LParam l) { return static_cast<int16_t>(HiWord(static_cast<uintptr_t>(l))); }

}  // namespace platform
