#pragma once
// Windows fonts: a font handle made from an installed family or from font
// bytes added to the process, and the font file's bytes read back from it for
// the renderer's glyph atlas. UI thread.

#include <memory>

#include "graphics/drawing/font_data_cache.h"
#include "graphics/platform/sfnt_font_info.h"
#include "graphics/resource_handles.h"

namespace ikit::igfx {

// A font file's bytes, the face of it in use and that face's description.
struct PlatformFontData {
  FontDataRecord record;      // bytes and face index (-1: no usable face)
  SfntFontInfo description;   // points into record.bytes
};

class WinFont : public PlatformFont {
public:
  // Takes the font handle. The style name is what an installed family was asked
  // for ("Regular", "Bold", "Italic"); empty matches any face.
  WinFont(HFONT font, bool systemFont, const char* styleName);
  ~WinFont() override;

  void* GetFontHandle() const override { return font_; }
  // The whole font file (a collection read whole) and the face whose style
  // matches; an empty record (no bytes, face -1) when it cannot be read.
  std::unique_ptr<PlatformFontData> GetFontData() const;
  const char* StyleName() const { return styleName_.Get(); }

private:
  HFONT font_;
  HeapString styleName_;
};

// The font data of any platform font: a WinFont's, else an empty record.
std::unique_ptr<PlatformFontData> GetPlatformFontData(const PlatformFont& font);

// A font of the family with these attributes, or null when it cannot be made,
// when checkExists is set and no family of that name is installed, or when
// Windows would substitute another face. The caller owns the handle.
HFONT CreateInstalledFont(const char* name, int weight, bool italic, bool underline, int quality,
                          bool checkExists);

// Font-family enumeration callback: -1 stops at the first family found.
int CALLBACK FontFamilyExistsProc(const LOGFONTW* font, const TEXTMETRICW* metric, DWORD type, LPARAM param);

// An installed family in style 0 regular, 1 bold or 2 italic; null when missing.
std::unique_ptr<WinFont> LoadInstalledFont(const char* fontId, const char* name, int style);

}  // namespace ikit::igfx
