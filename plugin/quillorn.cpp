// Construction, activation, the tail, the state hooks and the parameter roads.
#include "plugin/quillorn.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "plugin/factory_presets.h"
#include "plugin/quillorn_params.h"
#include "plugin/state_chunk_io.h"

namespace {

// Caps the rounded tail before the cast to int, so a very long or unbounded tail from TailSeconds
// is reported as this finite maximum rather than overflowing the int.
constexpr double kMaxTailSamples = 2147483646.0;  // one below the infinite-tail marker

// Packs four characters into one word with the first character in the most significant byte and
// the fourth in the least.
constexpr int32_t FourCharCode(const char (&code)[5])
{
    return (code[0] << 24) | (code[1] << 16) | (code[2] << 8) | code[3];
}

// Builds the framework configuration once per instance: the parameter count comes from the
// parameter table, the preset count from the factory bank, and the editor's default size from the
// class constants, with fixed lower and upper bounds for host resizing.
ikit::PluginConfig MakeConfig()
{
    ikit::PluginConfig config;
    config.paramCount = kNumParams;
    config.presetCount = kNumFactoryPresets;
    config.channelIO = "1-1 2-2";
    config.pluginName = "QUILLORN";
    config.productName = "QUILLORN";
    config.makerName = "VELDRANIX";
    config.version = 0x101;
    config.uniqueId = FourCharCode("Qlrn");
    config.makerId = FourCharCode("Vdrx");
    config.latency = kLatencySamples;
    config.pluginType = ikit::kPluginEffect;
    config.hostMayResize = true;
    config.hasEditor = true;
    config.editorWidth = Quillorn::kEditorWidth;
    config.editorHeight = Quillorn::kEditorHeight;
    config.minWidth = 366;
    config.maxWidth = 3300;
    config.minHeight = 253;
    config.maxHeight = 2280;
    return config;
}

}  // namespace

#ifdef IKIT_STANDALONE
// The order matters: the parameters must be defined before the presets and the stored slot read
// their values, the stored A/B slot starts as a copy of the defaults, and the first tail is
// reckoned at the 48000 Hz starting rate until PrepareEngine stores the real one.
Quillorn::Quillorn(ikit::StandaloneHost* host) : IKitAPP(host, MakeConfig())
#else
Quillorn::Quillorn() : IKitVST3(MakeConfig())
#endif
{
    CreatePhaserEngine(mEngine);
    // Throwing here abandons construction, so the host never gets an instance without an engine.
    if (!mEngine)
        throw std::bad_alloc();
    DefineQuillornParams(*this);
    StoreFactoryPresetSlots(*this);
    mSlots.CopyToStoredSlot(*this);
    UpdateTailSamples();
    SetGraphicsFactory([this] { return CreateEditorGraphics(); });
    SetLayoutFunction([this](ikit::igfx::IGfxSurface* graphics) { RunEditorLayout(graphics); });
}

Quillorn::~Quillorn()
{
    DestroyPhaserEngine(mEngine);
}

// Deactivation only clears the active flag, which makes ProcessBlock write silence; activation
// runs the full preparation again.
void Quillorn::OnActivate(bool active)
{
    if (!active) {
        mActive.store(false, std::memory_order_relaxed);  // the engine keeps its state
        return;
    }
    PrepareEngine();
}

void Quillorn::OnReset()
{
    PrepareEngine();
}

// The rate is stored before the tail is recomputed because UpdateTailSamples reads mSampleRate,
// and mActive is set only as the last step, so the audio thread starts processing only after the
// parameters and rate are in the engine.
void Quillorn::PrepareEngine()
{
    // The tail must be counted at the rate the engine actually runs.
    const double fs = EngineSampleRate(SampleRate());
    mSampleRate.store(fs, std::memory_order_relaxed);
    UpdateTailSamples();
    float values[kNumParams];
    CurrentValues(values);
    SetEngineParams(mEngine.get(), values);
    // Two engine channels always: a mono bus is spread over both and summed back.
    ::SetSampleRate(mEngine.get(), fs, 2);
    SetLatencySamples(kLatencySamples);
    mActive.store(true, std::memory_order_relaxed);
}

// Rounds the tail up to whole samples, for example 2.5 s at 48000 Hz gives 120000 samples; a zero,
// negative or NaN result reports no tail.
void Quillorn::UpdateTailSamples()
{
    float values[kNumParams];
    CurrentValues(values);
    const double fs = mSampleRate.load(std::memory_order_relaxed);
    const double samples = std::ceil(TailSeconds(values, fs) * fs);
    SetTailSamples(samples > 0.0 ? static_cast<int>(std::min(samples, kMaxTailSamples)) : 0);
}

// Any parameter change recomputes the tail, whichever parameter it was, since the tail depends on
// the full value set.
void Quillorn::OnParamValueChanged(int /*paramIndex*/)
{
    UpdateTailSamples();
}

// Writes only the 340-byte record, with no bypass word; the VST3 stream with bypass is written by
// getState.
bool Quillorn::SerializeState(ikit::StateChunk& chunk) const
{
    return AppendStateChunk(chunk, mSlots.Capture(*this));
}

int Quillorn::UnserializeState(const ikit::StateChunk& chunk, int pos)
{
    // A negative chunk size is taken as zero, so the span is then empty rather than huge.
    const std::span<const uint8_t> bytes(chunk.Data(), static_cast<size_t>(std::max(chunk.Size(), 0)));
    return mSlots.UnserializeState(bytes, pos, *this);
}

int Quillorn::FindMatchingFactoryPreset() const
{
    float values[kNumParams];
    CurrentValues(values);
    return ::FindMatchingFactoryPreset(values);
}

double Quillorn::ParamValue(int index) const
{
    return GetParam(index)->Value();
}

// Returns the normalized value the parameter settled on after its own range and step handling,
// which the callers then pass to the editor or the host.
double Quillorn::StoreParamValue(int index, double value)
{
    ikit::IParam* param = GetParam(index);
    param->SetValue(value);
    const double normalized = param->NormalizedValue();
#ifndef IKIT_STANDALONE
    // Hosts read the controller's copy back, so it follows every restore and swap.
    SetParameterObject(index, normalized);
#endif
    return normalized;
}

void Quillorn::PushValueToEditor(int index, double normalized)
{
    PushParamValueToControls(index, normalized, true);
}

void Quillorn::AnnouncePresetChange(int index)
{
    // Both the processing-side and the UI-side handlers hear of the change, tagged as coming from
    // a preset, with no sample offset.
    OnParamChange(index, ikit::kSourcePreset, -1);
    OnUIParamChange(index, ikit::kSourcePreset);
}

void Quillorn::OnHostResizedEditor(int width, int height)
{
    ikit::igfx::IGfxSurface* graphics = GetGraphics();
    // The guard drops any call that arrives while a resize is running, including one made from
    // inside ResizeEditor itself.
    if (mResizeGuard || !graphics || width <= 0 || height <= 0)
        return;
    const float screenScale = graphics->GetPlatformWindowScale();
    if (!std::isfinite(screenScale) || screenScale <= 0.0f)
        return;
    mResizeGuard = true;
    // The fit is the smaller of the two axis ratios, for example a 800x600 window at screen scale
    // 1 gives min(600/760, 800/1100) = 0.727, which is clamped to 0.85, so the host is asked for
    // the size at 0.85.
    const float fit = std::min(static_cast<float>(height) / (screenScale * kEditorHeight),
                               static_cast<float>(width) / (screenScale * kEditorWidth));
    const float scale = std::clamp(fit, 0.85f, 1.5f);
    // Only a clamped scale asks the host for the size that scale gives.
    graphics->ResizeEditor(kEditorWidth, kEditorHeight, scale, scale != fit);
    mResizeGuard = false;
}
