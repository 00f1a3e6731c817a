// Audio side of every plug-in object: sample rate, block size, latency and tail,
// the host's transport, the accepted channel configurations and which host
// channels are connected. Runs the plug-in's block function on 32-bit buffers
// whatever the host's sample size, and passes audio through, delayed by the
// latency, while bypassed.
// Threads: the constructor, ApplyBlockSize, SetLatencySamples, CreateLatencyDelayLine
// and the configuration queries run on the host's main thread while processing is
// stopped; marking, attaching, the block runs and the time info on the audio thread,
// as may a SetLatencySamples that repeats the current latency (no allocation).
#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <vector>

#include "framework/channel_io.h"
#include "framework/heap_string.h"
#include "framework/latency_delay_line.h"
#include "framework/plugin_config.h"
#include "framework/ring_records.h"
#include "framework/time_info.h"

namespace ikit {

class IKitProcessor {
public:
    explicit IKitProcessor(const PluginConfig& config);
    virtual ~IKitProcessor();
    IKitProcessor(const IKitProcessor&) = delete;
    IKitProcessor& operator=(const IKitProcessor&) = delete;

    // The plug-in's block function; by default a plain pass-through.
    virtual void ProcessBlock(float** inputs, float** outputs, int frames);
    virtual void ProcessMidiMessage(const MidiMessage& message) { SendMidiMessage(message); }
    virtual void ProcessSysExMessage(const SysExMessage&) {}
    virtual void OnReset() {}
    virtual void OnActivate(bool) {}
    virtual bool SendMidiMessage(const MidiMessage& message) = 0;
    // Sends every message even after a failure; true only when all succeeded.
    virtual bool SendMidiMessages(std::span<const MidiMessage> messages);
    virtual bool SendSysExMessage(const SysExMessage&) { return false; }
    virtual void BusDisplayName(int direction, int busIndex, int busCount, HeapString& out) const;
    virtual void SetLatencySamples(int samples);
    virtual void SetTailSamples(int samples) { tail_.store(samples, std::memory_order_relaxed); }

    // Channel configurations.
    const std::vector<ChannelIOConfig>& IOConfigs() const { return configs_; }
    int FindMatchingIOConfig(std::span<const int> inputChannels, std::span<const int> outputChannels) const;
    int MaxBusCount(int direction, int* configIndex) const;
    int MaxBusChannels(int direction, int busIndex) const;

    // Channel records: one per channel of the largest configuration.
    int ChannelCount(int direction) const { return static_cast<int>(Records(direction).size()); }
    int ConnectedChannelCount(int direction) const;
    bool IsChannelConnected(int direction, int channel) const;
    void MarkChannelsConnected(int direction, int start, int count, bool connected);
    void AttachHostBuffers(int direction, int start, int count, float** buffers);
    void AttachHostDoubleBuffers(int direction, int start, int count, double** buffers, int frames);

    void ApplyBlockSize(int frames);
    void ClearScratchBuffers();
    void CreateLatencyDelayLine();

    // Block runs. A host block longer than the prepared block size is processed in
    // pieces of at most that size; 0 frames does nothing.
    void RunProcessBlock(int frames);
    void RunProcessBlockDouble(int frames);
    void PassThroughDelayed(int frames);
    void PassThroughDelayedDouble(int frames);

    // Output i copies input i where both exist; other outputs get silence.
    void PassThroughAudio(float** inputs, float** outputs, int frames) const;

    double SampleRate() const { return sampleRate_; }
    void SetSampleRate(double rate) { sampleRate_ = rate; }
    int BlockSize() const { return blockSize_; }
    int LatencySamples() const { return latency_; }
    int TailSamples() const { return tail_.load(std::memory_order_relaxed); }
    bool IsBypassed() const { return bypassed_.load(std::memory_order_relaxed); }
    void SetBypassed(bool bypassed) { bypassed_.store(bypassed, std::memory_order_relaxed); }
    bool IsRenderingOffline() const { return renderingOffline_; }
    void SetRenderingOffline(bool offline) { renderingOffline_ = offline; }
    TimeInfo& GetTimeInfo() { return timeInfo_; }
    const TimeInfo& GetTimeInfo() const { return timeInfo_; }

    int PluginType() const { return pluginType_; }
    bool TakesMidiIn() const { return midiIn_; }
    bool ProducesMidiOut() const { return midiOut_; }
    bool ThirdMidiSwitch() const { return midiThird_; }

private:
    struct ChannelRecord {
        bool connected = false;
        float* hostFloat = nullptr;    // host buffer used directly
        double* hostDouble = nullptr;  // host buffer converted through the scratch
        std::vector<float> scratch;    // block size long
    };

    std::vector<ChannelRecord>& Records(int direction) { return direction == kInput ? inputs_ : outputs_; }
    const std::vector<ChannelRecord>& Records(int direction) const
    {
        return direction == kInput ? inputs_ : outputs_;
    }
    template <typename Body>
    void RunInPieces(int frames, Body&& body);
    bool PointSlotsAt(int offset, int frames);
    void WriteBackDoubleOutputs(int offset, int frames);
    void SilenceDoubleOutputs(int frames);
    void PassThroughPiece(int frames);

    int pluginType_;
    bool midiIn_;
    bool midiOut_;
    bool midiThird_;
    int latency_;
    double sampleRate_ = 48000.0;
    int blockSize_ = 0;
    std::atomic<int> tail_{0};
    std::atomic<bool> bypassed_{false};
    bool renderingOffline_ = false;
    std::vector<ChannelIOConfig> configs_;
    std::vector<float*> inputSlots_;  // what the block function receives
    std::vector<float*> outputSlots_;
    std::vector<ChannelRecord> inputs_;
    std::vector<ChannelRecord> outputs_;
    std::unique_ptr<LatencyDelayLine> latencyLine_;
    TimeInfo timeInfo_;
};

}  // namespace ikit
