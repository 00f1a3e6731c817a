// Host-side stream double over a byte vector, with knobs that make it behave
// like awkward hosts: few bytes per read, reads that fail from a position on,
// and a capacity that cuts writes short. Thread: one test thread.
#pragma once

#include <vector>

#include "../abi/stream.h"
#include "../base/com_object.h"

namespace vst3::testing {

class MemoryStream : public ComObject<IBStream> {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8> bytes) : bytes_(std::move(bytes)) {}

  tresult VST3_CALL read(void* buffer, int32 numBytes, int32* numBytesRead = nullptr) override;
  tresult VST3_CALL write(void* buffer, int32 numBytes, int32* numBytesWritten = nullptr) override;
  tresult VST3_CALL seek(int64 pos, int32 mode, int64* result = nullptr) override;
  tresult VST3_CALL tell(int64* pos) override;

  // At most this many bytes per read call.
  void limitReadsTo(int32 bytesPerRead) { readLimit_ = bytesPerRead; }
  // A read that asks for the byte at this position or later delivers the
  // bytes before it and answers kResultFalse.
  void failReadsFrom(int64 position) { failPosition_ = position; }
  // The stream holds at most this many bytes; a write past it is cut short
  // (kResultOk with fewer bytes) or, when nothing fits, answers kResultFalse.
  void limitCapacityTo(int64 bytes) { capacity_ = bytes; }

  const std::vector<uint8>& bytes() const { return bytes_; }
  int64 position() const { return position_; }
  void rewind() { position_ = 0; }

 private:
  std::vector<uint8> bytes_;
  int64 position_ = 0;
  int32 readLimit_ = 0x7FFFFFFF;
  int64 failPosition_ = -1;
  int64 capacity_ = -1;
};

// A stream that hands out one byte per read, as some hosts do.
class OneBytePerReadStream : public MemoryStream {
 public:
  explicit OneBytePerReadStream(std::vector<uint8> bytes = {}) : MemoryStream(std::move(bytes)) { limitReadsTo(1); }
};

}  // namespace vst3::testing
