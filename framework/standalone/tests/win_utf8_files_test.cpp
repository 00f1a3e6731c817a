/*
 * Checks the UTF-8 file helpers: folders on long and non-ASCII paths are created and then found by
 * StatUtf8, the local application data folder resolves to an existing folder, and libraries load
 * by UTF-8 name, with a missing one giving null.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstdlib>
#include <string>

#include "framework/standalone/win_utf8.h"
#include "test_folder.h"

namespace ikit {
namespace {

TEST(WinUtf8FilesTest, LongAndNonAsciiFoldersAreCreatedAndFound)
{
    TestFolder folder("paths");
    const std::string base = folder.Path() + "\\";
    // Ordered so each parent is created before its child: longParent before its subfolder, and the
    // e-acute folder before the Cyrillic one inside it.
    const std::string longParent = base + std::string(200, 'a');
    const std::string cases[] = {
        longParent,                                            // plain short road
        longParent + "\\" + std::string(90, 'b'),              // over 256 bytes: long-path prefix
        base + "\xC3\xA9",                                     // e-acute
        base + "\xC3\xA9\\\xD0\x94\xD0\xB8\xD0\xBD\xD0\xB0\xD0\xBC\xD0\xB8\xD0\xBA\xD0\xB8",  // Cyrillic
    };
    // Confirms the second path is long enough to need the long-path prefix.
    ASSERT_GT(cases[1].size(), 300u);
    for (const std::string& path : cases) {
        struct _stat64 status = {};
        // Each path must be absent before it is created, so a successful stat afterwards proves
        // the creation.
        EXPECT_NE(StatUtf8(path.c_str(), &status), 0) << path;
        EXPECT_TRUE(CreateDirectoryUtf8(path.c_str(), nullptr)) << path;
        ASSERT_EQ(StatUtf8(path.c_str(), &status), 0) << path;
        EXPECT_TRUE(status.st_mode & _S_IFDIR) << path;
    }
}

TEST(WinUtf8FilesTest, LocalApplicationDataFolderExists)
{
    char path[2048] = {};
    ASSERT_TRUE(GetSpecialFolderPathUtf8(nullptr, path, sizeof(path), CSIDL_LOCAL_APPDATA, FALSE));
    struct _stat64 status = {};
    EXPECT_EQ(StatUtf8(path, &status), 0) << path;
}

TEST(WinUtf8FilesTest, LibrariesLoadByUtf8Name)
{
    // kernel32.dll is loaded in every Win32 process, so loading it by name must succeed.
    HMODULE module = LoadLibraryUtf8("kernel32.dll");
    EXPECT_NE(module, nullptr);
    FreeLibrary(module);
    EXPECT_EQ(LoadLibraryUtf8("no-such-library-\xC3\xA9.dll"), nullptr);
}

}  // namespace
}  // namespace ikit
