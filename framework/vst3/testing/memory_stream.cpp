#include "memory_stream.h"

#include <algorithm>
#include <cstring>

namespace vst3::testing {

tresult VST3_CALL MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
  // Zeroed first, so every early return reports no bytes.
  if (numBytesRead != nullptr) *numBytesRead = 0;
  if (numBytes < 0 || (numBytes > 0 && buffer == nullptr)) return kInvalidArgument;
  const int64 size = static_cast<int64>(bytes_.size());
  const int64 wanted = std::min(numBytes, readLimit_);
  // Bytes from the failure position on cannot be read.
  const bool failed = failPosition_ >= 0 && wanted > 0 && position_ + wanted > failPosition_;
  const int64 end = failed ? std::min(size, failPosition_) : size;
  // A position at or past the end clamps take to 0, so the read succeeds with nothing read.
  const int64 take = std::clamp<int64>(end - position_, 0, wanted);
  if (take > 0) std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(take));
  position_ += take;
  if (numBytesRead != nullptr) *numBytesRead = static_cast<int32>(take);
  return failed ? kResultFalse : kResultOk;
}

tresult VST3_CALL MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
  if (numBytesWritten != nullptr) *numBytesWritten = 0;
  if (numBytes < 0 || (numBytes > 0 && buffer == nullptr)) return kInvalidArgument;
  int64 take = numBytes;
  // Example: capacity 8, position 6, writing 4: take 2, kResultOk with 2 bytes written.
  if (capacity_ >= 0) take = std::clamp<int64>(capacity_ - position_, 0, numBytes);
  if (take == 0 && numBytes > 0) return kResultFalse;
  // A write beyond the end, such as one after seeking past it, grows the vector and leaves zero
  // bytes in the gap.
  if (position_ + take > static_cast<int64>(bytes_.size())) bytes_.resize(static_cast<size_t>(position_ + take));
  if (take > 0) std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(take));
  position_ += take;
  if (numBytesWritten != nullptr) *numBytesWritten = static_cast<int32>(take);
  return kResultOk;
}

tresult VST3_CALL MemoryStream::seek(int64 pos, int32 mode, int64* result) {
  int64 base = 0;
  if (mode == kIBSeekCur) base = position_;
  else if (mode == kIBSeekEnd) base = static_cast<int64>(bytes_.size());
  else if (mode != kIBSeekSet) return kInvalidArgument;
  // A target before the start answers kResultFalse and leaves the position unchanged; positions
  // past the end are allowed.
  if (base + pos < 0) return kResultFalse;
  position_ = base + pos;
  if (result != nullptr) *result = position_;
  return kResultOk;
}

tresult VST3_CALL MemoryStream::tell(int64* pos) {
  if (pos == nullptr) return kInvalidArgument;
  *pos = position_;
  return kResultOk;
}

}  // namespace vst3::testing
