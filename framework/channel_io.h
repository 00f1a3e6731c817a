// Channel I/O configurations: the text a plug-in declares ("1-1 2-2": space
// between configurations, '-' between inputs and outputs, '.' between buses, '*'
// for any count), parsed into bus lists, and the queries the wrappers ask of them.
// Pure functions; called on the host's main thread.
#pragma once

#include <span>
#include <vector>

namespace ikit {

enum ERoute { kInput = 0, kOutput = 1 };

constexpr int kAnyChannelCount = -64;   // a bus written as "*"
constexpr int kMaxChannelsPerBus = 64;  // larger counts are refused as malformed

struct BusSpec {
    int direction = kInput;
    int channels = 0;
};

struct ChannelIOConfig {
    std::vector<BusSpec> inputs;
    std::vector<BusSpec> outputs;

    const std::vector<BusSpec>& Buses(int direction) const
    {
        return direction == kInput ? inputs : outputs;
    }
    // Sum of the bus counts; a "*" bus adds -64.
    int TotalChannels(int direction) const;
};

// Appends the configurations parsed from the text and returns their number. The
// maxima are over the appended configurations and start at 0. A configuration
// with a malformed bus (not a number 0..64 or "*") or with more than one '-' is
// skipped whole; buses of 0 channels are dropped.
int ParseChannelIOConfig(const char* text, std::vector<ChannelIOConfig>& configs,
                         int& maxInputTotal, int& maxOutputTotal,
                         int& maxInputBuses, int& maxOutputBuses);

// Index of the first configuration whose buses have exactly these channel
// counts, in order; -1 when none does.
int FindMatchingIOConfig(const std::vector<ChannelIOConfig>& configs,
                         std::span<const int> inputChannels,
                         std::span<const int> outputChannels);

// Largest bus count of a direction; configIndex (when given) receives the last
// configuration that reaches it. 0 without configurations.
int MaxBusCount(const std::vector<ChannelIOConfig>& configs, int direction, int* configIndex);

// Largest channel count of one bus over all configurations (a missing bus counts
// 0); -1 when the first configuration has a "*" bus in that direction.
int MaxBusChannels(const std::vector<ChannelIOConfig>& configs, int direction, int busIndex);

// Host-facing bus name ("Input", "Main"/"Aux", "Output 1", ...), at most 32
// characters, written NUL-terminated into out.
void FormatBusName(int direction, int busIndex, int busCount, char (&out)[33]);

}  // namespace ikit
