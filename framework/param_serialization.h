// The default state: one little-endian IEEE double per parameter, in index
// order, with no header (8 x N bytes). UI thread; values are stored atomically.
#pragma once

#include "framework/heap_buffer.h"
#include "framework/iparam.h"
#include "framework/state_chunk.h"

namespace ikit {

// Appends every parameter's value; false (nothing appended) when the chunk cannot grow.
bool WriteParamValues(const PointerList<IParam>& params, StateChunk& chunk);

// Reads every parameter's value from pos and returns the position after them.
// A block that is short or holds a non-finite value is refused whole: -1, and
// no parameter changes. Values are clamped and snapped to their parameter.
int ReadParamValues(const PointerList<IParam>& params, const StateChunk& chunk, int pos);

}  // namespace ikit
