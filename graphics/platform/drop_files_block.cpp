/*
 * Builds a shell DROPFILES block in movable global memory, laid out as the header, then the path
 * in UTF-16, then extraBytes of zeros.
 */
#include "graphics/platform/drop_files_block.h"

#include <shlobj.h>

#include <cstring>

#include "framework/utf8.h"

namespace ikit::igfx {

static_assert(sizeof(DROPFILES) == kDropFilesHeaderBytes);

HGLOBAL MakeDropFilesBlock(const char* path, bool nonClientPoint, int extraBytes)
{
    const TypedBuffer<wchar_t> wide = Utf8ToWide(path);
    const SIZE_T pathBytes = static_cast<SIZE_T>(wide.Count()) * sizeof(wchar_t);
    // GMEM_ZEROINIT leaves the drop point and the trailing extraBytes zero, so only the header
    // fields and the path are written.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDropFilesHeaderBytes + pathBytes + extraBytes);
    if (!block)
        return nullptr;
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    DROPFILES header = {};
    // pFiles is the path's offset from the block's start, right after the 20-byte header.
    header.pFiles = kDropFilesHeaderBytes;
    header.fNC = nonClientPoint ? TRUE : FALSE;
    header.fWide = TRUE;
    std::memcpy(bytes, &header, sizeof(header));
    if (pathBytes > 0)
        std::memcpy(bytes + kDropFilesHeaderBytes, wide.Get(), pathBytes);
    GlobalUnlock(block);
    return block;
}

}  // namespace ikit::igfx
