/*
 * Makes GDI fonts of installed families and reads their file bytes back. CreateInstalledFont
 * rejects any font whose selected face name differs from the request, and LoadInstalledFont wraps
 * the handle in a WinFont with a style name. GetFontData selects the handle into a memory DC,
 * reads the file whole, then picks the face by that style name.
 */
#include "graphics/platform/win_font.h"

#include <cstring>
#include <utility>

#include "framework/utf8.h"

namespace ikit::igfx {

namespace {
// Table tag of a whole collection for GetFontData ("ttcf" as GDI spells it).
constexpr DWORD kCollectionTag = 0x66637474;

// Reads the whole font behind the selected handle: a collection at its own
// size, else the single font; empty when it cannot be read completely.
void ReadFontFile(HDC dc, HeapBuffer& bytes)
{
  // The collection tag comes first so a font inside a collection is read with the whole
  // collection; table 0 then reads a single font file from its start.
  for (const DWORD table : {kCollectionTag, DWORD(0)}) {
    const DWORD size = ::GetFontData(dc, table, 0, nullptr, 0);
    // A missing table moves on to the next; a size beyond int cannot be held.
    if (size == GDI_ERROR || size == 0 || size > 0x7FFFFFFF) continue;
    if (!bytes.Resize(static_cast<int>(size)) || bytes.Size() != static_cast<int>(size)) return;
    if (::GetFontData(dc, table, 0, bytes.Data(), size) == size) return;
    // A short read empties the buffer, so the result is a complete file or nothing.
    bytes.Resize(0);
  }
}
}  // namespace

WinFont::WinFont(HFONT font, bool systemFont, const char* styleName)
  : PlatformFont(systemFont), font_(font), styleName_(styleName)
{
}

WinFont::~WinFont()
{
  if (font_) DeleteObject(font_);
}

std::unique_ptr<PlatformFontData> WinFont::GetFontData() const
{
  auto data = std::make_unique<PlatformFontData>();
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return data;
  HGDIOBJ previous = SelectObject(dc, font_);
  ReadFontFile(dc, data->record.bytes);
  SelectObject(dc, previous);
  DeleteDC(dc);

  const void* bytes = data->record.bytes.Data();
  const int size = data->record.bytes.Size();
  if (size == 0) return data;
  // Faces count up from 0 until one does not parse. Asked for Bold with faces Regular at 0 and
  // Bold at 1, face 1 is taken; with an empty style name, the first face with any style.
  for (int face = 0;; ++face) {
    SfntFontInfo info(bytes, size, face);
    if (!info.IsValid()) return data;  // no face of that style: face -1
    const char* style = info.style.Get();
    if (style[0] && (!StyleName()[0] || std::strcmp(style, StyleName()) == 0)) {
      data->record.faceIndex = face;
      data->description = std::move(info);
      return data;
    }
  }
}

std::unique_ptr<PlatformFontData> GetPlatformFontData(const PlatformFont& font)
{
  if (const auto* winFont = dynamic_cast<const WinFont*>(&font)) return winFont->GetFontData();
  return std::make_unique<PlatformFontData>();
}

int CALLBACK FontFamilyExistsProc(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM) { return -1; }

HFONT CreateInstalledFont(const char* name, int weight, bool italic, bool underline, int quality,
                          bool checkExists)
{
  HDC screen = GetDC(nullptr);
  LOGFONTW logFont = {};
  logFont.lfWeight = weight;
  logFont.lfItalic = italic;
  logFont.lfUnderline = underline;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfOutPrecision = OUT_TT_PRECIS;
  logFont.lfQuality = static_cast<BYTE>(quality);
  const TypedBuffer<wchar_t> wide = Utf8ToWide(name);
  // The face name holds 31 characters and its terminator; a longer name is no face.
  const bool fits = std::wcslen(wide.Get()) < LF_FACESIZE;
  if (fits) std::wcscpy(logFont.lfFaceName, wide.Get());

  HFONT font = nullptr;
  // EnumFontFamiliesExW returns the callback's last value, so -1 means a family of that name was
  // found.
  if (fits && (!checkExists || EnumFontFamiliesExW(screen, &logFont, FontFamilyExistsProc, 0, 0) == -1)) {
    font = CreateFontIndirectW(&logFont);
  }
  if (font) {
    HGDIOBJ previous = SelectObject(screen, font);
    wchar_t face[64] = {};
    // The face GDI selected is compared byte for byte, case included, with the name asked for.
    GetTextFaceW(screen, 64, face);
    SelectObject(screen, previous);
    HeapString faceName;
    WideToUtf8(face, faceName);
    if (std::strcmp(faceName.Get(), name ? name : "") != 0) {
      DeleteObject(font);  // Windows chose a substitute
      font = nullptr;
    }
  }
  ReleaseDC(nullptr, screen);
  return font;
}

std::unique_ptr<WinFont> LoadInstalledFont(const char* /*fontId*/, const char* name, int style)
{
  // Any style other than 1 or 2 gives a normal-weight upright font named Regular.
  HFONT font = CreateInstalledFont(name, style == 1 ? FW_BOLD : FW_NORMAL, style == 2, false, 0, true);
  if (!font) return nullptr;
  static const char* const kStyleNames[] = {"Regular", "Bold", "Italic"};
  return std::make_unique<WinFont>(font, true, kStyleNames[style == 1 || style == 2 ? style : 0]);
}

}  // namespace ikit::igfx
