// The VST3 audio road: the host's process call with its sanitised transport,
// the plug-in's own automation pass, and the tail report.
#include <algorithm>
#include <cmath>

#include "plugin/host_timing.h"
#include "plugin/quillorn.h"

vst3::tresult VST3_CALL Quillorn::process(vst3::ProcessData& data)
{
    return ikit::GuardedCall<vst3::tresult>(vst3::kResultOk, [&] {
        AudioCallScope scope(*this);
        vst3::ProcessContext context = data.processContext ? *data.processContext : vst3::ProcessContext{};
        const bool tempoValid = (context.state & vst3::ProcessContext::kTempoValid) != 0;
        context.tempo = AcceptHostTempo(tempoValid, context.tempo, mLastTempo);
        if ((context.state & vst3::ProcessContext::kTimeSigValid) != 0 &&
            IsAcceptedTimeSignature(context.timeSigNumerator, context.timeSigDenominator)) {
            mTimeSigNumerator = context.timeSigNumerator;
            mTimeSigDenominator = context.timeSigDenominator;
        }
        context.timeSigNumerator = mTimeSigNumerator;
        context.timeSigDenominator = mTimeSigDenominator;

        vst3::ProcessContext* hostContext = data.processContext;
        data.processContext = &context;
        TranslateProcessContext(data, data.processMode);
        data.processContext = hostContext;

        // Our own pass, not the wrapper's: the host's bypass goes to the engine's
        // aligned dry path, so the wrapper's bypass flag stays off.
        ApplyHostParamChanges(data);
        ProcessAudio(data);
        return vst3::kResultOk;
    });
}

void Quillorn::ApplyHostParamChanges(vst3::ProcessData& data)
{
    vst3::IParameterChanges* changes = data.inputParameterChanges;
    if (!changes)
        return;
    const int queues = changes->getParameterCount();
    for (int q = 0; q < queues; ++q) {
        vst3::IParamValueQueue* queue = changes->getParameterData(q);
        if (!queue)
            continue;
        const int points = queue->getPointCount();
        vst3::int32 offset = 0;
        vst3::ParamValue value = 0.0;
        // Offsets are not followed: a value holds from the start of the block.
        if (points < 1 || queue->getPoint(points - 1, offset, value) != vst3::kResultOk || !std::isfinite(value))
            continue;
        const vst3::ParamID id = queue->getParameterId();
        if (id == ikit::kBypassParamId) {
            mHostBypass.store(value > 0.5, std::memory_order_relaxed);
        } else if (id < static_cast<vst3::ParamID>(kNumParams)) {
            const int index = static_cast<int>(id);
            GetParam(index)->SetFromNormalized(std::clamp(value, 0.0, 1.0));
            OnParamChange(index, ikit::kSourceHost, offset);
        }
    }
}

vst3::uint32 VST3_CALL Quillorn::getTailSamples()
{
    return static_cast<vst3::uint32>(TailSamples());
}
