// The audio callback: the plug-in runs in 512-frame blocks whatever the device's
// buffer size. Buffers that are whole multiples of 512 frames are processed in
// place; any other size goes through a 512-frame carry on each side, so a block
// never reaches past the device's buffer. Nothing here allocates or locks.
#include <algorithm>
#include <cstring>

#include "framework/standalone/ikit_app.h"
#include "framework/standalone/standalone_host.h"

namespace ikit {

namespace {

constexpr int kBlock = IKitAPP::kBlockSize;

}  // namespace

int StandaloneHost::AudioCallback(void* output, void* input, unsigned int frames, double /*streamTime*/,
                                  unsigned int /*status*/, void* user)
{
    auto* host = static_cast<StandaloneHost*>(user);
    if (host && output && frames > 0)
        host->RunBuffer(static_cast<double*>(output), static_cast<double*>(input), static_cast<int>(frames));
    return 0;
}

void StandaloneHost::ApplyFade(double* samples, int channels, int n, bool fadeOut)
{
    if (!samples || n <= 0)
        return;
    for (int c = 0; c < channels; ++c) {
        double* channel = samples + static_cast<size_t>(c) * n;
        for (int j = 0; j < n; ++j) {
            const int k = fadeOut ? n - 1 - j : j;
            channel[j] *= static_cast<double>(k) / static_cast<double>(n);
        }
    }
}

void StandaloneHost::RunBuffer(double* output, double* input, int n)
{
    const int outputs = static_cast<int>(outputChannelPointers_.size());
    const int inputs = static_cast<int>(inputChannelPointers_.size());
    const bool exiting = exiting_.load(std::memory_order_acquire);
    const bool fade = firstBufferPlayed_ == 0 || exiting;
    if (audioDone_.load(std::memory_order_relaxed)) {
        std::fill_n(output, static_cast<size_t>(outputs) * n, 0.0);
    } else {
        if (fade)
            ApplyFade(input, inputs, n, exiting);
        // Once a buffer did not fit, the stream stays on the carry: switching back
        // would drop the frames it holds.
        if (!carrying_ && n % kBlock == 0)
            RunBlocksInPlace(output, input, n);
        else {
            carrying_ = true;
            RunBlocksCarried(output, input, n);
        }
        if (fade)
            ApplyFade(output, outputs, n, exiting);
        if (exiting)
            audioDone_.store(true, std::memory_order_release);
    }
    firstBufferPlayed_ = 1;
}

void StandaloneHost::RunBlocksInPlace(double* output, double* input, int n)
{
    for (int start = 0; start < n; start += kBlock) {
        for (size_t c = 0; c < inputChannelPointers_.size(); ++c)
            inputChannelPointers_[c] = input ? input + c * n + start : nullptr;
        for (size_t c = 0; c < outputChannelPointers_.size(); ++c)
            outputChannelPointers_[c] = output + c * n + start;
        RunBlock(input ? inputChannelPointers_.data() : nullptr, outputChannelPointers_.data());
    }
}

void StandaloneHost::RunBlocksCarried(double* output, const double* input, int n)
{
    // Frame i of the buffer goes into the carry at the block position and takes
    // out what the last block made there: the output runs 512 frames behind.
    for (int i = 0; i < n;) {
        const int take = std::min(n - i, kBlock - blockPosition_);
        const size_t bytes = static_cast<size_t>(take) * sizeof(double);
        for (size_t c = 0; c < inputChannelPointers_.size(); ++c) {
            double* carry = carryInput_.data() + c * kBlock + blockPosition_;
            if (input)
                std::memcpy(carry, input + c * n + i, bytes);
            else
                std::memset(carry, 0, bytes);
        }
        for (size_t c = 0; c < outputChannelPointers_.size(); ++c)
            std::memcpy(output + c * n + i, carryOutput_.data() + c * kBlock + blockPosition_, bytes);
        i += take;
        blockPosition_ += take;
        if (blockPosition_ == kBlock) {
            blockPosition_ = 0;
            for (size_t c = 0; c < inputChannelPointers_.size(); ++c)
                inputChannelPointers_[c] = carryInput_.data() + c * kBlock;
            for (size_t c = 0; c < outputChannelPointers_.size(); ++c)
                outputChannelPointers_[c] = carryOutput_.data() + c * kBlock;
            RunBlock(inputChannelPointers_.data(), outputChannelPointers_.data());
        }
    }
}

void StandaloneHost::RunBlock(double** inputs, double** outputs)
{
    plugin_->RunAudioBlock(inputChannelPointers_.empty() ? nullptr : inputs,
                           outputChannelPointers_.empty() ? nullptr : outputs, kBlock);
}

}  // namespace ikit
