// Delays audio by the plug-in's latency while it is bypassed, so that switching
// bypass keeps the host's delay compensation right. Configured on the main thread
// while processing is stopped; Process runs on the audio thread, and so may a
// SetLatency that repeats the current latency (it does not allocate).
#pragma once

#include <vector>

namespace ikit {

class LatencyDelayLine {
public:
    LatencyDelayLine(int inputs, int outputs, int latency);

    // New latency: the line is resized, silenced and restarted.
    void SetLatency(int latency);
    int Latency() const { return latency_; }

    // Output j gets input j delayed by the latency for every channel present on
    // both sides; further outputs get silence. Each input sample is read before
    // the output is written, so in-place buffers are fine.
    void Process(float* const* inputs, float* const* outputs, int frames);

private:
    std::vector<float> buffer_;  // channel-major: latency samples per input
    int inputs_;
    int outputs_;
    int writePos_ = 0;
    int latency_ = 0;
};

}  // namespace ikit
