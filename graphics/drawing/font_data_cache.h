#pragma once
// The process-wide font-data cache: the bytes of every font handed to a
// renderer, read once per process by font id. Every renderer context adds the
// font to its own glyph atlas without copying the bytes, so they live here
// until the last drawing backend of the process is gone. Any thread, under the
// cache's lock.

#include <cstdint>

#include "framework/heap_buffer.h"
#include "graphics/shared_resource_cache.h"

namespace ikit::igfx {

// One font file's bytes and the face of it in use, kept under (font id, 1.0).
struct FontDataRecord {
  HeapBuffer bytes{4096};
  int32_t faceIndex = -1;  // -1: no usable face
};

// Its instance count counts the live drawing backends.
SharedResourceCache<FontDataRecord>& FontDataCache();

// Frees every record with its bytes, the last first. The caller holds the lock.
void ClearFontDataCache();

}  // namespace ikit::igfx
