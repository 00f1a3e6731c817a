// The block glue: the host's block fed to the engine in bounded chunks on two
// channels, whatever the bus widths.
#include <algorithm>
#include <cstring>

#include "plugin/quillorn.h"

// A null input or output array counts as zero channels. Parameters, tempo and time signature are
// sent once per host block, and then the block is split into internal-size chunks, for example
// 1200 frames become 512, 512 and 176.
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
    mLastTempo = AcceptTempo(time.tempo, mLastTempo);
    SetTempo(mEngine.get(), mLastTempo);
    SetTimeSignature(mEngine.get(), time.numerator, time.denominator);
    UpdateTailSamples();

    for (int offset = 0; offset < frames; offset += kInternalBlockSize)
        ProcessChunk(inputs, outputs, offset, std::min(kInternalBlockSize, frames - offset), nIn, nOut);
}

// The engine always sees two channels. Absent inputs are fed as silence, a mono output gets the
// average of both engine channels, and outputs beyond the second are zeroed.
void Quillorn::ProcessChunk(float** inputs, float** outputs, int offset, int frames, int nIn, int nOut)
{
    // The frame count is at most kInternalBlockSize, so the byte count always fits the scratch
    // rows.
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

    // A mono output is the average of the two channels, for example 0.4 and 0.2 give 0.3.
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
