#pragma once
// Lookup of the module's embedded resources by name and type, falling back to a
// file of that path. Plain functions, any thread.

#include <windows.h>

#include "framework/heap_string.h"

namespace ikit {

// The resource's bytes (owned by the module), or null when it is missing or 7 bytes or less.
const void* LoadModuleResource(const char* name, const char* type, int* outSize, HMODULE module);

// 2: a resource whose name matches in any case (quotes ignored), foundName = its stored name;
// 1: no resource, but a file of that path exists, foundName = name; 0: neither (foundName unchanged).
int FindResourceOrFile(const char* name, const char* type, HeapString& foundName, HMODULE module);

struct ResourceSearch {
  const char* wanted;  // lower-case name
  HeapString* found;
  bool matched;
};

// Enumeration callback of FindResourceOrFile; param is a ResourceSearch*.
BOOL CALLBACK MatchResourceName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param);

}  // namespace ikit
