// Byte stream the host gives for state reads and writes. Declarations only.
#pragma once

#include "funknown.h"

namespace vst3 {

enum IBSeekMode : int32 { kIBSeekSet = 0, kIBSeekCur = 1, kIBSeekEnd = 2 };

class IBStream : public FUnknown {
 public:
  virtual tresult VST3_CALL read(void* buffer, int32 numBytes, int32* numBytesRead = nullptr) = 0;
  virtual tresult VST3_CALL write(void* buffer, int32 numBytes, int32* numBytesWritten = nullptr) = 0;
  virtual tresult VST3_CALL seek(int64 pos, int32 mode, int64* result = nullptr) = 0;
  virtual tresult VST3_CALL tell(int64* pos) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
};

}  // namespace vst3
