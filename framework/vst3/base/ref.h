// Owning holder of one reference to a VST3 object. Thread: that of its owner.
#pragma once

#include <utility>

#include "../abi/funknown.h"

namespace vst3 {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const Ref& other) : object_(other.object_) { if (object_) object_->addRef(); }
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~Ref() { reset(); }
  Ref& operator=(Ref other) noexcept { std::swap(object_, other.object_); return *this; }

  // Takes over a reference the caller already holds (from a create call).
  static Ref adopt(T* object) { Ref r; r.object_ = object; return r; }
  // Adds a reference of its own.
  static Ref share(T* object) { if (object) object->addRef(); return adopt(object); }

  void reset() { if (T* o = std::exchange(object_, nullptr)) o->release(); }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

// The interface I of an object, with a reference; empty when it has none.
template <class I, class T>
Ref<I> queryRef(T* object) {
  void* obj = nullptr;
  if (object == nullptr || object->queryInterface(I::iid, &obj) != kResultOk) return {};
  return Ref<I>::adopt(static_cast<I*>(obj));
}

// Answers a queryInterface for interface I with iface (adding a reference).
template <class I>
bool offerInterface(const char* iid, I* iface, void** obj) {
  if (!sameUid(iid, I::iid)) return false;
  iface->addRef();
  *obj = iface;
  return true;
}

}  // namespace vst3
