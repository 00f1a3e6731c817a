/*
 * Appends to and reads from the heap buffer, checking arguments and bounds first. -1 means the
 * call was refused, and a read returns the next position so reads can be chained.
 */
#include "framework/state_chunk.h"

#include <cstring>

namespace ikit {

int StateChunk::PutBytes(const void* bytes, int count)
{
  const int oldSize = Size();
  // Comparing against INT32_MAX - oldSize catches an overflowing new size without ever computing
  // it.
  if (count < 0 || (count > 0 && !bytes) || count > INT32_MAX - oldSize) return -1;
  if (count == 0) return oldSize;
  mBuffer.Resize(oldSize + count, false);
  if (Size() != oldSize + count) return -1;
  std::memcpy(Data() + oldSize, bytes, static_cast<size_t>(count));
  return Size();
}

int StateChunk::GetBytes(void* bytes, int count, int pos) const
{
  if (pos < 0 || count < 0 || pos > Size() || count > Size() - pos || (count > 0 && !bytes)) return -1;
  if (count > 0) std::memcpy(bytes, Data() + pos, static_cast<size_t>(count));
  return pos + count;
}

}  // namespace ikit
