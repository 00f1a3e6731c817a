/*
 * Derives cache keys: FNV-1a over the name with its scale appended.
 */
#include "graphics/shared_resource_cache.h"

namespace ikit::igfx {

uint64_t HashResourceKey(const char* text)
{
  constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
  constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t hash = kOffsetBasis;
  // Null hashes like empty text.
  if (!text) return hash;
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte; ++byte) {
    hash ^= *byte;
    hash *= kPrime;
  }
  return hash;
}

uint64_t ResourceKeyFor(const char* name, double scale)
{
  HeapString text(name);
  // One decimal: 1.5 and 1.54 share a key, so Find also compares scales.
  text.AppendFormatted(text.Length() + 6, "-%.1fx", scale);
  return HashResourceKey(text.Get());
}

}  // namespace ikit::igfx
