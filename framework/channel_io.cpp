/*
 * Parses channel I/O configurations from text and answers lookups over the parsed set. The text
 * holds space-separated configurations, each written as inputs-outputs with '.'-separated buses,
 * where a bus is a channel count or '*'; for example, "1.1-2" gives two one-channel inputs and one
 * two-channel output. Malformed configurations are skipped, zero-channel buses are dropped, and
 * the caller also gets the largest totals and bus counts seen. The lookup functions then search
 * the parsed vector by bus position and count.
 */
#include "framework/channel_io.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace ikit {

namespace {

// Splits at a separator; empty pieces are kept so the caller can judge them.
template <typename Fn>
void ForEachPiece(std::string_view text, char separator, Fn&& fn)
{
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        // An npos length takes the rest of the text, so "2." gives "2" and then an empty piece,
        // and empty text gives one empty piece.
        fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

// "*" gives -64, digits give 0..64; anything else is malformed (false).
bool ParseBus(std::string_view bus, int& channels)
{
    if (bus == "*") {
        channels = kAnyChannelCount;
        return true;
    }
    // At most three digits keeps value at 999 or less before the range check, so it cannot
    // overflow.
    if (bus.empty() || bus.size() > 3)
        return false;
    int value = 0;
    for (char c : bus) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxChannelsPerBus)
        return false;
    channels = value;
    return true;
}

// An empty part has no buses; otherwise every '.'-separated piece must parse.
bool ParsePart(std::string_view part, int direction, std::vector<BusSpec>& buses)
{
    if (part.empty())
        return true;
    bool ok = true;
    ForEachPiece(part, '.', [&](std::string_view piece) {
        int channels = 0;
        // Once a piece fails, later pieces are skipped and the whole part fails; "2..2" fails on
        // its empty middle piece.
        if (!ok || !ParseBus(piece, channels)) {
            ok = false;
            return;
        }
        // A zero-channel bus parses as valid but adds no bus.
        if (channels != 0)
            buses.push_back({direction, channels});
    });
    return ok;
}

bool ParseConfig(std::string_view text, ChannelIOConfig& config)
{
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return ParsePart(text, kInput, config.inputs);
    const std::string_view outputs = text.substr(dash + 1);
    if (outputs.find('-') != std::string_view::npos)
        return false;
    return ParsePart(text.substr(0, dash), kInput, config.inputs)
        && ParsePart(outputs, kOutput, config.outputs);
}

}  // namespace

int ChannelIOConfig::TotalChannels(int direction) const
{
    int total = 0;
    for (const BusSpec& bus : Buses(direction))
        total += bus.channels;
    return total;
}

int ParseChannelIOConfig(const char* text, std::vector<ChannelIOConfig>& configs,
                         int& maxInputTotal, int& maxOutputTotal,
                         int& maxInputBuses, int& maxOutputBuses)
{
    // The maxima are zeroed even for null text, and configs is appended to rather than cleared.
    maxInputTotal = maxOutputTotal = maxInputBuses = maxOutputBuses = 0;
    int added = 0;
    if (!text)
        return 0;
    ForEachPiece(text, ' ', [&](std::string_view piece) {
        if (piece.empty())
            return;  // runs of spaces separate nothing
        ChannelIOConfig config;
        // A malformed piece is skipped and leaves the maxima untouched; any buses it parsed before
        // failing are discarded along with it.
        if (!ParseConfig(piece, config))
            return;
        maxInputTotal = std::max(maxInputTotal, config.TotalChannels(kInput));
        maxOutputTotal = std::max(maxOutputTotal, config.TotalChannels(kOutput));
        maxInputBuses = std::max(maxInputBuses, static_cast<int>(config.inputs.size()));
        maxOutputBuses = std::max(maxOutputBuses, static_cast<int>(config.outputs.size()));
        configs.push_back(std::move(config));
        ++added;
    });
    return added;
}

int FindMatchingIOConfig(const std::vector<ChannelIOConfig>& configs,
                         std::span<const int> inputChannels,
                         std::span<const int> outputChannels)
{
    // A match needs the same number of buses with equal counts position by position, so '*' only
    // matches kAnyChannelCount. The first matching index is returned, or -1 when none matches.
    auto matches = [](const std::vector<BusSpec>& buses, std::span<const int> wanted) {
        if (buses.size() != wanted.size())
            return false;
        for (size_t i = 0; i < buses.size(); ++i)
            if (buses[i].channels != wanted[i])
                return false;
        return true;
    };
    for (size_t i = 0; i < configs.size(); ++i)
        if (matches(configs[i].inputs, inputChannels) && matches(configs[i].outputs, outputChannels))
            return static_cast<int>(i);
    return -1;
}

int MaxBusCount(const std::vector<ChannelIOConfig>& configs, int direction, int* configIndex)
{
    int most = 0;
    for (size_t i = 0; i < configs.size(); ++i) {
        const int count = static_cast<int>(configs[i].Buses(direction).size());
        // Using >= makes ties go to the later config; with no configs, configIndex is not written
        // and 0 is returned.
        if (count >= most) {
            most = count;
            if (configIndex)
                *configIndex = static_cast<int>(i);
        }
    }
    return most;
}

int MaxBusChannels(const std::vector<ChannelIOConfig>& configs, int direction, int busIndex)
{
    if (configs.empty() || busIndex < 0)
        return 0;
    // A wildcard bus anywhere in the first config's buses for this direction gives -1 for every
    // busIndex.
    for (const BusSpec& bus : configs.front().Buses(direction))
        if (bus.channels < 0)
            return -1;
    int most = 0;
    // Configs with too few buses are passed over, so busIndex 1 over {2} and {2,1} gives 1.
    for (const ChannelIOConfig& config : configs) {
        const std::vector<BusSpec>& buses = config.Buses(direction);
        if (busIndex < static_cast<int>(buses.size()))
            most = std::max(most, buses[busIndex].channels);
    }
    return most;
}

void FormatBusName(int direction, int busIndex, int busCount, char (&out)[33])
{
    // For inputs, two buses are named Main and Aux and more are numbered by busIndex; snprintf
    // truncates the name to the 33-byte out.
    if (direction == kOutput) {
        if (busCount == 1)
            std::snprintf(out, sizeof(out), "Output");
        else
            std::snprintf(out, sizeof(out), "Output %i", busIndex);
    } else if (busCount == 1) {
        std::snprintf(out, sizeof(out), "Input");
    } else if (busCount == 2) {
        std::snprintf(out, sizeof(out), busIndex == 0 ? "Main" : "Aux");
    } else {
        std::snprintf(out, sizeof(out), "Input %i", busIndex);
    }
}

}  // namespace ikit
