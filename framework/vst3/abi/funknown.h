// The root interface every VST3 object answers. Declarations only.
#pragma once

#include "types.h"

namespace vst3 {

// Interfaces here never get a virtual destructor or overloaded methods: both
// would move vtable slots away from what hosts call.
class FUnknown {
 public:
  virtual tresult VST3_CALL queryInterface(const TUID iid, void** obj) = 0;
  virtual uint32 VST3_CALL addRef() = 0;
  virtual uint32 VST3_CALL release() = 0;

  // Same bytes as COM's IUnknown.
  static constexpr Fuid iid = Fuid::fromWords(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

// Lifecycle of a plug-in object: the host hands its context to initialize.
class IPluginBase : public FUnknown {
 public:
  virtual tresult VST3_CALL initialize(FUnknown* context) = 0;
  virtual tresult VST3_CALL terminate() = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

}  // namespace vst3
