/*
 * Tests the Windows file helpers and the UTF-8 time formatter. Wide and Prefixed copy a
 * std::wstring into a TypedBuffer so that AddLongPathPrefix can rewrite it in place, and the cases
 * fix which paths it prefixes. OpenFileUtf8 is checked by writing files with non-ASCII and
 * over-long names under the temp folder, reading them back and removing them with the wide API.
 * FormatTimeUtf8 is checked for the byte counts it returns and for cutting output only at whole
 * UTF-8 sequences.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/file_utf8.h"
#include "framework/time_format.h"
#include "framework/utf8.h"

namespace ikit {
namespace {

TypedBuffer<wchar_t> Wide(const std::wstring& text)
{
  // Resize counts wide characters and includes the terminator, so the memcpy of size()+1 units
  // also copies the closing zero.
  TypedBuffer<wchar_t> wide(4096);
  wide.Resize(static_cast<int>(text.size()) + 1);
  std::memcpy(wide.Get(), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  return wide;
}

std::wstring Prefixed(const std::wstring& path)
{
  TypedBuffer<wchar_t> wide = Wide(path);
  AddLongPathPrefix(wide);
  return wide.Get();
}

TEST(AddLongPathPrefix, LongDriveAndNetworkPathsOnly)
{
  // 290 units puts every path in this test well past the length at which prefixing begins.
  const std::wstring tail(290, L'x');
  // A prefixed path also has its forward slashes turned into backslashes. A UNC path loses its two
  // leading backslashes and takes the UNC form instead.
  EXPECT_EQ(Prefixed(L"C:/music/" + tail), L"\\\\?\\C:\\music\\" + tail);
  EXPECT_EQ(Prefixed(L"\\\\server/share/" + tail), L"\\\\?\\UNC\\server\\share\\" + tail);
  const std::wstring shortPath = L"C:/" + std::wstring(252, L'y');  // 255 units
  EXPECT_EQ(Prefixed(shortPath), shortPath);
  // The 255 and 256 cases fix the boundary: 255 units come back unchanged, slashes and all, while
  // 256 units are prefixed.
  const std::wstring exact = L"C:/" + std::wstring(253, L'y');      // 256 units
  EXPECT_EQ(Prefixed(exact), L"\\\\?\\C:\\" + std::wstring(253, L'y'));
  const std::wstring relative = L"music/" + tail;
  EXPECT_EQ(Prefixed(relative), relative);
  const std::wstring already = L"\\\\?\\C:\\" + tail;
  EXPECT_EQ(Prefixed(already), already);
}

std::string TempFolderUtf8()
{
  wchar_t folder[MAX_PATH];
  // GetTempPathW ends the folder with a backslash, so file names can be appended to it directly.
  GetTempPathW(MAX_PATH, folder);
  HeapString utf8;
  WideToUtf8(folder, utf8);
  return utf8.Get();
}

std::string ReadAll(const char* path)
{
  FILE* file = OpenFileUtf8(path, "rb");
  // A sentinel text rather than "" keeps a failed open apart from an empty file in the
  // expectations.
  if (!file) return "<none>";
  char bytes[64] = {};
  // At most 63 bytes are read, which is enough because the tests write only short words.
  const size_t count = std::fread(bytes, 1, sizeof(bytes) - 1, file);
  std::fclose(file);
  return std::string(bytes, count);
}

TEST(OpenFileUtf8, UnicodeAndLongPaths)
{
  const std::string name = TempFolderUtf8() + "ikit caf\xC3\xA9 \xF0\x9F\x8E\xB8.txt";
  FILE* file = OpenFileUtf8(name.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("unicode", file);
  std::fclose(file);
  // The file carries the real name, not a code-page rendering of it.
  EXPECT_NE(GetFileAttributesW(Utf8ToWide(name.c_str()).Get()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadAll(name.c_str()), "unicode");
  DeleteFileW(Utf8ToWide(name.c_str()).Get());

  const std::string folder = TempFolderUtf8() + std::string(200, 'd');
  // The folder is created through the prefixed wide path. Only the file inside it goes through
  // OpenFileUtf8 without a prefix.
  TypedBuffer<wchar_t> wideFolder = Utf8ToWide(folder.c_str());
  AddLongPathPrefix(wideFolder);
  CreateDirectoryW(wideFolder.Get(), nullptr);
  std::string longName = folder + "/" + std::string(100, 'f') + ".txt";
  // 200 + 100 characters plus the temp folder guarantee that the path runs past 300 bytes.
  ASSERT_GE(longName.size(), 300u);
  file = OpenFileUtf8(longName.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("long", file);
  std::fclose(file);
  EXPECT_EQ(ReadAll(longName.c_str()), "long");
  TypedBuffer<wchar_t> wideName = Utf8ToWide(longName.c_str());
  // Deleting the file needs the same prefix. The file must go before RemoveDirectoryW, which
  // removes only an empty folder.
  AddLongPathPrefix(wideName);
  DeleteFileW(wideName.Get());
  RemoveDirectoryW(wideFolder.Get());

  EXPECT_EQ(OpenFileUtf8((TempFolderUtf8() + "ikit-missing-\xC3\xA9.txt").c_str(), "rb"), nullptr);
  EXPECT_EQ(OpenFileUtf8(nullptr, "rb"), nullptr);
}

TEST(FormatTimeUtf8, FormatsUtf8AndCutsWhole)
{
  struct tm time = {};
  // tm_year counts from 1900 and tm_mon from 0, so 11 prints as month 12.
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 12;
  time.tm_hour = 13;
  time.tm_min = 45;
  time.tm_sec = 7;
  char out[64];
  EXPECT_EQ(FormatTimeUtf8(out, sizeof(out), "%Y-%m-%d %H:%M:%S", &time), 19);
  EXPECT_STREQ(out, "2026-12-12 13:45:07");
  // The result counts bytes, not characters: two 2-byte sequences, the t, a space and four digits
  // make 10.
  EXPECT_EQ(FormatTimeUtf8(out, sizeof(out), "\xC3\xA9t\xC3\xA9 %Y", &time), 10);
  EXPECT_STREQ(out, "\xC3\xA9t\xC3\xA9 2026");
  // A size of 3 leaves room for two bytes plus the terminator.
  EXPECT_EQ(FormatTimeUtf8(out, 3, "\xC3\xA9t\xC3\xA9", &time), 2);  // é fits, the t behind it does not
  EXPECT_STREQ(out, "\xC3\xA9");
  EXPECT_EQ(FormatTimeUtf8(out, 2, "\xC3\xA9", &time), 0);  // é does not fit: nothing, not half of it
  EXPECT_STREQ(out, "");
  // A null output buffer or a null format returns 0.
  EXPECT_EQ(FormatTimeUtf8(nullptr, 10, "%Y", &time), 0);
  EXPECT_EQ(FormatTimeUtf8(out, sizeof(out), nullptr, &time), 0);
}

}  // namespace
}  // namespace ikit
