// The editor-size record kept in state chunks: 12 bytes little-endian,
// int32 width, int32 height, float32 draw scale. UI thread.
#pragma once

#include <cstdint>

#include "framework/state_chunk.h"

namespace ikit {

struct EditorSize {
    int32_t width = 0;
    int32_t height = 0;
    float drawScale = 0.0f;
};

constexpr int kEditorSizeRecordBytes = 12;

// Zeros mean "not known"; only a size with all three fields set is applied.
inline bool IsKnownEditorSize(const EditorSize& size)
{
    return size.width != 0 && size.height != 0 && size.drawScale != 0.0f;
}

// Appends the whole record or nothing; false when the chunk cannot grow.
bool AppendEditorSizeRecord(StateChunk& chunk, const EditorSize& size);
// Position after the record, or -1 (out untouched) when fewer than 12 bytes remain.
int ReadEditorSizeRecord(const StateChunk& chunk, int pos, EditorSize& out);

}  // namespace ikit
