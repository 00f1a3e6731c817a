// Window screenshots: a child that paints only on request (as the OpenGL editor
// does) still shows in its place, the PNG is opaque, and what cannot be saved
// answers false.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "framework/standalone/window_screenshot.h"
#include "test_folder.h"

namespace ikit {
namespace {

// Left, top, right, bottom: a 60 by 40 child, and right and bottom are exclusive in the pixel
// check.
constexpr RECT kChild = {50, 20, 110, 60};  // in the parent's client area

// Paints red only when asked to print into a given device context, so the child appears in a
// capture only if the capture sends print messages.
LRESULT CALLBACK PrintedOnlyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PRINTCLIENT) {
        RECT client;
        GetClientRect(window, &client);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(reinterpret_cast<HDC>(wParam), &client, red);
        DeleteObject(red);
        return 0;
    }
    // Validating the update region without drawing stops the system from repeating the paint
    // request.
    if (message == WM_PAINT) {  // nothing a copy of the screen would see
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Each test gets a 200 by 100 visible popup holding one print-only child; destroying the parent in
// TearDown also destroys the child.
class ScreenshotWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW cls = {};
        cls.lpfnWndProc = PrintedOnlyProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"QuillornPrintedOnly";
        // The class stays registered across tests, so a repeat registration fails harmlessly and
        // the earlier class is used.
        RegisterClassW(&cls);
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        CreateWindowExW(0, L"QuillornPrintedOnly", L"", WS_CHILD | WS_VISIBLE, kChild.left, kChild.top,
                        kChild.right - kChild.left, kChild.bottom - kChild.top, parent_, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
        // Processes the parent's pending paint before the capture.
        UpdateWindow(parent_);
    }
    void TearDown() override { DestroyWindow(parent_); }

    HWND parent_ = nullptr;
};

TEST_F(ScreenshotWindows, ChildrenPrintIntoTheirPlaceAndThePngIsOpaque)
{
    TestFolder folder("shot-\xC3\xA9");
    const std::string path = folder.Path() + "\\shot.png";
    // The folder name holds non-ASCII bytes, so saving also passes through a UTF-8 path.
    ASSERT_TRUE(SaveWindowScreenshot(parent_, path.c_str()));
    const std::string png = ReadFileBytes(path);
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels fixes the pixel layout, while channels reports the file's own count,
    // so the check below confirms the PNG itself stores alpha.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                            &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    EXPECT_EQ(channels, 4);
    auto at = [&](int x, int y) { return pixels + 4 * (y * width + x); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = at(x, y);
            ASSERT_EQ(p[3], 255) << x << "," << y;
            // Only pixels inside the child's rectangle may be pure red, and every pixel must be
            // fully opaque.
            const bool inChild = x >= kChild.left && x < kChild.right && y >= kChild.top && y < kChild.bottom;
            const bool red = p[0] == 255 && p[1] == 0 && p[2] == 0;
            ASSERT_EQ(red, inChild) << x << "," << y;
        }
    stbi_image_free(pixels);
}

TEST_F(ScreenshotWindows, WhatCannotBeSavedAnswersFalse)
{
    TestFolder folder("shot-fail");
    const std::string inFolder = folder.Path() + "\\shot.png";
    const std::string missingFolder = folder.Path() + "\\missing\\shot.png";
    // A window of zero width and height has nothing to capture.
    HWND zeroSize = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    struct Case {
        HWND window;
        const char* path;
    };
    // A null window, a null path, an empty path, a zero-size window and a path in a folder that
    // does not exist must each make the call return false.
    const Case cases[] = {{nullptr, inFolder.c_str()}, {parent_, nullptr}, {parent_, ""},
                          {zeroSize, inFolder.c_str()}, {parent_, missingFolder.c_str()}};
    for (const Case& c : cases)
        EXPECT_FALSE(SaveWindowScreenshot(c.window, c.path)) << (c.path ? c.path : "(null)");
    DestroyWindow(zeroSize);
}

}  // namespace
}  // namespace ikit
