/*
 * Packs the three fields into a local 12-byte array at offsets 0, 4 and 8 with the little-endian
 * helpers, then moves it in one PutBytes or GetBytes call. A record is therefore written or read
 * whole or not at all.
 */
#include "framework/editor_size.h"

#include "framework/chunk_io.h"

namespace ikit {

bool AppendEditorSizeRecord(StateChunk& chunk, const EditorSize& size)
{
    uint8_t bytes[kEditorSizeRecordBytes];
    StoreInt32LE(bytes, size.width);
    StoreInt32LE(bytes + 4, size.height);
    StoreFloatLE(bytes + 8, size.drawScale);
    return chunk.PutBytes(bytes, kEditorSizeRecordBytes) >= 0;
}

int ReadEditorSizeRecord(const StateChunk& chunk, int pos, EditorSize& out)
{
    uint8_t bytes[kEditorSizeRecordBytes];
    const int next = chunk.GetBytes(bytes, kEditorSizeRecordBytes, pos);
    if (next < 0)
        return -1;
    out.width = LoadInt32LE(bytes);
    out.height = LoadInt32LE(bytes + 4);
    out.drawScale = LoadFloatLE(bytes + 8);
    return next;
}

}  // namespace ikit
