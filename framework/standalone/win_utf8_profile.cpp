// Profile-file wrappers. The narrow road hands UTF-8 bytes through unchanged, so a
// plain-ASCII file name stores and returns them byte for byte.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "framework/standalone/win_utf8.h"
#include "framework/standalone/wide_text.h"
#include "framework/utf8.h"

namespace ikit {

namespace {

constexpr int kWideGranularity = 4096;
constexpr int kResultUnits = 1024;
constexpr int kLargeResultBytes = 1000;

bool TakesWideRoad(const char* file)
{
    return file && CheckUtf8(file) == 1;
}

// Converts an optional text: true when it was absent or converted.
bool ConvertOptional(const char* text, TypedBuffer<wchar_t>& scratch, const wchar_t*& out)
{
    out = StrictUtf8ToWide(text, scratch);
    return !text || out;
}

// A profile file that does not exist yet starts with a UTF-16LE byte-order mark,
// so the wide functions keep every character instead of the ANSI code page's '?'.
void StartUnicodeProfile(const wchar_t* file)
{
    HANDLE handle = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;  // it exists (its encoding stays) or cannot be made (the write fails)
    static const unsigned char kBom[2] = {0xFF, 0xFE};
    DWORD written = 0;
    WriteFile(handle, kBom, sizeof(kBom), &written, nullptr);
    CloseHandle(handle);
}

}  // namespace

int GetPrivateProfileIntUtf8(const char* section, const char* key, int defaultValue, const char* file)
{
    if (TakesWideRoad(file)) {
        TypedBuffer<wchar_t> f(kWideGranularity), s(kWideGranularity), k(kWideGranularity);
        const wchar_t *wideFile = StrictUtf8ToWide(file, f), *wideSection, *wideKey;
        if (wideFile && ConvertOptional(section, s, wideSection) && ConvertOptional(key, k, wideKey))
            return static_cast<int>(GetPrivateProfileIntW(wideSection, wideKey, defaultValue, wideFile));
    }
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, file));
}

int GetPrivateProfileStringUtf8(const char* section, const char* key, const char* defaultValue, char* result,
                                int size, const char* file)
{
    if (TakesWideRoad(file) && result && size > 0) {
        TypedBuffer<wchar_t> f(kWideGranularity), s(kWideGranularity), k(kWideGranularity), d(kWideGranularity);
        const wchar_t *wideFile = StrictUtf8ToWide(file, f), *wideSection, *wideKey, *wideDefault;
        if (wideFile && ConvertOptional(section, s, wideSection) && ConvertOptional(key, k, wideKey) &&
            ConvertOptional(defaultValue, d, wideDefault)) {
            const int units = size > kLargeResultBytes ? size + 5 : kResultUnits;
            std::vector<wchar_t> wide(static_cast<size_t>(units), 0);
            const int got = static_cast<int>(
                GetPrivateProfileStringW(wideSection, wideKey, wideDefault, wide.data(), units, wideFile));
            // A list of names ends in two zero characters, a value in one.
            const int terminators = section && key ? 1 : 2;
            if (size <= terminators) {
                std::fill(result, result + size, '\0');
                return 0;
            }
            const int bytes = got > 0 ? WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, nullptr, 0, nullptr, nullptr)
                                      : 0;
            std::vector<char> utf8(static_cast<size_t>(bytes) + 1, '\0');
            if (bytes > 0)
                WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, utf8.data(), bytes, nullptr, nullptr);
            // Cut at the last whole character that fits, never inside one.
            int n = std::min(size - terminators, bytes);
            if (n < bytes)
                while (n > 0 && (static_cast<unsigned char>(utf8[static_cast<size_t>(n)]) & 0xC0) == 0x80)
                    --n;
            std::copy(utf8.begin(), utf8.begin() + n, result);
            std::fill(result + n, result + n + terminators, '\0');
            return n;
        }
    }
    return static_cast<int>(GetPrivateProfileStringA(section, key, defaultValue, result,
                                                     static_cast<DWORD>(std::max(size, 0)), file));
}

BOOL WritePrivateProfileStringUtf8(const char* section, const char* key, const char* value, const char* file)
{
    if (TakesWideRoad(file)) {
        TypedBuffer<wchar_t> f(kWideGranularity), s(kWideGranularity), k(kWideGranularity), v(kWideGranularity);
        const wchar_t *wideFile = StrictUtf8ToWide(file, f), *wideSection, *wideKey, *wideValue;
        if (wideFile && ConvertOptional(section, s, wideSection) && ConvertOptional(key, k, wideKey) &&
            ConvertOptional(value, v, wideValue)) {
            StartUnicodeProfile(wideFile);
            return WritePrivateProfileStringW(wideSection, wideKey, wideValue, wideFile);
        }
    }
    return WritePrivateProfileStringA(section, key, value, file);
}

}  // namespace ikit
