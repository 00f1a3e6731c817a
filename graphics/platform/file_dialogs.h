#pragma once
// The common file-open and file-save dialogs and the shell's folder browser,
// in UTF-8, with the pure helpers they use: the filter made from a list of
// extensions and the folder part of a chosen path. The dialogs go through
// the platform UI table. UI thread.

#include <windows.h>

#include "framework/heap_string.h"

namespace ikit::igfx {

// Longest path a dialog takes or gives back, terminator included.
constexpr int kDialogPathUnits = 260;
// Longest filter pattern ("*.wav;*.aif") and default extension, in characters.
constexpr int kFilterPatternChars = 126;
constexpr int kDefaultExtensionChars = 15;

struct FileFilter {
    // The pattern twice (description and pattern), ending in two zeros; empty without extensions.
    wchar_t filter[2 * (kFilterPatternChars + 1) + 1] = {};
    wchar_t defaultExtension[kDefaultExtensionChars + 1] = {};
};

// From space-separated extensions (null or empty gives none). Empty tokens are
// skipped; a pattern that would grow too long ends before the extension that
// does not fit; a first extension too long to be the default gives none.
FileFilter MakeFileFilter(const char* extensions);

// The drive and folder of a path, ending in its last separator; "" without either.
void FolderOfPath(const wchar_t* path, HeapString& folder);

enum EFileAction { kFileOpen = 0, kFileSave = 1 };

// Confirmed: fileName gets the chosen full path, path its folder; true.
// Cancelled, or without an owner window: fileName is emptied, path stays; false.
bool ChooseFileDialog(HWND owner, HeapString& fileName, HeapString& path, int action, const char* extensions);

// Confirmed: path gets the folder, ending in one "\" (kept as it was when the
// shell cannot name the folder in the file system); true. Cancelled: path is
// emptied; false. OLE must be initialised on the calling thread.
bool ChooseDirectoryDialog(HWND owner, HeapString& path);

}  // namespace ikit::igfx
