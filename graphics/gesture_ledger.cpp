/*
 * Keeps two maps in step: byTouch_ lists each touch id's parameters in the order they were opened,
 * and openCount_ counts how many touch ids hold each parameter. Open adds to both, and Close
 * removes a touch id's list and decrements the count of each parameter in it. Forget clears both
 * maps without running any callback.
 */
#include "graphics/gesture_ledger.h"

#include <algorithm>

namespace ikit::igfx {

bool GestureLedger::Open(uint64_t touchId, int paramIndex)
{
    std::vector<int>& held = byTouch_[touchId];
    if (std::find(held.begin(), held.end(), paramIndex) != held.end())
        return false;
    held.push_back(paramIndex);
    return ++openCount_[paramIndex] == 1;
}

void GestureLedger::Close(uint64_t touchId, const std::function<void(int)>& endGesture)
{
    const auto entry = byTouch_.find(touchId);
    if (entry == byTouch_.end())
        return;
    // The list is moved out and its entry erased before any endGesture runs, so the callback never
    // sees this touch id still held.
    const std::vector<int> held = std::move(entry->second);
    byTouch_.erase(entry);
    for (int paramIndex : held) {
        const auto count = openCount_.find(paramIndex);
        // Every parameter in a held list was counted by Open, so find cannot miss here.
        if (--count->second > 0)
            continue;
        openCount_.erase(count);
        endGesture(paramIndex);
    }
}

void GestureLedger::CloseAll(const std::function<void(int)>& endGesture)
{
    while (!byTouch_.empty())
        Close(byTouch_.begin()->first, endGesture);
}

void GestureLedger::Forget()
{
    byTouch_.clear();
    openCount_.clear();
}

bool GestureLedger::IsOpen(int paramIndex) const
{
    return openCount_.contains(paramIndex);
}

bool GestureLedger::Holds(uint64_t touchId) const
{
    return byTouch_.contains(touchId);
}

}  // namespace ikit::igfx
