// The VST3 audio road: the host's process call with its sanitised transport,
// the host bypass taken to the engine, and the tail report.
#include "plugin/quillorn.h"

vst3::tresult VST3_CALL Quillorn::process(vst3::ProcessData& data)
{
    return ikit::GuardedCall<vst3::tresult>(vst3::kResultOk, [&] {
        AudioCallScope scope(*this);
        vst3::ProcessContext context = data.processContext ? *data.processContext : vst3::ProcessContext{};
        const bool tempoValid = (context.state & vst3::ProcessContext::kTempoValid) != 0;
        context.tempo = tempoValid ? AcceptTempo(context.tempo, mLastTempo) : mLastTempo;
        if ((context.state & vst3::ProcessContext::kTimeSigValid) != 0 &&
            IsUsableTimeSignature(context.timeSigNumerator, context.timeSigDenominator)) {
            mTimeSigNumerator = context.timeSigNumerator;
            mTimeSigDenominator = context.timeSigDenominator;
        }
        context.timeSigNumerator = mTimeSigNumerator;
        context.timeSigDenominator = mTimeSigDenominator;

        vst3::ProcessContext* hostContext = data.processContext;
        data.processContext = &context;
        TranslateProcessContext(data, data.processMode);
        data.processContext = hostContext;

        // Offsets are not followed: a value holds from the start of the block.
        ProcessParameterChanges(data);
        ProcessAudio(data);
        return vst3::kResultOk;
    });
}

void Quillorn::OnHostBypass(bool bypassed)
{
    // The engine's aligned dry path carries the host's bypass, so the
    // wrapper's own bypass flag stays off.
    mHostBypass.store(bypassed, std::memory_order_relaxed);
}

vst3::uint32 VST3_CALL Quillorn::getTailSamples()
{
    return static_cast<vst3::uint32>(TailSamples());
}
