// A small delay-and-gain effect registered through the module entry, so the
// host tests can load a real module without the product. Its output is the
// input delayed by kLatency samples, times 2 x the gain parameter; bypass
// passes the delayed input. State: the gain as a double and a bypass int32.
// Threads: process on the audio thread, the rest on the host's main thread.
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/last_param_points.h"
#include "base/parameter.h"
#include "base/single_component_effect.h"
#include "host_test/test_effect_ids.h"
#include "module_entry.h"

namespace {

using namespace vst3;

// Sizes delay_ and cursor_; process uses at most this many output channels.
constexpr int kMaxChannels = 2;

// Atomic because the tests set it from their own thread while constructions may run on others.
std::atomic<bool> gFailConstruction{false};

class TestEffect : public SingleComponentEffect {
public:
    TestEffect()
    {
        // Throwing before the increment keeps gLiveEffects balanced, since a constructor that
        // throws has no destructor run.
        if (gFailConstruction) throw std::runtime_error("construction failed");
        ++gLiveEffects;
    }
    ~TestEffect() override { --gLiveEffects; }

    tresult VST3_CALL initialize(FUnknown* context) override
    {
        const tresult result = SingleComponentEffect::initialize(context);
        if (result != kResultOk) return result;
        addAudioInput(u"Input", kArrangementStereo);
        addAudioOutput(u"Output", kArrangementStereo);
        // Gain defaults to 0.5, which process turns into a factor of 2 × 0.5 = 1.0, unity.
        parameters().addParameter(makeParameterInfo(kTestGainId, "Gain", "", 0, 0.5, 0, ParameterInfo::kCanAutomate));
        auto* bypass = new StringListParameter(makeParameterInfo(
            kTestBypassId, "Bypass", "", 0, 0, 0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass));
        bypass->appendString("off");
        bypass->appendString("on");
        parameters().addParameter(bypass);
        return kResultOk;
    }

    tresult VST3_CALL canProcessSampleSize(int32 size) override
    {
        // Both 32-bit and 64-bit samples are handled by process; any other size is refused.
        return size == kSample32 || size == kSample64 ? kResultOk : kResultFalse;
    }
    uint32 VST3_CALL getLatencySamples() override { return kTestLatency; }
    // Tail equals latency: after input stops, the five samples still in the delay line are what
    // remains to play.
    uint32 VST3_CALL getTailSamples() override { return kTestLatency; }

    tresult VST3_CALL setActive(TBool state) override
    {
        // Zeroing on activation keeps samples from an earlier run out of the output; the cursor
        // can stay where it is since every slot is zero.
        if (state) std::memset(delay_, 0, sizeof delay_);
        return kResultOk;
    }

    tresult VST3_CALL process(ProcessData& data) override
    {
        // Changes are read before any sample, so the whole block uses one gain and one bypass
        // value.
        ReadParameterChanges(data);
        if (data.numSamples <= 0 || data.numOutputs < 1) return kResultOk;
        // Capped at kMaxChannels so delay_ is never indexed past its two rows.
        const int channels = data.outputs[0].numChannels < kMaxChannels ? data.outputs[0].numChannels : kMaxChannels;
        // An input with fewer channels than the output is ignored and zeros are fed instead, so
        // the output falls silent once the delay drains.
        const bool hasInput = data.numInputs > 0 && data.inputs[0].numChannels >= channels;
        // Bypass passes the delayed input at factor 1; otherwise, for example, gain 0.25 gives
        // 0.5.
        const double factor = bypass_.load() ? 1.0 : 2.0 * gain_.load();
        for (int c = 0; c < channels; ++c) {
            for (int32 i = 0; i < data.numSamples; ++i) {
                double in = 0.0;
                if (hasInput)
                    in = data.symbolicSampleSize == kSample64 ? data.inputs[0].channelBuffers64[c][i]
                                                              : data.inputs[0].channelBuffers32[c][i];
                // Reads the slot written five samples ago before overwriting it, then the cursor
                // steps modulo 5: an input at sample 0 comes out at sample 5.
                const double out = delay_[c][cursor_[c]] * factor;
                delay_[c][cursor_[c]] = in;
                cursor_[c] = (cursor_[c] + 1) % kTestLatency;
                if (data.symbolicSampleSize == kSample64)
                    data.outputs[0].channelBuffers64[c][i] = out;
                else
                    data.outputs[0].channelBuffers32[c][i] = static_cast<float>(out);
            }
        }
        data.outputs[0].silenceFlags = 0;
        return kResultOk;
    }

    tresult VST3_CALL getState(IBStream* stream) override
    {
        if (stream == nullptr) return kResultFalse;
        unsigned char bytes[kTestStateSize];
        const double gain = gain_.load();
        const int32 bypass = bypass_.load() ? 1 : 0;
        // Layout: bytes 0 to 7 the gain double, 8 to 11 the bypass int32, in the machine's byte
        // order; a short write fails the call.
        std::memcpy(bytes, &gain, 8);
        std::memcpy(bytes + 8, &bypass, 4);
        int32 written = 0;
        return stream->write(bytes, kTestStateSize, &written) == kResultOk && written == kTestStateSize ? kResultOk
                                                                                                        : kResultFalse;
    }

    tresult VST3_CALL setState(IBStream* stream) override
    {
        if (stream == nullptr) return kResultFalse;
        // One byte more than the state is asked for, so a stream longer than 12 bytes yields got
        // 13 and is rejected, as is a shorter one.
        unsigned char bytes[kTestStateSize + 1];
        int32 got = 0;
        if (stream->read(bytes, kTestStateSize + 1, &got) != kResultOk || got != kTestStateSize) return kResultFalse;
        double gain = 0;
        int32 bypass = 0;
        std::memcpy(&gain, bytes, 8);
        std::memcpy(&bypass, bytes + 8, 4);
        // Rejects NaN, infinity, a gain outside 0 to 1 and any bypass other than 0 or 1 before
        // anything is changed.
        if (!std::isfinite(gain) || gain < 0 || gain > 1 || (bypass != 0 && bypass != 1)) return kResultFalse;
        gain_ = gain;
        bypass_ = bypass == 1;
        // The parameter objects get the same values so they agree with what process uses.
        if (Parameter* p = parameters().getParameter(kTestGainId)) p->setNormalized(gain);
        if (Parameter* p = parameters().getParameter(kTestBypassId)) p->setNormalized(bypass);
        return kResultOk;
    }

    static std::atomic<int> gLiveEffects;

private:
    void ReadParameterChanges(ProcessData& data)
    {
        ForEachLastParamPoint(data.inputParameterChanges, [this](ParamID id, ParamValue value, int32) {
            // Clamped to 0..1 so out-of-range values never reach the factor.
            if (id == kTestGainId) gain_ = value < 0 ? 0 : value > 1 ? 1 : value;
            if (id == kTestBypassId) bypass_ = value > 0.5;
        });
    }

    std::atomic<double> gain_{0.5};
    std::atomic<bool> bypass_{false};
    double delay_[kMaxChannels][kTestLatency] = {};
    int cursor_[kMaxChannels] = {};
};

std::atomic<int> TestEffect::gLiveEffects{0};

}  // namespace

// The name, subcategories, version and class id here are what the factory info test reads back.
ikit::ModuleDescription ikit::DescribeModule()
{
    return {"Test Maker",
            "https://example.invalid",
            "test@example.invalid",
            kTestEffectClassId,
            "Test Effect",
            "Fx|Delay",
            "1.2.3",
            &ikit::CreatePluginUnderLock<TestEffect>};
}

// What DllMain and InitDll recorded, for the tests to compare with what the
// loader reports. Only this test module exports it.
extern "C" __declspec(dllexport) void TestModuleFacts(HINSTANCE* instance, HINSTANCE* graphics, const char** directory,
                                                      int* liveEffects)
{
    *instance = ikit::ModuleInstanceHandle();
    *graphics = ikit::GraphicsModuleHandle();
    *directory = ikit::ModuleDirectory();
    *liveEffects = TestEffect::gLiveEffects.load();
}

// Makes every following construction throw, or stops that.
extern "C" __declspec(dllexport) void TestModuleFailConstruction(bool fail)
{
    gFailConstruction = fail;
}
