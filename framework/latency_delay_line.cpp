/*
 * Delays each channel present on both sides by latency samples through one ring per input channel,
 * all sharing a single write position. SetLatency rebuilds and silences the rings, and Process
 * reads the old sample before writing the new one.
 */
#include "framework/latency_delay_line.h"

#include <algorithm>

namespace ikit {

LatencyDelayLine::LatencyDelayLine(int inputs, int outputs, int latency)
    : inputs_(std::max(inputs, 0)), outputs_(std::max(outputs, 0))
{
    SetLatency(latency);
}

void LatencyDelayLine::SetLatency(int latency)
{
    latency_ = std::max(latency, 0);
    const size_t samples = static_cast<size_t>(latency_) * static_cast<size_t>(inputs_);
    if (samples == buffer_.size())
        std::fill(buffer_.begin(), buffer_.end(), 0.0f);  // no allocation: fine on the audio thread
    else
        buffer_.assign(samples, 0.0f);
    writePos_ = 0;
}

void LatencyDelayLine::Process(float* const* inputs, float* const* outputs, int frames)
{
    const int shared = std::min(inputs_, outputs_);
    for (int f = 0; f < frames; ++f) {
        for (int j = 0; j < shared; ++j) {
            const float in = inputs[j] ? inputs[j][f] : 0.0f;
            float out = in;
            if (latency_ > 0) {
                // Each cell holds the sample from latency frames ago: with latency 3, the sample
                // written at position 0 in frame 0 is read back in frame 3, when writePos_ has
                // wrapped to 0 again.
                float& cell = buffer_[static_cast<size_t>(j) * latency_ + writePos_];
                out = cell;
                cell = in;
            }
            if (outputs[j])
                outputs[j][f] = out;
        }
        if (latency_ > 0)
            writePos_ = (writePos_ + 1) % latency_;
    }
    for (int j = shared; j < outputs_; ++j)
        if (outputs[j])
            std::fill(outputs[j], outputs[j] + frames, 0.0f);
}

}  // namespace ikit
