// The audio road: the host's process call with its sanitised transport and
// automation, and the block glue that feeds the engine in bounded chunks.
#include <algorithm>
#include <cmath>
#include <cstring>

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

void Quillorn::ProcessBlock(float** inputs, float** outputs, int frames)
{
    if (frames < 1)
        return;
    const int nIn = inputs ? ConnectedChannelCount(ikit::kInput) : 0;
    const int nOut = outputs ? ConnectedChannelCount(ikit::kOutput) : 0;
    if (!mActive.load(std::memory_order_relaxed)) {
        for (int c = 0; c < nOut; ++c)
            if (outputs[c])
                std::fill(outputs[c], outputs[c] + frames, 0.0f);
        return;
    }

    float values[kNumParams];
    CurrentValues(values);
    SetEngineParams(mEngine.get(), values);
    const ikit::TimeInfo& time = GetTimeInfo();
    mLastTempo = AcceptHostTempo(true, time.tempo, mLastTempo);
    SetTempo(mEngine.get(), mLastTempo);
    SetTimeSignature(mEngine.get(), time.numerator, time.denominator);
    UpdateTailSamples();

    for (int offset = 0; offset < frames; offset += kInternalBlockSize)
        ProcessChunk(inputs, outputs, offset, std::min(kInternalBlockSize, frames - offset), nIn, nOut);
}

void Quillorn::ProcessChunk(float** inputs, float** outputs, int offset, int frames, int nIn, int nOut)
{
    const size_t bytes = static_cast<size_t>(frames) * sizeof(float);
    const float* left = nIn >= 1 ? inputs[0] : nullptr;
    const float* right = nIn >= 2 ? inputs[1] : left;  // a mono input feeds both channels
    for (int ch = 0; ch < 2; ++ch) {
        const float* source = ch == 0 ? left : right;
        if (source)
            std::memcpy(mInScratch[ch], source + offset, bytes);
        else
            std::memset(mInScratch[ch], 0, bytes);
    }

    const float* const engineInputs[2] = {mInScratch[0], mInScratch[1]};
    float* const engineOutputs[2] = {mOutScratch[0], mOutScratch[1]};
    ProcessEngine(mEngine.get(), engineInputs, engineOutputs, frames, mHostBypass.load(std::memory_order_relaxed));

    if (nOut == 1) {
        if (float* out = outputs[0])
            for (int i = 0; i < frames; ++i)
                out[offset + i] = (mOutScratch[0][i] + mOutScratch[1][i]) * 0.5f;
        return;
    }
    for (int c = 0; c < nOut; ++c) {
        if (!outputs[c])
            continue;
        if (c < 2)
            std::memcpy(outputs[c] + offset, mOutScratch[c], bytes);
        else
            std::memset(outputs[c] + offset, 0, bytes);
    }
}
