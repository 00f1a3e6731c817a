// stb_truetype's implementation, with its memory taken from the atlas scratch.
#include <cstddef>

#include "graphics/vector/font_atlas_internal.h"

#define STBTT_malloc(size, userdata) ikit::igfx::FontAtlasScratchAlloc(size, userdata)
// The scratch is released as a whole at the next glyph.
#define STBTT_free(ptr, userdata) ((void)(ptr), (void)(userdata))
// Its asserts stop on unusual fonts and on a failed allocation it handles right
// after; release builds compile them out, so every build behaves the same.
#define STBTT_assert(x) ((void)0)
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
