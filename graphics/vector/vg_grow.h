// Growth of the renderer's arrays: geometric, never shrinking, so that a warmed-up
// context draws without allocating. Painting thread only.
#pragma once

#include <cstdlib>

namespace ikit::igfx {

// Makes room for `needed` items: the capacity becomes needed + capacity/2. On
// failure the array keeps its items and its capacity and the result is false.
template <typename T>
bool VgGrow(T*& items, int& capacity, int needed)
{
    if (needed <= capacity)
        return true;
    const int grown = needed + capacity / 2;
    auto* moved = static_cast<T*>(std::realloc(items, sizeof(T) * grown));
    if (moved == nullptr)
        return false;
    items = moved;
    capacity = grown;
    return true;
}

} // namespace ikit::igfx
