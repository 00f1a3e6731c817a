#pragma once
// A plain top-level window of the test process, destroyed with the object:
// an owner for clipboards, dialogs and message boxes. Thread: the one that
// made it.

#include <windows.h>

namespace ikit::igfx::testing {

class TestWindow {
public:
    TestWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"test window", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~TestWindow()
    {
        if (window_)
            DestroyWindow(window_);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Get() const { return window_; }

private:
    HWND window_;
};

}  // namespace ikit::igfx::testing
