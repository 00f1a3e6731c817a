/*
 * A growable malloc/realloc byte block that keeps its logical size (mSize) apart from its
 * allocation (mAllocated) and over-allocates, so repeated growth seldom reallocates. Resize is the
 * only place that allocates; CopyFrom and the moves build on it or on Free. When an allocation
 * fails, the buffer keeps its old block and size.
 */
#include "framework/heap_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ikit {

namespace {

// Large blocks grow by whole pages and stop 96 bytes short of a page boundary,
// leaving room for the allocator's own header.
constexpr int64_t kPage = 4096;
constexpr int64_t kPageSlack = 96;
constexpr int64_t kMaxPageStep = 4194304;

// Below page granularity, the block grows by half again, at least by the granularity: 1000 bytes
// at granularity 64 give 1500. Otherwise a whole-page step between 4 KiB and 4 MiB is added and
// the result rounded down to a page minus 96: 10000 bytes at 4096 give step 4096 and
// 14192/4096*4096-96 = 12192.
int64_t AllocationFor(int64_t bytes, int64_t granularity)
{
  if (bytes == 0) return 0;
  if (granularity < kPage) return bytes + std::max(bytes / 2, granularity);
  const int64_t step = std::clamp(std::max(bytes / 2, granularity) / kPage * kPage, kPage, kMaxPageStep);
  return (bytes + kPageSlack + step) / kPage * kPage - kPageSlack;
}

}  // namespace

// The source is left empty but usable, and keeps its granularity.
HeapBuffer::HeapBuffer(HeapBuffer&& other) noexcept
  : mData(std::exchange(other.mData, nullptr)),
    mAllocated(std::exchange(other.mAllocated, 0)),
    mSize(std::exchange(other.mSize, 0)),
    mGranularity(other.mGranularity)
{
}

HeapBuffer& HeapBuffer::operator=(HeapBuffer&& other) noexcept
{
  if (this != &other) {
    Free();
    mData = std::exchange(other.mData, nullptr);
    mAllocated = std::exchange(other.mAllocated, 0);
    mSize = std::exchange(other.mSize, 0);
    mGranularity = other.mGranularity;
  }
  return *this;
}

void* HeapBuffer::Resize(int bytes, bool resizeDown)
{
  // A negative size counts as 0.
  const int64_t n = std::max(bytes, 0);
  if (n == mSize) return mSize > 0 ? mData : nullptr;

  int64_t threshold = 0;
  // Only resizeDown can shrink, and only below the threshold: allocation 1500 at granularity 64
  // gives min(750, 1244) = 750. Without resizeDown the threshold stays 0.
  if (resizeDown && n < mSize)
    threshold = std::max<int64_t>(1, std::min<int64_t>(mAllocated / 2, mAllocated - 4 * int64_t{mGranularity}));

  if (n > mAllocated || n < threshold) {
    const int64_t allocation = AllocationFor(n, mGranularity);
    // A size beyond int32 range is refused and the old block is kept.
    if (allocation > INT32_MAX) return mSize > 0 ? mData : nullptr;
    if (allocation != mAllocated) {
      if (allocation == 0) {
        Free();
        return nullptr;
      }
      void* block = std::realloc(mData, static_cast<size_t>(allocation));
      // When realloc fails, a fresh block plus a copy of the kept bytes is tried; if that also
      // fails, the old block stays intact.
      if (!block) {
        block = std::malloc(static_cast<size_t>(allocation));
        if (!block) return mSize > 0 ? mData : nullptr;
        if (mData) std::memcpy(block, mData, static_cast<size_t>(std::min<int64_t>(mSize, n)));
        std::free(mData);
      }
      mData = block;
      mAllocated = static_cast<int32_t>(allocation);
    }
  }
  mSize = static_cast<int32_t>(n);
  return mSize > 0 ? mData : nullptr;
}

void HeapBuffer::CopyFrom(const HeapBuffer& other)
{
  if (this == &other) return;
  Resize(other.mSize, true);
  // If Resize could not reach the other size, this buffer is emptied and freed rather than left
  // half copied.
  if (mSize == other.mSize) {
    if (mSize > 0) std::memcpy(mData, other.mData, static_cast<size_t>(mSize));
  } else {
    Resize(0, true);
  }
}

void HeapBuffer::Free()
{
  std::free(mData);
  mData = nullptr;
  mAllocated = 0;
  mSize = 0;
}

}  // namespace ikit
