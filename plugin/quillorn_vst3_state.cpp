// The host's component state: exactly the 344-byte stream, all or nothing.
#include "plugin/ibstream_byte_stream.h"
#include "plugin/quillorn.h"

vst3::tresult VST3_CALL Quillorn::getState(vst3::IBStream* state)
{
    return ikit::GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        if (!state)
            return vst3::kResultFalse;
        IBStreamByteStream stream(*state);
        const StateStreamBytes bytes = mSlots.CaptureStream(*this, HostBypass());
        return WriteStateStream(stream, bytes) ? vst3::kResultOk : vst3::kResultFalse;
    });
}

vst3::tresult VST3_CALL Quillorn::setState(vst3::IBStream* state)
{
    return ikit::GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        if (!state)
            return vst3::kResultFalse;
        IBStreamByteStream stream(*state);
        const std::optional<StateStreamBytes> bytes = ReadStateStream(stream);
        if (!bytes)
            return vst3::kResultFalse;
        const std::optional<bool> hostBypass = mSlots.RestoreStream(*bytes, *this);
        if (!hostBypass)
            return vst3::kResultFalse;
        // A restored state is the host's own: no edits go back to it.
        mHostBypass.store(*hostBypass, std::memory_order_relaxed);
        SyncParameterObjects(*hostBypass);
        OnStateRestored();
        return vst3::kResultOk;
    });
}
