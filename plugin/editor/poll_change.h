// The comparison every polling control makes on a redraw tick. UI thread only.
#pragma once

// Takes the new value and answers whether it differs from the one kept.
template <class T>
bool TakeIfChanged(T& kept, const T& now)
{
    if (kept == now)
        return false;
    kept = now;
    return true;
}
