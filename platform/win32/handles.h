// RAII owners for the Windows handles the backend opens.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Owns a handle that INVALID_HANDLE_VALUE marks as absent and `Close` releases.
template <BOOL(WINAPI* Close)(HANDLE)>
class UniqueHandle {
public:
    explicit UniqueHandle(HANDLE h) : h_(h) {}
    ~UniqueHandle() {
        if (h_ != INVALID_HANDLE_VALUE) Close(h_);
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

using FileHandle = UniqueHandle<CloseHandle>;  // CreateFileA
using FindHandle = UniqueHandle<FindClose>;    // FindFirstFileA

class ScreenDC {
public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

}  // namespace platform::win32
