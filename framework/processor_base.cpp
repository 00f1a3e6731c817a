/*
 * Keeps one record per input and output channel of the largest configuration, and runs the block
 * functions on arrays of float slots. The attach calls point each record at a host float buffer or
 * a host double buffer. RunInPieces splits a host block into pieces of blockSize_. For each piece,
 * PointSlotsAt fills the slots, converting host doubles into the record's scratch. The body then
 * runs, and double outputs are converted back. ApplyBlockSize sizes the scratch, so it must come
 * before any run with double buffers. The configuration queries forward to free functions over
 * configs_.
 */
#include "framework/processor_base.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/sample_convert.h"

namespace ikit {

namespace {

// End of the channel range [start, start + count) clipped to the records, without overflow.
int RangeEnd(int start, int count, size_t records)
{
    // A negative count counts as 0, and 64-bit arithmetic keeps a start near INT_MAX from
    // overflowing. Start 2 with count 5 over 4 records ends at 4.
    const int64_t end = static_cast<int64_t>(start) + std::max(count, 0);
    return static_cast<int>(std::min<int64_t>(end, static_cast<int64_t>(records)));
}

}  // namespace

IKitProcessor::IKitProcessor(const PluginConfig& config)
    : pluginType_(config.pluginType),
      midiIn_(config.midiIn),
      midiOut_(config.midiOut),
      midiThird_(config.midiThird),
      latency_(config.latency)
{
    int maxInputs = 0, maxOutputs = 0, maxInputBuses = 0, maxOutputBuses = 0;
    // Only the channel maxima are kept here; the bus maxima are dropped.
    ParseChannelIOConfig(config.channelIO, configs_, maxInputs, maxOutputs, maxInputBuses, maxOutputBuses);
    inputSlots_.assign(static_cast<size_t>(maxInputs), nullptr);
    outputSlots_.assign(static_cast<size_t>(maxOutputs), nullptr);
    // Records and slots have the same length, so index i names the same channel in both.
    inputs_.resize(inputSlots_.size());
    outputs_.resize(outputSlots_.size());
}

IKitProcessor::~IKitProcessor() = default;

void IKitProcessor::ProcessBlock(float** inputs, float** outputs, int frames)
{
    PassThroughAudio(inputs, outputs, frames);
}

bool IKitProcessor::SendMidiMessages(std::span<const MidiMessage> messages)
{
    bool allSent = true;
    for (const MidiMessage& message : messages)
        allSent = SendMidiMessage(message) && allSent;
    return allSent;
}

void IKitProcessor::BusDisplayName(int direction, int busIndex, int busCount, HeapString& out) const
{
    char name[33];
    FormatBusName(direction, busIndex, busCount, name);
    out.Set(name);
}

void IKitProcessor::SetLatencySamples(int samples)
{
    latency_ = samples;
    // The delay line is updated only once it exists.
    if (latencyLine_)
        latencyLine_->SetLatency(samples);
}

int IKitProcessor::FindMatchingIOConfig(std::span<const int> inputChannels,
                                        std::span<const int> outputChannels) const
{
    return ikit::FindMatchingIOConfig(configs_, inputChannels, outputChannels);
}

int IKitProcessor::MaxBusCount(int direction, int* configIndex) const
{
    return ikit::MaxBusCount(configs_, direction, configIndex);
}

int IKitProcessor::MaxBusChannels(int direction, int busIndex) const
{
    return ikit::MaxBusChannels(configs_, direction, busIndex);
}

int IKitProcessor::ConnectedChannelCount(int direction) const
{
    const auto& records = Records(direction);
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [](const ChannelRecord& r) { return r.connected; }));
}

bool IKitProcessor::IsChannelConnected(int direction, int channel) const
{
    const auto& records = Records(direction);
    return channel >= 0 && channel < static_cast<int>(records.size()) && records[channel].connected;
}

void IKitProcessor::MarkChannelsConnected(int direction, int start, int count, bool connected)
{
    auto& records = Records(direction);
    const int end = RangeEnd(start, count, records.size());
    // A negative start is clipped to 0. Disconnecting also drops the host pointers, so a later run
    // cannot reach a stale buffer.
    for (int i = std::max(start, 0); i < end; ++i) {
        records[i].connected = connected;
        if (!connected) {
            records[i].hostFloat = nullptr;
            records[i].hostDouble = nullptr;
        }
    }
}

void IKitProcessor::AttachHostBuffers(int direction, int start, int count, float** buffers)
{
    auto& records = Records(direction);
    const int end = RangeEnd(start, count, records.size());
    int next = 0;
    for (int i = std::max(start, 0); i < end; ++i) {
        if (!records[i].connected)
            continue;  // unconnected channels take no host buffer
        // The buffers are indexed only by connected channels. With channel 1 of 0–3 unconnected,
        // buffers 0, 1 and 2 go to channels 0, 2 and 3.
        records[i].hostFloat = buffers ? buffers[next++] : nullptr;
        // Clearing the other pointer lets the most recent attach decide how the channel is served.
        records[i].hostDouble = nullptr;
    }
}

// The conversion itself happens piece by piece in the block runs, so that a host
// block longer than the scratch buffers never overruns them.
void IKitProcessor::AttachHostDoubleBuffers(int direction, int start, int count, double** buffers,
                                            int /*frames*/)
{
    auto& records = Records(direction);
    const int end = RangeEnd(start, count, records.size());
    int next = 0;
    for (int i = std::max(start, 0); i < end; ++i) {
        if (!records[i].connected)
            continue;
        records[i].hostDouble = buffers ? buffers[next++] : nullptr;
        records[i].hostFloat = nullptr;
    }
}

void IKitProcessor::ApplyBlockSize(int frames)
{
    frames = std::max(frames, 0);
    // An unchanged size keeps the scratch and avoids reallocation.
    if (frames == blockSize_)
        return;
    for (auto* records : {&inputs_, &outputs_})
        for (ChannelRecord& record : *records)
            record.scratch.assign(static_cast<size_t>(frames), 0.0f);
    blockSize_ = frames;
}

void IKitProcessor::ClearScratchBuffers()
{
    for (auto* records : {&inputs_, &outputs_})
        for (ChannelRecord& record : *records)
            std::fill(record.scratch.begin(), record.scratch.end(), 0.0f);
}

void IKitProcessor::CreateLatencyDelayLine()
{
    // With no inputs no delay line is made, and PassThroughPiece then copies without delay.
    if (inputs_.empty())
        return;
    latencyLine_ = std::make_unique<LatencyDelayLine>(static_cast<int>(inputs_.size()),
                                                      static_cast<int>(outputs_.size()), latency_);
}

// Points every slot at this piece of its buffer: the host's own float buffer, or
// the scratch (converted host doubles, silence for an unconnected input, a sink
// for an unconnected output; null when there is no scratch yet).
bool IKitProcessor::PointSlotsAt(int offset, int frames)
{
    for (size_t i = 0; i < inputs_.size(); ++i) {
        ChannelRecord& record = inputs_[i];
        // A record without scratch (block size 0) yields null.
        float* scratch = record.scratch.empty() ? nullptr : record.scratch.data();
        if (record.hostFloat) {
            // Host float buffers are used in place, moved on by the piece offset.
            inputSlots_[i] = record.hostFloat + offset;
        } else if (record.hostDouble) {
            if (!scratch)
                return false;
            ConvertDoubleToFloat(record.hostDouble + offset, scratch, frames);
            inputSlots_[i] = scratch;
        } else {
            // An input with no host buffer reads silence, or gets a null slot when there is no
            // scratch.
            if (scratch)
                std::fill(scratch, scratch + frames, 0.0f);
            inputSlots_[i] = scratch;
        }
    }
    for (size_t i = 0; i < outputs_.size(); ++i) {
        ChannelRecord& record = outputs_[i];
        float* scratch = record.scratch.empty() ? nullptr : record.scratch.data();
        if (record.hostFloat) {
            outputSlots_[i] = record.hostFloat + offset;
        } else {
            // Only a double output needs scratch. An output with no host buffer writes into
            // scratch as a sink, or into a null slot.
            if (record.hostDouble && !scratch)
                return false;
            outputSlots_[i] = scratch;
        }
    }
    return true;
}

void IKitProcessor::WriteBackDoubleOutputs(int offset, int frames)
{
    for (ChannelRecord& record : outputs_)
        if (record.hostDouble)
            ConvertFloatToDouble(record.scratch.data(), record.hostDouble + offset, frames);
}

void IKitProcessor::SilenceDoubleOutputs(int frames)
{
    for (ChannelRecord& record : outputs_)
        if (record.hostDouble)
            std::fill(record.hostDouble, record.hostDouble + frames, 0.0);
}

template <typename Body>
void IKitProcessor::RunInPieces(int frames, Body&& body)
{
    if (frames <= 0)
        return;
    // A block size of 0 runs the whole block as one piece. 1000 frames with block size 256 run as
    // 256, 256, 256 and 232.
    const int step = blockSize_ > 0 ? blockSize_ : frames;
    for (int offset = 0; offset < frames; offset += step) {
        const int piece = std::min(step, frames - offset);
        if (!PointSlotsAt(offset, piece)) {
            // 64-bit buffers but no scratch to convert into: give silence.
            SilenceDoubleOutputs(frames);
            return;
        }
        body(piece);
        WriteBackDoubleOutputs(offset, piece);
    }
}

void IKitProcessor::RunProcessBlock(int frames)
{
    RunInPieces(frames, [this](int piece) { ProcessBlock(inputSlots_.data(), outputSlots_.data(), piece); });
}

// 64-bit host buffers are attached through the scratch, so the same run serves both.
void IKitProcessor::RunProcessBlockDouble(int frames)
{
    // The double variant shares the path, since the slots already hold converted floats.
    RunProcessBlock(frames);
}

void IKitProcessor::PassThroughPiece(int frames)
{
    // The delay line is used only when the latency is nonzero and the line exists; otherwise audio
    // is copied undelayed.
    if (latency_ != 0 && latencyLine_)
        latencyLine_->Process(inputSlots_.data(), outputSlots_.data(), frames);
    else
        PassThroughAudio(inputSlots_.data(), outputSlots_.data(), frames);
}

void IKitProcessor::PassThroughDelayed(int frames)
{
    RunInPieces(frames, [this](int piece) { PassThroughPiece(piece); });
}

void IKitProcessor::PassThroughDelayedDouble(int frames)
{
    PassThroughDelayed(frames);
}

void IKitProcessor::PassThroughAudio(float** inputs, float** outputs, int frames) const
{
    if (frames <= 0 || !outputs)
        return;
    const size_t bytes = static_cast<size_t>(frames) * sizeof(float);
    for (size_t i = 0; i < outputs_.size(); ++i) {
        float* out = outputs[i];
        if (!out)
            continue;
        // Outputs beyond the input records, or with a null input, get silence.
        const float* in = (inputs && i < inputs_.size()) ? inputs[i] : nullptr;
        if (in)
            std::memmove(out, in, bytes);  // in-place hosts pass the same buffer
        else
            std::memset(out, 0, bytes);
    }
}

}  // namespace ikit
