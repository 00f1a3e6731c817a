#include "graphics/drawing/font_data_cache.h"

namespace ikit::igfx {

namespace {
// Made when the module loads, destroyed when it unloads.
SharedResourceCache<FontDataRecord> gFontDataCache;
}  // namespace

SharedResourceCache<FontDataRecord>& FontDataCache() { return gFontDataCache; }

void ClearFontDataCache() { gFontDataCache.Clear(); }

}  // namespace ikit::igfx
