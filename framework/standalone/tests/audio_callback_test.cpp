// The audio callback driven directly, as RtAudio would, over the pass-through
// plug-in: buffers of every size keep the plug-in on 512-frame blocks, stay
// inside the device's buffers and fade in and out over one buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host_fixture.h"
#include "pass_through_plugin.h"

namespace ikit {
namespace {

constexpr int kChannels = 2;
constexpr int kGuard = 64;  // samples before and after each device buffer
constexpr double kGuardValue = -12345.0;

// A non-interleaved device buffer of n frames with guard samples around it.
class DeviceBuffer {
public:
    explicit DeviceBuffer(int n) : storage_(kChannels * n + 2 * kGuard, kGuardValue), n_(n) {}
    double* Data() { return storage_.data() + kGuard; }
    double& At(int channel, int frame) { return Data()[channel * n_ + frame]; }
    bool GuardsIntact() const
    {
        for (int i = 0; i < kGuard; ++i)
            if (storage_[i] != kGuardValue || storage_[storage_.size() - 1 - i] != kGuardValue)
                return false;
        return true;
    }

private:
    std::vector<double> storage_;
    int n_;
};

// Never zero and exact in 32 bits, so the plug-in's float road keeps it whole.
double Signal(int channel, long frame)
{
    return static_cast<double>((frame * 7 + channel * 13) % 251 + 1) / 256.0;
}

struct Played {
    std::vector<double> out[kChannels];  // every buffer's output, end to end
};

// Plays `buffers` buffers of n frames starting at signal frame `first`.
Played Play(StandaloneHost& host, int n, int buffers, long first = 0)
{
    Played run;
    for (int b = 0; b < buffers; ++b) {
        DeviceBuffer in(n), out(n);
        for (int c = 0; c < kChannels; ++c)
            for (int j = 0; j < n; ++j) {
                in.At(c, j) = Signal(c, first + static_cast<long>(b) * n + j);
                out.At(c, j) = 99.0;
            }
        StandaloneHost::AudioCallback(out.Data(), in.Data(), static_cast<unsigned>(n), 0.0, 0, &host);
        EXPECT_TRUE(in.GuardsIntact()) << "n " << n << " buffer " << b;
        EXPECT_TRUE(out.GuardsIntact()) << "n " << n << " buffer " << b;
        for (int c = 0; c < kChannels; ++c)
            for (int j = 0; j < n; ++j)
                run.out[c].push_back(out.At(c, j));
    }
    return run;
}

// The first buffer of a stream is faded in on the way in and on the way out.
double FadeIn(long frame, int n)
{
    return frame < n ? static_cast<double>(frame) / n : 1.0;
}

// Whether the output is the input delayed by d frames.
bool DelayedBy(const Played& run, int n, int d)
{
    for (int c = 0; c < kChannels; ++c)
        for (long t = 0; t < static_cast<long>(run.out[c].size()); ++t) {
            const long s = t - d;
            const double in = s >= 0 ? Signal(c, s) * FadeIn(s, n) : 0.0;
            if (std::fabs(run.out[c][t] - FadeIn(t, n) * in) > 1e-6)
                return false;
        }
    return true;
}

// The delay of at most 512 frames the output runs behind the input, or -1.
int FixedDelay(const Played& run, int n)
{
    for (int d = 0; d <= 512; ++d)
        if (DelayedBy(run, n, d))
            return d;
    return -1;
}

PassThroughPlugin& Plugin(StandaloneHost& host)
{
    return static_cast<PassThroughPlugin&>(*host.Plugin());
}

TEST(AudioCallbackTest, AnyBufferSizeRunsWholeBlocksWithAFixedDelay)
{
    for (const int n : {32, 96, 256, 384, 512, 1000, 1024, 8192}) {
        HostHandle host = MakeHost(false);
        ASSERT_TRUE(host->PrepareStream(48000.0));
        const int buffers = std::max(4, 4 * 512 / n + 2);
        const Played run = Play(*host, n, buffers);
        EXPECT_EQ(Plugin(*host).otherBlocks.load(), 0) << "n " << n;
        EXPECT_EQ(Plugin(*host).fullBlocks.load(), buffers * n / 512) << "n " << n;
        const int delay = FixedDelay(run, n);
        EXPECT_GE(delay, 0) << "n " << n << ": the output is not the input at a fixed delay of at most 512";
        if (n % 512 == 0) {
            EXPECT_EQ(delay, 0) << "n " << n;
        }
    }
}

TEST(AudioCallbackTest, WholeBlockBuffersFadeOutThenPlaySilence)
{
    for (const int n : {512, 1024, 8192}) {
        HostHandle host = MakeHost(false);
        ASSERT_TRUE(host->PrepareStream(44100.0));
        Play(*host, n, 2);
        host->BeginFadeOut();
        EXPECT_FALSE(host->AudioDone());
        const Played last = Play(*host, n, 1, 2L * n);
        EXPECT_TRUE(host->AudioDone());
        for (int c = 0; c < kChannels; ++c)
            for (int j = 0; j < n; ++j) {
                const double ramp = static_cast<double>(n - 1 - j) / n;
                ASSERT_NEAR(last.out[c][j], Signal(c, 2L * n + j) * ramp * ramp, 1e-6) << "n " << n << " frame " << j;
            }
        const Played after = Play(*host, n, 2, 3L * n);
        for (int c = 0; c < kChannels; ++c)
            for (const double sample : after.out[c])
                ASSERT_EQ(sample, 0.0) << "n " << n;
    }
}

TEST(AudioCallbackTest, AReopenedStreamStartsAfresh)
{
    for (const int n : {512, 384}) {
        HostHandle host = MakeHost(false);
        ASSERT_TRUE(host->PrepareStream(48000.0));
        Play(*host, 384, 2);
        host->BeginFadeOut();
        Play(*host, 384, 2);  // carried: the faded buffer ends a quarter into a block
        ASSERT_TRUE(host->AudioDone());

        ASSERT_TRUE(host->PrepareStream(48000.0));
        const Played run = Play(*host, n, 6);
        const int delay = FixedDelay(run, n);
        EXPECT_GE(delay, 0) << "n " << n;
        if (n % 512 == 0) {
            EXPECT_EQ(delay, 0) << "n " << n;
        }
    }
}

}  // namespace
}  // namespace ikit
