#pragma once
// Byte store of saved state: writers append, readers read at a byte position and
// get the position after what they read, or -1 when the chunk is too short.
// Not locked: used by one thread at a time (the host's UI thread).

#include "framework/heap_buffer.h"

namespace ikit {

class StateChunk {
public:
  // Page-sized steps: states are written once and then read whole.
  static constexpr int kGranularity = 4096;

  StateChunk() : mBuffer(kGranularity) {}

  const uint8_t* Data() const { return static_cast<const uint8_t*>(mBuffer.Data()); }
  uint8_t* Data() { return static_cast<uint8_t*>(mBuffer.Data()); }
  int Size() const { return mBuffer.Size(); }
  // Returns false (size unchanged) when the chunk cannot grow.
  bool Resize(int bytes) { mBuffer.Resize(bytes, true); return mBuffer.Size() == (bytes > 0 ? bytes : 0); }
  void Clear() { mBuffer.Resize(0, true); }

  // Appends bytes; returns the new size, or -1 (nothing changed) when the chunk cannot grow.
  int PutBytes(const void* bytes, int count);
  // Copies count bytes from pos; returns pos + count, or -1 when they are not all there.
  int GetBytes(void* bytes, int count, int pos) const;

  HeapBuffer& Buffer() { return mBuffer; }
  const HeapBuffer& Buffer() const { return mBuffer; }

private:
  HeapBuffer mBuffer;
};

}  // namespace ikit
