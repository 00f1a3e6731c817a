// UTF-8 faces of the Windows calls the standalone program makes. Each takes the
// wide (UTF-16) call when the text needs it and the narrow one otherwise, or when
// a conversion fails. Plain functions, any thread; the combo-box hooks run on the
// thread that owns the window (the GUI thread).
#pragma once

#include <windows.h>

#include <sys/stat.h>

namespace ikit {

// Paths: the wide road for UTF-8 text or paths of 256 bytes or more (with the
// long-path prefix).
BOOL CreateDirectoryUtf8(const char* path, LPSECURITY_ATTRIBUTES security);
int StatUtf8(const char* path, struct _stat64* out);  // 0 or -1
HMODULE LoadLibraryUtf8(const char* fileName);

// Profile files: the wide road when the file name is UTF-8 text.
int GetPrivateProfileIntUtf8(const char* section, const char* key, int defaultValue, const char* file);
// Bytes written to result, never more than size - 1 (two zero bytes end a list of names).
int GetPrivateProfileStringUtf8(const char* section, const char* key, const char* defaultValue, char* result,
                                int size, const char* file);
BOOL WritePrivateProfileStringUtf8(const char* section, const char* key, const char* value, const char* file);

int MessageBoxUtf8(HWND owner, const char* text, const char* caption, UINT type);
BOOL GetSpecialFolderPathUtf8(HWND owner, char* result, int size, int folder, BOOL create);

// Lenient UTF-8 -> UTF-16 for texts that may be in the ANSI code page: null when the
// text does not look like UTF-8. Flag bit 0 converts anyway; bit 1 cuts the output to
// the buffer instead of allocating. A result other than buffer is the caller's to free().
enum : int { kUtf8Force = 1, kUtf8CutToBuffer = 2 };
wchar_t* Utf8ToWideIfLikely(const char* text, wchar_t* buffer, int bufferBytes, int flags);

// True when the narrow text is what the ANSI road makes of the UTF-8 text: equal
// bytes, or '?' for a character of 128 or more.
bool Utf8MatchesAnsiText(const char* utf8, const char* narrow);

// Makes a combo box (and its edit field) take and give UTF-8 text through its
// narrow messages. The hook removes itself when the window is destroyed.
void HookComboBoxUtf8(HWND combo);
LRESULT CALLBACK ComboBoxUtf8Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditUtf8Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ikit
