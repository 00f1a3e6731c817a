// Which host edit gestures are open: for each touch id the parameters it began,
// for each parameter how many touch ids hold it. The host sees a begin when a
// parameter's count goes 0 -> 1 and an end when it goes 1 -> 0, so every begin
// gets exactly one end whatever happens to the controls in between.
// UI thread only, owned by the graphics object.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ikit::igfx {

class GestureLedger {
public:
    // Records that touchId edits the parameter. True when the host must now
    // see a begin: no touch id held it before. A touch id that already holds
    // it records nothing.
    bool Open(uint64_t touchId, int paramIndex);
    // Forgets every parameter touchId holds; endGesture runs, in the order they
    // were opened, for each one no other touch id still holds.
    void Close(uint64_t touchId, const std::function<void(int paramIndex)>& endGesture);
    // Close for every touch id.
    void CloseAll(const std::function<void(int paramIndex)>& endGesture);
    // Forgets everything without ending anything (the host is gone).
    void Forget();

    bool IsOpen(int paramIndex) const;
    bool Holds(uint64_t touchId) const;

private:
    std::unordered_map<uint64_t, std::vector<int>> byTouch_;
    std::unordered_map<int, int> openCount_;
};

}  // namespace ikit::igfx
