// The default component state: whatever SerializeState writes, then an int32
// bypass word (0 or 1), little-endian.
#include "framework/chunk_io.h"
#include "framework/known_host.h"
#include "ikit_vst3.h"
#include "ikit_vst3_state_stream.h"

namespace ikit {

vst3::tresult VST3_CALL IKitVST3::getState(vst3::IBStream* state)
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] { return WriteDefaultState(state); });
}

vst3::tresult VST3_CALL IKitVST3::setState(vst3::IBStream* state)
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] { return ReadDefaultState(state); });
}

vst3::tresult IKitVST3::WriteDefaultState(vst3::IBStream* stream)
{
    if (!stream)
        return vst3::kResultFalse;
    StateChunk chunk;
    if (!SerializeState(chunk))
        return vst3::kResultFalse;
    if (PutInt32LE(chunk, IsBypassed() ? 1 : 0) < 0)
        return vst3::kResultFalse;
    return WriteWholeStream(*stream, chunk.Data(), chunk.Size()) ? vst3::kResultOk : vst3::kResultFalse;
}

vst3::tresult IKitVST3::ReadDefaultState(vst3::IBStream* stream)
{
    if (!stream)
        return vst3::kResultFalse;
    StateChunk chunk;
    if (!ReadWholeStream(*stream, chunk, HostId() == kHostWavelab))
        return vst3::kResultFalse;
    // The bypass word's place is known only once the plug-in has read its
    // part, and a plug-in's reader may give up half way, so keep the current
    // state to put back when either goes wrong.
    StateChunk previous;
    if (!SerializeState(previous))
        return vst3::kResultFalse;
    const int pos = UnserializeState(chunk, 0);
    int32_t bypass = -1;  // stays when the word is missing
    if (pos >= 0)
        GetInt32LE(chunk, pos, bypass);
    if (bypass != 0 && bypass != 1) {
        UnserializeState(previous, 0);
        return vst3::kResultFalse;
    }
    // The state holds the switch as the host left it; a later automation
    // point moves it again.
    SetBypassed(bypass == 1);
    SyncParameterObjects(bypass == 1);
    OnStateRestored();
    return vst3::kResultOk;
}

}  // namespace ikit
