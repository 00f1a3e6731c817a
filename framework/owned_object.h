#pragma once

namespace ikit {

// Destroys an owned polymorphic object through its virtual destructor and clears the slot.
template <class T>
void DeleteOwnedObject(T*& slot)
{
  delete slot;
  slot = nullptr;
}

}  // namespace ikit
