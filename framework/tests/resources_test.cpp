/*
 * Tests resource lookup in the running executable's own module, which the tests expect to hold the
 * named resources used below. LoadModuleResource returns the bytes and their size.
 * FindResourceOrFile returns 2 for a resource, 1 for a file on disk and 0 otherwise, and on 0 it
 * leaves its output unchanged. MatchResourceName is the per-name enumeration callback: it records
 * a match and returns false to stop.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/resources.h"

namespace ikit {
namespace {

HMODULE Self()
{
  // A null name gives the handle of the running executable.
  return GetModuleHandleW(nullptr);
}

std::string Load(const char* name, const char* type)
{
  // Starts at -1, so a size that was never written would show in the result.
  int size = -1;
  const void* data = LoadModuleResource(name, type, &size, Self());
  // Failure maps to "<null>", so a single comparison checks both the bytes and the failure case.
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : "<null>";
}

TEST(LoadModuleResource, ReadsByNameAndTypeInAnyCase)
{
  EXPECT_EQ(Load("eight.bin", "bin"), "12345678");
  EXPECT_EQ(Load("LOGO.SVG", "svg"), "<svg></svg>");
  EXPECT_EQ(Load("seven.bin", "bin"), "<null>");  // too small to be data
  EXPECT_EQ(Load("eight.bin", "svg"), "<null>");
  EXPECT_EQ(Load("missing.bin", "bin"), "<null>");
  // The size pointer may be null.
  EXPECT_EQ(LoadModuleResource("eight.bin", "bin", nullptr, Self()) != nullptr, true);
}

TEST(FindResourceOrFile, FindsQuotedNamesAndKeepsTheStoredName)
{
  // Every spelling finds the stored upper-case name with its quotes, and that name loads directly.
  for (const char* asked : {"Roboto-Regular.ttf", "roboto-regular.ttf", "ROBOTO-REGULAR.TTF"}) {
    HeapString found;
    EXPECT_EQ(FindResourceOrFile(asked, "ttf", found, Self()), 2) << asked;
    EXPECT_STREQ(found.Get(), "\"ROBOTO-REGULAR.TTF\"");
    EXPECT_EQ(Load(found.Get(), "ttf"), "quoted font bytes");
  }
  HeapString found;
  EXPECT_EQ(FindResourceOrFile("logo.svg", "svg", found, Self()), 2);
  EXPECT_STREQ(found.Get(), "LOGO.SVG");
}

TEST(FindResourceOrFile, StripsQuotesOnlyInPairs)
{
  HeapString found("unchanged");
  // "half.tt" matches nothing.
  EXPECT_EQ(FindResourceOrFile("half.tt", "ttf", found, Self()), 0);
  EXPECT_STREQ(found.Get(), "unchanged");
  // A lone leading quote is kept and matched as part of the name.
  EXPECT_EQ(FindResourceOrFile("\"half.ttf", "ttf", found, Self()), 2);
  EXPECT_STREQ(found.Get(), "\"HALF.TTF");
}

TEST(FindResourceOrFile, FallsBackToAFileThenGivesUp)
{
  wchar_t folder[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  char path[MAX_PATH * 3];
  WideCharToMultiByte(CP_UTF8, 0, folder, -1, path, sizeof(path), nullptr, nullptr);
  std::strcat(path, "ikit_core_resource_test.svg");
  FILE* file = std::fopen(path, "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("<svg/>", file);
  std::fclose(file);

  HeapString found;
  // The temp file is not a resource, so the result is 1 and found gets the path unchanged.
  EXPECT_EQ(FindResourceOrFile(path, "svg", found, Self()), 1);
  EXPECT_STREQ(found.Get(), path);
  std::remove(path);

  found.Set("unchanged");
  // Once the file is removed, this case and the empty and null names all return 0.
  EXPECT_EQ(FindResourceOrFile(path, "svg", found, Self()), 0);
  EXPECT_EQ(FindResourceOrFile("", "svg", found, Self()), 0);
  EXPECT_EQ(FindResourceOrFile(nullptr, "svg", found, Self()), 0);
  EXPECT_STREQ(found.Get(), "unchanged");
}

TEST(MatchResourceName, SkipsNumberedResourcesAndMissingRecords)
{
  HeapString found;
  ResourceSearch search{"seven.bin", &found, false};
  // Numbered resources and calls without a search record are skipped, and both return true to go
  // on enumerating.
  EXPECT_TRUE(MatchResourceName(Self(), L"BIN", MAKEINTRESOURCEW(7), reinterpret_cast<LONG_PTR>(&search)));
  EXPECT_TRUE(MatchResourceName(Self(), L"BIN", const_cast<LPWSTR>(L"SEVEN.BIN"), 0));
  EXPECT_FALSE(search.matched);
  // A name equal to the search name in any case sets matched, stores the stored spelling and
  // returns false to stop the enumeration.
  EXPECT_FALSE(MatchResourceName(Self(), L"BIN", const_cast<LPWSTR>(L"SEVEN.BIN"), reinterpret_cast<LONG_PTR>(&search)));
  EXPECT_TRUE(search.matched);
  EXPECT_STREQ(found.Get(), "SEVEN.BIN");
  search = {"x", &found, false};
  // A lone quote and an empty quoted pair do not match "x".
  EXPECT_TRUE(MatchResourceName(Self(), L"BIN", const_cast<LPWSTR>(L"\""), reinterpret_cast<LONG_PTR>(&search)));
  EXPECT_TRUE(MatchResourceName(Self(), L"BIN", const_cast<LPWSTR>(L"\"\""), reinterpret_cast<LONG_PTR>(&search)));
  EXPECT_FALSE(search.matched);
}

}  // namespace
}  // namespace ikit
