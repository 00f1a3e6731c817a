// A window's client area as a PNG file. GUI thread.
#include "framework/standalone/window_screenshot.h"

#include <cstdio>
#include <cstdlib>

#include "framework/file_utf8.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ikit {

namespace {

// Wine's PrintWindow leaves child windows out (and OpenGL with them): every
// visible child, the lowest first, prints its client area into its own place.
// A child that does not answer WM_PRINTCLIENT leaves what is there.
void PrintChildren(HWND parent, HDC dc, POINT parentOrigin)
{
    for (HWND child = GetWindow(GetWindow(parent, GW_CHILD), GW_HWNDLAST); child;
         child = GetWindow(child, GW_HWNDPREV)) {
        if (!IsWindowVisible(child))
            continue;
        RECT client;
        if (!GetClientRect(child, &client))
            continue;
        POINT origin = {0, 0};
        MapWindowPoints(child, parent, &origin, 1);
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
        const int saved = SaveDC(dc);
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
        IntersectClipRect(dc, 0, 0, client.right, client.bottom);
        SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        RestoreDC(dc, saved);
        PrintChildren(child, dc, origin);
    }
}

// Draws the client area into the bitmap selected into memory; false when
// neither printing nor copying worked.
bool DrawClientArea(HWND window, HDC windowDc, HDC memory, int width, int height)
{
    bool drawn = PrintWindow(window, memory, PW_CLIENTONLY | PW_RENDERFULLCONTENT) != 0;
    if (!drawn)
        drawn = BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY) != 0;
    if (drawn)
        PrintChildren(window, memory, POINT{0, 0});
    GdiFlush();
    return drawn;
}

bool WriteWholeFile(const char* path, const unsigned char* bytes, int size)
{
    FILE* file = OpenFileUtf8(path, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    // A full disk may only show when the buffered bytes are flushed.
    return std::fclose(file) == 0 && written;
}

}  // namespace

bool SaveWindowScreenshot(HWND window, const char* path)
{
    RECT client;
    if (!window || !path || !path[0] || !GetClientRect(window, &client))
        return false;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC windowDc = GetDC(window);
    if (!windowDc)
        return false;
    HDC memory = CreateCompatibleDC(windowDc);
    if (!memory) {
        ReleaseDC(window, windowDc);
        return false;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap)
            DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, windowDc);
        return false;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    const bool drawn = DrawClientArea(window, windowDc, memory, width, height);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    if (!drawn) {
        DeleteObject(bitmap);
        return false;
    }

    // B, G, R, x to R, G, B, opaque.
    unsigned char* pixel = static_cast<unsigned char*>(bits);
    for (size_t i = 0, count = static_cast<size_t>(width) * height; i < count; ++i, pixel += 4) {
        const unsigned char blue = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = blue;
        pixel[3] = 255;
    }
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(static_cast<const unsigned char*>(bits), width * 4, width, height, 4, &size);
    DeleteObject(bitmap);
    if (!png)
        return false;
    const bool saved = WriteWholeFile(path, png, size);
    STBIW_FREE(png);
    return saved;
}

}  // namespace ikit
