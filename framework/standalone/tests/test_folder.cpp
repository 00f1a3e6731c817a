/*
 * Gives each test its own folder under the temporary folder, named from the process id and the
 * test's name. The folder is removed when the object is made, in case a run before left it behind,
 * and again when it is destroyed. Paths are kept as UTF-8 and widened only for Win32 calls.
 * Removal walks the tree with the long-path prefix and refuses any path without a drive letter or
 * the "quillorn-test-" marker.
 */
#include "test_folder.h"

#include <windows.h>

#include <fstream>
#include <iterator>

#include "framework/utf8.h"

namespace ikit {

namespace {

std::wstring Wide(const std::string& utf8)
{
    // Copied into a std::wstring so the result no longer depends on the converted buffer.
    const TypedBuffer<wchar_t> wide = Utf8ToWide(utf8.c_str());
    return wide.Get();
}

// Removes a folder and everything in it, long paths included (through the
// long-path prefix); only ever a test folder.
void RemoveTreeWide(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    // Deletion failures are not checked. RemoveDirectoryW below then fails if anything is left.
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTreeWide(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

void RemoveTree(const std::string& utf8Path)
{
    // An empty, relative or unmarked path deletes nothing.
    if (utf8Path.find("quillorn-test-") == std::string::npos || utf8Path.size() < 3 || utf8Path[1] != ':')
        return;
    // The "\\?\" prefix lifts the MAX_PATH limit, and it works only on absolute paths, which the
    // drive check above ensures.
    RemoveTreeWide(L"\\\\?\\" + Wide(utf8Path));
}

}  // namespace

TestFolder::TestFolder(const char* name)
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    HeapString base;
    WideToUtf8(temp, base);
    // The process id keeps concurrent test processes in separate folders. For example, process
    // 1234 and name "dialog" give quillorn-test-1234-dialog.
    path_ = std::string(base.Get()) + "quillorn-test-" + std::to_string(GetCurrentProcessId()) + "-" + name;
    RemoveTree(path_);
    CreateDirectoryW(Wide(path_).c_str(), nullptr);
}

TestFolder::~TestFolder()
{
    RemoveTree(path_);
}

std::string ReadFileBytes(const std::string& utf8Path)
{
    // A file that cannot be opened leaves the stream failed, and the iterators then yield an empty
    // string.
    std::ifstream file(Wide(utf8Path).c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace ikit
