/*
 * Finds resources embedded in a module by name and type, converting the UTF-8 arguments to wide
 * strings for the Win32 calls. LoadModuleResource looks up one resource directly and returns its
 * locked bytes. FindResourceOrFile instead walks every resource name of the type through
 * MatchResourceName, which compares each name lower-cased and unquoted against an already
 * lower-cased target. When no resource matches, it falls back to a file on disk. The search state
 * reaches the callback as a ResourceSearch passed through the enumeration parameter.
 */
#include "framework/resources.h"

#include <shlwapi.h>

#include <cstring>

#include "framework/utf8.h"

namespace ikit {

namespace {
// Resources this small are placeholders, not data.
constexpr DWORD kMinResourceBytes = 8;

// Folds only the bytes A to Z, so multi-byte UTF-8 sequences pass through untouched; for example,
// "Knob.PNG" becomes "knob.png".
void LowerAscii(HeapString& text)
{
  // The length stays, so the text is changed in its own block.
  char* chars = const_cast<char*>(text.Get());
  for (; *chars; ++chars)
    if (*chars >= 'A' && *chars <= 'Z') *chars = static_cast<char>(*chars - 'A' + 'a');
}
}  // namespace

const void* LoadModuleResource(const char* name, const char* type, int* outSize, HMODULE module)
{
  if (!name || !type) return nullptr;
  const TypedBuffer<wchar_t> wideName = Utf8ToWide(name);
  // Only the type is upper-cased; the name goes to FindResourceW as written.
  const TypedBuffer<wchar_t> wideType = Utf8ToUpperWide(type);
  HRSRC resource = FindResourceW(module, wideName.Get(), wideType.Get());
  if (!resource) return nullptr;
  const DWORD size = SizeofResource(module, resource);
  // Sizes of 0 to 7 bytes return null before anything is loaded, and *outSize is not written on
  // this or the earlier null returns.
  if (size < kMinResourceBytes) return nullptr;
  HGLOBAL handle = LoadResource(module, resource);
  const void* bytes = handle ? LockResource(handle) : nullptr;
  // When loading or locking fails, *outSize becomes 0.
  if (outSize) *outSize = bytes ? static_cast<int>(size) : 0;
  return bytes;
}

BOOL CALLBACK MatchResourceName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
  auto* search = reinterpret_cast<ResourceSearch*>(param);
  // Returning TRUE keeps the enumeration going. Integer resource ids are skipped, so they never
  // match a name.
  if (!search || IS_INTRESOURCE(name)) return TRUE;

  HeapString enumerated;
  WideToUtf8(name, enumerated);
  const char* text = enumerated.Get();
  int length = enumerated.Length();
  // A name written with quotes in the resource script keeps them; compare without.
  if (length >= 2 && text[0] == '"' && text[length - 1] == '"') {
    ++text;
    length -= 2;
  }
  HeapString candidate;
  if (length > 0) candidate.Set(text, length);
  LowerAscii(candidate);
  // Both sides are lower-cased, so the match ignores ASCII case only.
  if (std::strcmp(candidate.Get(), search->wanted) != 0) return TRUE;

  // The stored name is the untrimmed text, so it keeps its quotes and case. Returning FALSE stops
  // the enumeration at the first match.
  if (search->found) search->found->Set(enumerated.Get());
  search->matched = true;
  return FALSE;
}

int FindResourceOrFile(const char* name, const char* type, HeapString& foundName, HMODULE module)
{
  if (!name || !*name || !type) return 0;
  HeapString wanted(name);
  LowerAscii(wanted);
  HeapString found;
  ResourceSearch search{wanted.Get(), &found, false};
  const TypedBuffer<wchar_t> wideType = Utf8ToUpperWide(type);
  // The enumeration's own result is ignored and only search.matched decides, so a type with no
  // resources falls through to the file test.
  EnumResourceNamesW(module, wideType.Get(), MatchResourceName, reinterpret_cast<LONG_PTR>(&search));
  if (search.matched) {
    foundName.Set(found.Get());
    return 2;
  }
  // The file test uses the name as given, not the lower-cased copy.
  if (PathFileExistsW(Utf8ToWide(name).Get())) {
    foundName.Set(name);
    return 1;
  }
  return 0;
}

}  // namespace ikit
