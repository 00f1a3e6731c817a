// Reference-counted object with a class identity (name and type test), the
// base of the layer's parameters, units, views and of editor controls.
// Created with one reference; the count is atomic, so any thread may hold one.
#pragma once

#include <atomic>

#include "../abi/funknown.h"

namespace vst3 {

class FObject : public FUnknown {
 public:
  FObject() = default;
  FObject(const FObject&) = delete;
  FObject& operator=(const FObject&) = delete;
  virtual ~FObject() = default;

  tresult VST3_CALL queryInterface(const TUID iid, void** obj) override;
  uint32 VST3_CALL addRef() override;
  uint32 VST3_CALL release() override;

  virtual const char* className() const { return "FObject"; }
  // True for the object's own class name and, when includeBases, its bases'.
  virtual bool isTypeOf(const char* name, bool includeBases = true) const;

  uint32 referenceCount() const { return references_; }

 protected:
  static bool sameName(const char* a, const char* b);

 private:
  std::atomic<uint32> references_{1};
};

}  // namespace vst3
