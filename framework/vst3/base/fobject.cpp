/*
 * Gives an object one atomic reference count starting at one, plus a class-name test that derived
 * classes chain to for their bases. Here the test matches only "FObject".
 */
#include "fobject.h"

#include <cstring>

#include "ref.h"

namespace vst3 {

tresult VST3_CALL FObject::queryInterface(const TUID iid, void** obj) {
  if (obj == nullptr) return kInvalidArgument;
  *obj = nullptr;
  return offerInterface<FUnknown>(iid, this, obj) ? kResultOk : kNoInterface;
}

uint32 VST3_CALL FObject::addRef() { return ++references_; }

uint32 VST3_CALL FObject::release() {
  const uint32 left = --references_;
  if (left == 0) delete this;
  return left;
}

bool FObject::isTypeOf(const char* name, bool) const { return sameName(name, "FObject"); }

// A null a gives false, so a type test with no name matches nothing.
bool FObject::sameName(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

}  // namespace vst3
