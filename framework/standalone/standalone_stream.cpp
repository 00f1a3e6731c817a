// Opening and closing the host's RtAudio stream, with the fade-out handshake.
#include <RtAudio.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "framework/standalone/ikit_app.h"
#include "framework/standalone/standalone_host.h"

namespace ikit {

namespace {

// A stream that no longer calls back (its device was pulled) must not hold the
// GUI thread forever: the fade-out is waited for this long at most.
DWORD FadeOutWaitMs(double sampleRate, uint32_t bufferFrames)
{
    // Four device buffers in milliseconds, clamped to between 1 and 60 seconds. For example, 512
    // frames at 48000 Hz gives about 42.7 ms, raised to 1000, and a zero rate also gives 1000.
    const double fourBuffersMs = sampleRate > 0.0 ? 4000.0 * bufferFrames / sampleRate : 0.0;
    return static_cast<DWORD>(std::max(1000.0, std::min(fourBuffersMs, 60000.0)));
}

}  // namespace

void StandaloneHost::AudioErrorCallback(int /*type*/, const std::string& text)
{
    std::fprintf(stderr, "\nerrorCallback: %s\n\n", text.c_str());
}

void StandaloneHost::CloseAudioStream()
{
    // With no engine or no open stream there is nothing to stop or close.
    if (!audio_ || !audio_->isStreamOpen())
        return;
    // Only a running stream calls back, so only then can the audio thread finish the fade and set
    // the done flag; a stopped stream is closed straight away.
    if (audio_->isStreamRunning()) {
        BeginFadeOut();
        const ULONGLONG start = GetTickCount64();
        const DWORD limit = FadeOutWaitMs(sampleRate_, bufferFrames_);
        // Polls every 10 ms; past the limit it gives up on the fade so a dead device cannot block
        // closing.
        while (!AudioDone()) {
            if (GetTickCount64() - start > limit) {
                std::fprintf(stderr, "The audio device stopped calling back: closing the stream without a fade-out\n");
                break;
            }
            Sleep(10);
        }
        audio_->stopStream();
    }
    audio_->closeStream();
}

bool StandaloneHost::PrepareStream(double sampleRate)
{
    // Pointer arrays and one kBlockSize block of carry storage per channel are sized from the
    // plug-in's channel counts. If an allocation fails, false is returned before any stream state
    // or plug-in setting changes.
    const int inputs = plugin_->ChannelCount(kInput);
    const int outputs = plugin_->ChannelCount(kOutput);
    try {
        inputChannelPointers_.assign(inputs, nullptr);
        outputChannelPointers_.assign(outputs, nullptr);
        carryInput_.assign(static_cast<size_t>(inputs) * IKitAPP::kBlockSize, 0.0);
        carryOutput_.assign(static_cast<size_t>(outputs) * IKitAPP::kBlockSize, 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Clearing the carry, block position and fade flags makes a reopened stream start afresh
    // instead of resuming the previous stream's partial block or fade.
    carrying_ = false;
    blockPosition_ = 0;
    firstBufferPlayed_ = 0;
    sampleRate_ = sampleRate;
    exiting_.store(false, std::memory_order_release);
    audioDone_.store(false, std::memory_order_release);
    // The plug-in always runs on kBlockSize blocks, whatever buffer size the device ends up with.
    plugin_->ApplyBlockSize(IKitAPP::kBlockSize);
    plugin_->SetSampleRate(sampleRate_);
    plugin_->OnReset();
    return true;
}

bool StandaloneHost::OpenAudioStream(uint32_t inputId, uint32_t outputId, double sampleRate, uint32_t bufferFrames)
{
    // Any previous stream is faded out and closed before the new one is opened.
    CloseAudioStream();
    if (!audio_)
        return false;
    RtAudio::StreamParameters input;
    input.deviceId = inputId;
    input.nChannels = static_cast<unsigned int>(plugin_->ChannelCount(kInput));
    input.firstChannel = 0;
    RtAudio::StreamParameters output;
    output.deviceId = outputId;
    output.nChannels = static_cast<unsigned int>(plugin_->ChannelCount(kOutput));
    output.firstChannel = 0;
    RtAudio::StreamOptions options;
    options.flags = RTAUDIO_NONINTERLEAVED;
    // bufferFrames_ is passed to openStream by address, so RtAudio may replace it with the size
    // the device actually uses; FadeOutWaitMs later reads that value.
    bufferFrames_ = bufferFrames;
    if (!PrepareStream(sampleRate))
        return false;
    // An input of zero channels is left out entirely. Non-interleaved 64-bit floats give each
    // channel its own contiguous run of doubles.
    if (audio_->openStream(&output, input.nChannels > 0 ? &input : nullptr, RTAUDIO_FLOAT64,
                           static_cast<unsigned int>(sampleRate), &bufferFrames_, &StandaloneHost::AudioCallback,
                           this, &options) != RTAUDIO_NO_ERROR)
        return false;
    if (audio_->startStream() != RTAUDIO_NO_ERROR)
        return false;
    // active_ takes current_ only after the stream has started; on any earlier failure it keeps
    // its old value.
    active_ = current_;
    return true;
}

}  // namespace ikit
