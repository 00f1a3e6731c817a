#pragma once
// A process-wide cache of loaded resources, keyed by name and scale. The
// caller holds the cache's lock around every operation (any thread; the lock
// is re-entrant for the thread that holds it).

#include <cstdint>
#include <cstring>
#include <new>

#include "framework/heap_buffer.h"
#include "framework/heap_string.h"
#include "framework/mutex.h"

namespace ikit::igfx {

// 64-bit FNV-1a over the bytes of the text, without its terminating NUL.
uint64_t HashResourceKey(const char* text);

// The hash of the name followed by the scale as "-%.1fx" (logo.svg at 1.5: "logo.svg-1.5x").
uint64_t ResourceKeyFor(const char* name, double scale);

template <class T>
class SharedResourceCache {
public:
  struct Item {
    Item() = default;
    ~Item() { delete object; }
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    uint64_t key = 0;
    HeapString name;
    double scale = 0.0;
    T* object = nullptr;
  };

  // Takes ownership of the object and returns true; false when no item could be
  // stored, and the caller keeps the object.
  bool Add(T* object, const char* name, double scale)
  {
    auto* item = new (std::nothrow) Item;
    if (!item) return false;
    if (!items.Add(item)) {
      delete item;
      return false;
    }
    item->key = ResourceKeyFor(name, scale);
    item->object = object;
    item->scale = scale;
    item->name.Set(name);
    return true;
  }

  // The object of the first item stored under exactly this name and scale, or null.
  T* Find(const char* name, double scale) const
  {
    const uint64_t key = ResourceKeyFor(name, scale);
    const char* wanted = name ? name : "";
    for (int i = 0; i < items.Count(); ++i) {
      const Item* item = items.Get(i);
      if (item->key == key && item->scale == scale && std::strcmp(item->name.Get(), wanted) == 0) return item->object;
    }
    return nullptr;
  }

  // Destroys the first item that owns the object; false when no item does.
  bool Remove(const T* object)
  {
    for (int i = 0; i < items.Count(); ++i) {
      if (items.Get(i)->object == object) {
        items.Delete(i);
        return true;
      }
    }
    return false;
  }

  // Destroys every item, the last first.
  void Clear() { items.Empty(); }

  int instanceCount = 0;  // live graphics objects using the cache; only touched under the lock
  Mutex lock;
  PointerList<Item> items{4096};
};

}  // namespace ikit::igfx
