/*
 * Pure string and number helpers for finding a bitmap's scaled variants.
 */
#include "graphics/resource_names.h"

#include <cstring>

namespace ikit::igfx {

int NextResourceScale(int target, int tried)
{
  if (tried == target && target != 3) return 3;
  // Counting down from 3 onto target + 1 steps over the target: target 2 tries 2, 3, 1, then 0
  // ends the search.
  if (tried == target + 1) return target - 1;
  return tried - 1;
}

void ScaledResourceName(const char* name, int scale, HeapString& out)
{
  if (!name) name = "";
  if (scale == 1) {
    out.Set(name);
    return;
  }
  const char* slash = std::strrchr(name, '/');
  const char* backslash = std::strrchr(name, '\\');
  // The later of the two separators; with neither, the dot is looked for in the whole name.
  const char* folderEnd = slash > backslash ? slash : backslash;
  const char* dot = std::strrchr(folderEnd ? folderEnd : name, '.');
  const int length = static_cast<int>(std::strlen(name));
  const int stemLength = dot ? static_cast<int>(dot - name) : length;
  out.SetFormatted(length + 3, "%.*s@%dx%s", stemLength, name, scale, dot ? dot : "");
}

const char* BitmapExtension(const char* name)
{
  if (!name) return "";
  const char* dot = std::strrchr(name, '.');
  return dot ? dot + 1 : name;
}

}  // namespace ikit::igfx
