/*
 * Tests the channel-I/O text parser, the search for a configuration matching given bus channel
 * counts, the per-direction bus queries and bus naming, each as a table of cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/channel_io.h"

namespace ikit {
namespace {

// Holds everything one parse yields, so each case can compare the count returned, the
// configurations stored and the four maxima.
struct Parsed {
    std::vector<ChannelIOConfig> configs;
    int count = 0;
    int maxIn = 0, maxOut = 0, maxInBuses = 0, maxOutBuses = 0;
};

Parsed Parse(const char* text)
{
    Parsed p;
    p.count = ParseChannelIOConfig(text, p.configs, p.maxIn, p.maxOut, p.maxInBuses, p.maxOutBuses);
    return p;
}

TEST(ChannelIO, ParsesConfigurationTexts)
{
    struct Case {
        const char* text;
        int count, maxIn, maxOut, maxInBuses, maxOutBuses;
    };
    // Dots split a side into buses and a dash splits inputs from outputs: "2.2-2" has two input
    // buses totalling 4 channels and one output bus of 2.
    const Case cases[] = {
        {"1-1 2-2", 2, 2, 2, 1, 1},
        {"2.2-2", 1, 4, 2, 2, 1},
        {"0-2", 1, 0, 2, 0, 1},        // a 0-channel bus is dropped
        {"*-*", 1, 0, 0, 1, 1},        // "*" totals -64, so the maxima stay 0
        {"2", 1, 2, 0, 1, 0},          // no output part
        {"-2", 1, 0, 2, 0, 1},         // no input part
        {"1-1  2-2 ", 2, 2, 2, 1, 1},  // extra spaces separate nothing
        {"", 0, 0, 0, 0, 0},
        {"a-b", 0, 0, 0, 0, 0},
        {"1-1-1 2-2", 1, 2, 2, 1, 1},  // the malformed configuration is skipped
        {"1x-1", 0, 0, 0, 0, 0},
        {"1..1-2", 0, 0, 0, 0, 0},
        {"99999-1", 0, 0, 0, 0, 0},    // would ask for an absurd channel count
        {"+1-1", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.text);
        EXPECT_EQ(p.count, c.count) << c.text;
        EXPECT_EQ(static_cast<int>(p.configs.size()), c.count) << c.text;
        EXPECT_EQ(p.maxIn, c.maxIn) << c.text;
        EXPECT_EQ(p.maxOut, c.maxOut) << c.text;
        EXPECT_EQ(p.maxInBuses, c.maxInBuses) << c.text;
        EXPECT_EQ(p.maxOutBuses, c.maxOutBuses) << c.text;
    }
    // A null text parses as empty.
    EXPECT_EQ(Parse(nullptr).count, 0);
}

TEST(ChannelIO, MatchesBusArrangementsInOrder)
{
    const Parsed p = Parse("1-1 2-2 2.1-2");
    struct Case {
        std::vector<int> in, out;
        int index;
    };
    // Buses match by position and count: {2, 1} finds "2.1-2" at index 2, while {1, 2} and an
    // empty side find nothing.
    const Case cases[] = {
        {{1}, {1}, 0}, {{2}, {2}, 1}, {{1}, {2}, -1}, {{2, 1}, {2}, 2},
        {{1, 2}, {2}, -1}, {{2}, {}, -1}, {{}, {}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindMatchingIOConfig(p.configs, c.in, c.out), c.index);
    EXPECT_EQ(FindMatchingIOConfig({}, std::vector<int>{1}, std::vector<int>{1}), -1);
}

TEST(ChannelIO, AnswersBusQueries)
{
    const Parsed p = Parse("1-1 2.1-2 2-2");
    int index = -1;
    // The widest input side is "2.1-2" with two buses. Its buses hold 2 and 1 channels, the most
    // any configuration gives at those positions.
    EXPECT_EQ(MaxBusCount(p.configs, kInput, &index), 2);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(MaxBusCount(p.configs, kOutput, &index), 1);
    EXPECT_EQ(index, 2);  // later configurations win ties
    EXPECT_EQ(MaxBusChannels(p.configs, kInput, 0), 2);
    EXPECT_EQ(MaxBusChannels(p.configs, kInput, 1), 1);
    EXPECT_EQ(MaxBusCount({}, kInput, nullptr), 0);

    const Parsed any = Parse("*-*");
    // With "*" a bus's channel count is open and is reported as -1.
    EXPECT_EQ(MaxBusChannels(any.configs, kInput, 0), -1);
    EXPECT_EQ(MaxBusChannels(any.configs, kOutput, 0), -1);
}

TEST(ChannelIO, NamesBuses)
{
    struct Case {
        int direction, index, count;
        const char* name;
    };
    const Case cases[] = {
        {kInput, 0, 1, "Input"},   {kInput, 0, 2, "Main"},     {kInput, 1, 2, "Aux"},
        {kInput, 2, 3, "Input 2"}, {kOutput, 0, 1, "Output"},  {kOutput, 1, 2, "Output 1"},
    };
    for (const Case& c : cases) {
        char name[33];
        FormatBusName(c.direction, c.index, c.count, name);
        EXPECT_STREQ(name, c.name);
    }
}

}  // namespace
}  // namespace ikit
