// Parameter ids the wrapper publishes beside the plug-in's own 0..N-1, and
// the guard that keeps C++ exceptions from crossing into the host.
// Plain constants and a helper; any thread.
#pragma once

#include <cstdint>

namespace ikit {

constexpr uint32_t kBypassParamId = 0x10000;
// Reserved for preset selection; no parameter object is published for it.
constexpr uint32_t kPresetParamId = 0x10001;
// MIDI controller c of channel ch: kMidiCCParamBase + c + kMidiCCsPerChannel * ch.
constexpr uint32_t kMidiCCParamBase = 0x10002;
constexpr int kMidiCCsPerChannel = 130;  // 128 controllers, aftertouch, pitch bend
constexpr int kMidiCCAftertouch = 128;
constexpr int kMidiCCPitchBend = 129;

// Runs body and answers its result, or fallback when it throws: no exception
// may unwind through an interface method into a host.
template <typename Result, typename Body>
Result GuardedCall(Result fallback, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

}  // namespace ikit
