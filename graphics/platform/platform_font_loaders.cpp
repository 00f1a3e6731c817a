/*
 * Loads fonts into the process and the renderer. LoadFontFromFile finds a font file or module
 * resource and passes its bytes to LoadFontFromMemory. That function adds the bytes once per font
 * id as a private memory font kept by the installed-font cache, then builds a handle from the
 * font's family and style. CacheWindowsFont keeps a copy of a handle for the text entry.
 * LoadApiFont puts font bytes into a context's glyph atlas and keeps them in the font-data cache
 * for later contexts.
 */
#include "graphics/platform/platform_font_loaders.h"

#include <new>

#include "framework/resources.h"
#include "framework/utf8.h"
#include "graphics/platform/platform_font_caches.h"
#include "graphics/vector/vg_text.h"

namespace ikit::igfx {

namespace {
constexpr double kFontScale = 1.0;

// Holds a read-only view of a whole file for the time of one load.
class MappedFile {
public:
  explicit MappedFile(const char* path)
  {
    const TypedBuffer<wchar_t> wide = Utf8ToWide(path);
    // Opened with no sharing, so no other open of the file succeeds while it is mapped. size_
    // stays 0 unless the whole-file view exists.
    file_ = CreateFileW(wide.Get(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) return;
    mapping_ = CreateFileMappingW(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping_) view_ = MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0);
    if (view_) size_ = static_cast<int>(GetFileSize(file_, nullptr));
  }
  ~MappedFile()
  {
    if (view_) UnmapViewOfFile(view_);
    if (mapping_) CloseHandle(mapping_);
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* Bytes() const { return view_; }
  int Size() const { return size_; }

private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  HANDLE mapping_ = nullptr;
  void* view_ = nullptr;
  int size_ = 0;
};

bool AddToAtlas(VgContext* ctx, const char* fontId, const FontDataRecord& record)
{
  // VgCreateFontMem reports failure with -1.
  return VgCreateFontMem(ctx, fontId, static_cast<const unsigned char*>(record.bytes.Data()), record.bytes.Size(),
                         record.faceIndex, 0) != -1;
}
}  // namespace

std::unique_ptr<WinFont> LoadFontFromMemory(const char* fontId, const void* bytes, int size)
{
  auto& cache = InstalledFontCache();
  // Held across lookup, install and cache insertion, so two loads of one id cannot both add the
  // memory font.
  ScopedLock lock(cache.lock);
  if (!bytes || size <= 0) return nullptr;
  // A cached font id means its memory font is already installed. Only a handle is made then, and
  // handle stays null, so nothing below changes ownership.
  const bool added = cache.Find(fontId, kFontScale) != nullptr;
  HANDLE handle = nullptr;
  if (!added) {
    DWORD fonts = 0;
    handle = AddFontMemResourceEx(const_cast<void*>(bytes), static_cast<DWORD>(size), nullptr, &fonts);
    if (!handle) return nullptr;
  }
  const SfntFontInfo info(bytes, size, 0);
  // macStyle bits as in the SFNT head table: 1 is bold, 2 is italic and 4 is underline.
  HFONT font = CreateInstalledFont(info.family.Get(), (info.macStyle & 1) ? FW_BOLD : FW_NORMAL,
                                   (info.macStyle & 2) != 0, (info.macStyle & 4) != 0, 0, false);
  if (font && handle) {
    auto* holder = new (std::nothrow) InstalledFontHolder(handle);
    if (holder && cache.Add(holder, fontId, kFontScale)) {
      handle = nullptr;  // the cache keeps the memory font for its life
    } else {
      delete holder;
      handle = nullptr;  // the holder removed it
      DeleteObject(font);
      font = nullptr;
    }
  }
  // Reached with a handle only when no font was made, so the memory font just added is taken out
  // again.
  if (handle) RemoveFontMemResourceEx(handle);
  return font ? std::make_unique<WinFont>(font, false, "") : nullptr;
}

std::unique_ptr<WinFont> LoadFontFromFile(const char* fontId, const char* name, HMODULE module)
{
  // The lock is re-entrant, so LoadFontFromMemory takes it again below.
  ScopedLock lock(InstalledFontCache().lock);
  HeapString found;
  switch (FindResourceOrFile(name, "ttf", found, module)) {
  // In case 1 found is a file path, mapped only for the call; in case 2 found names a module
  // resource.
  case 1: {
    // The memory font and the handle keep their own copies: the view goes now.
    const MappedFile file(found.Get());
    return file.Bytes() ? LoadFontFromMemory(fontId, file.Bytes(), file.Size()) : nullptr;
  }
  case 2: {
    int size = 0;
    const void* bytes = LoadModuleResource(found.Get(), "ttf", &size, module);
    return LoadFontFromMemory(fontId, bytes, size);
  }
  default:
    return nullptr;
  }
}

void CacheWindowsFont(const char* fontId, const PlatformFont& font)
{
  auto& cache = WindowsFontCache();
  ScopedLock lock(cache.lock);
  if (cache.Find(fontId, kFontScale)) return;
  LOGFONTW logFont = {};
  auto handle = static_cast<HFONT>(font.GetFontHandle());
  if (!handle || GetObjectW(handle, sizeof(logFont), &logFont) != sizeof(logFont)) return;
  // A fresh handle from the same description, so the cache owns it apart from the caller's font.
  HFONT copy = CreateFontIndirectW(&logFont);
  if (!copy) return;
  auto* holder = new (std::nothrow) WindowsFontHolder(copy);
  if (!holder) {
    DeleteObject(copy);
  } else if (!cache.Add(holder, fontId, kFontScale)) {
    delete holder;
  }
}

bool LoadApiFont(VgContext* ctx, const char* fontId, const PlatformFont& font)
{
  if (!ctx) return false;
  auto& cache = FontDataCache();
  ScopedLock lock(cache.lock);
  // Already read once, so only this context's atlas still needs the bytes.
  if (const FontDataRecord* cached = cache.Find(fontId, kFontScale)) {
    AddToAtlas(ctx, fontId, *cached);
    return true;
  }
  std::unique_ptr<PlatformFontData> data = GetPlatformFontData(font);
  // Empty bytes, a negative face index or an invalid description mean the platform gave no usable
  // face.
  if (data->record.bytes.Size() == 0 || data->record.faceIndex < 0 || !data->description.IsValid()) return false;
  std::unique_ptr<FontDataRecord> record(new (std::nothrow) FontDataRecord(std::move(data->record)));
  if (!record || !AddToAtlas(ctx, fontId, *record)) return false;
  // From here the atlas reads these bytes: should the cache fail to keep them
  // they stay with the process rather than be freed under it.
  cache.Add(record.release(), fontId, kFontScale);
  return true;
}

}  // namespace ikit::igfx
