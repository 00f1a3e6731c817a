#pragma once
// Growable heap block and the typed views over it (arrays of plain items,
// lists of object pointers). Not locked: one thread at a time, or under the
// owner's lock. Allocation failure never throws: a buffer that cannot grow
// keeps its old size, so callers check Size() after Resize().

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ikit {

class HeapBuffer {
public:
  explicit HeapBuffer(int granularity = 128) : mGranularity(granularity > 0 ? granularity : 128) {}
  ~HeapBuffer() { Free(); }
  HeapBuffer(const HeapBuffer&) = delete;
  HeapBuffer& operator=(const HeapBuffer&) = delete;
  HeapBuffer(HeapBuffer&& other) noexcept;
  HeapBuffer& operator=(HeapBuffer&& other) noexcept;

  // Returns the data, or null when the new size is 0 or nothing is allocated.
  void* Resize(int bytes, bool resizeDown = true);
  void CopyFrom(const HeapBuffer& other);
  void Free();

  void* Data() const { return mData; }
  int Size() const { return mSize; }
  int Allocated() const { return mAllocated; }
  int Granularity() const { return mGranularity; }

private:
  void* mData = nullptr;
  int32_t mAllocated = 0;
  int32_t mSize = 0;
  int32_t mGranularity;
};

// An array of plain items in a HeapBuffer; Count() = bytes / sizeof(T).
template <class T>
class TypedBuffer {
  static_assert(std::is_trivially_copyable_v<T>, "items are moved as bytes");

public:
  explicit TypedBuffer(int granularity = 128) : mBuffer(granularity) {}

  T* Get() const { return Count() > 0 ? static_cast<T*>(mBuffer.Data()) : nullptr; }
  int Count() const { return mBuffer.Size() / static_cast<int>(sizeof(T)); }

  // Returns the items, or null when the count is 0 or growth failed (Count() tells).
  T* Resize(int count, bool resizeDown = true)
  {
    if (count < 0) count = 0;
    if (count > INT32_MAX / static_cast<int>(sizeof(T))) return nullptr;
    mBuffer.Resize(count * static_cast<int>(sizeof(T)), resizeDown);
    return Count() == count ? Get() : nullptr;
  }

  // Appends one item; returns its slot, or null when the buffer could not grow.
  T* Add(const T& item)
  {
    // The item may be one of our own, which growth can move or free.
    const T copy = item;
    const int count = Count();
    if (!Resize(count + 1, false)) return nullptr;
    T* slot = Get() + count;
    std::memcpy(static_cast<void*>(slot), &copy, sizeof(T));
    return slot;
  }

  HeapBuffer& Buffer() { return mBuffer; }
  const HeapBuffer& Buffer() const { return mBuffer; }

private:
  HeapBuffer mBuffer;
};

// A list of object pointers. An owning list deletes its objects when they are
// removed and when it is emptied or destroyed; a non-owning list only forgets them.
template <class T>
class PointerList {
public:
  explicit PointerList(int granularity = 4096, bool ownsItems = true)
    : mBuffer(granularity), mOwnsItems(ownsItems) {}
  ~PointerList() { Empty(); }
  PointerList(const PointerList&) = delete;
  PointerList& operator=(const PointerList&) = delete;

  int Count() const { return mBuffer.Size() / static_cast<int>(sizeof(T*)); }
  T* Get(int index) const { return index >= 0 && index < Count() ? Items()[index] : nullptr; }

  // Returns the item, or null when the list could not grow (the caller then keeps it).
  T* Add(T* item)
  {
    const int count = Count();
    mBuffer.Resize((count + 1) * static_cast<int>(sizeof(T*)), false);
    if (Count() != count + 1) return nullptr;
    Items()[count] = item;
    return item;
  }

  int Find(const T* item) const
  {
    for (int i = 0; i < Count(); ++i)
      if (Items()[i] == item) return i;
    return -1;
  }

  // Removes entry i (deleting it when owned); later entries move down, the allocation stays.
  void Delete(int index)
  {
    const int count = Count();
    if (index < 0 || index >= count) return;
    T* item = Items()[index];
    std::memmove(Items() + index, Items() + index + 1, (count - index - 1) * sizeof(T*));
    mBuffer.Resize((count - 1) * static_cast<int>(sizeof(T*)), false);
    if (mOwnsItems) delete item;
  }

  // Destroys owned items from the last to the first, then frees the block.
  void Empty()
  {
    if (mOwnsItems) {
      for (int count = Count(); count > 0; count = Count()) {
        T* item = Items()[count - 1];
        mBuffer.Resize((count - 1) * static_cast<int>(sizeof(T*)), false);
        delete item;
      }
    }
    mBuffer.Resize(0, false);
    mBuffer.Free();
  }

private:
  T** Items() const { return static_cast<T**>(mBuffer.Data()); }

  HeapBuffer mBuffer;
  bool mOwnsItems;
};

}  // namespace ikit
