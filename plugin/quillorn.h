// The product's plug-in class: the 40 parameters, the phaser engine behind the
// host's audio road, latency and tail reports, the state record with its A/B
// slots and the factory presets, and the editor's two creation hooks.
// The same class builds over the VST3 API class (the plug-in module) or over
// the standalone API class (QUILLORN.exe, with IKIT_STANDALONE defined).
// Threads: ProcessBlock, process and OnHostBypass on the host's audio
// thread; construction, activation, reset, state, A/B, presets and the editor
// hooks on the host's UI (main) thread. Words both threads touch are atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/phaser_engine.h"
#include "plugin/param_surface.h"
#include "plugin/state_slots.h"

#ifdef IKIT_STANDALONE
#include "framework/standalone/ikit_app.h"
using QuillornApiBase = ikit::IKitAPP;
#else
#include "framework/vst3/ikit_vst3.h"
using QuillornApiBase = ikit::IKitVST3;
#endif

class EditorPlugin;

class Quillorn final : public QuillornApiBase, private ParamSurface {
public:
    static constexpr int kInternalBlockSize = 512;
    static constexpr int kEditorWidth = 1100;
    static constexpr int kEditorHeight = 760;

    // Both throw when the engine cannot be made.
#ifdef IKIT_STANDALONE
    explicit Quillorn(ikit::StandaloneHost* host);
#else
    Quillorn();
#endif
    ~Quillorn() override;

    // Framework hooks.
    void OnHostResizedEditor(int width, int height) override;
    void OnParamValueChanged(int paramIndex) override;
    bool SerializeState(ikit::StateChunk& chunk) const override;
    int UnserializeState(const ikit::StateChunk& chunk, int pos) override;

    // Processor.
    void ProcessBlock(float** inputs, float** outputs, int frames) override;
    void OnReset() override;
    void OnActivate(bool active) override;

#ifndef IKIT_STANDALONE
    // VST3.
    vst3::tresult VST3_CALL setState(vst3::IBStream* state) override;
    vst3::tresult VST3_CALL getState(vst3::IBStream* state) override;
    vst3::tresult VST3_CALL process(vst3::ProcessData& data) override;
    vst3::uint32 VST3_CALL getTailSamples() override;
#endif

    void UpdateTailSamples();

    // The editor's operations (UI thread).
    void CopyToStoredSlot() { mSlots.CopyToStoredSlot(*this); }
    void SwapABSlots() { mSlots.SwapABSlots(*this); }
    void RestoreFactoryPreset(int index) { mSlots.RestoreFactoryPreset(index, *this); }
    // 0..23 when the current settings are a factory preset, else -1.
    int FindMatchingFactoryPreset() const;

    float StoredValue(int paramIndex) const { return mSlots.StoredValue(paramIndex); }
    int32_t PresetIndex() const { return mSlots.PresetIndex(); }
    bool SlotBShowing() const { return mSlots.SlotBShowing(); }
    bool HostBypass() const { return mHostBypass.load(std::memory_order_relaxed); }
    // The editor polls meters and the sweep snapshot from it.
    PhaserEngine* Engine() const { return mEngine.get(); }

    // Editor creation: a new graphics object (owned by the delegate), and its layout.
    ikit::igfx::IGfxSurface* CreateEditorGraphics();
    void RunEditorLayout(ikit::igfx::IGfxSurface* graphics);

private:
    // ParamSurface: the state, A/B and preset operations act through these.
    double ParamValue(int index) const override;
    double StoreParamValue(int index, double value) override;
    void BeginHostEdit(int index) override { BeginParamEdit(index); }
    void PerformHostEdit(int index, double normalized) override { PerformParamEdit(index, normalized); }
    void EndHostEdit(int index) override { EndParamEdit(index); }
    void PushValueToEditor(int index, double normalized) override;
    void AnnouncePresetChange(int index) override;

#ifndef IKIT_STANDALONE
    void OnHostBypass(bool bypassed) override;
#endif

    void PrepareEngine();
    void CurrentValues(float out[kNumParams]) const { ReadParamValues(*this, out); }
    void ProcessChunk(float** inputs, float** outputs, int offset, int frames, int nIn, int nOut);

    PhaserEngineHandle mEngine;
    StateSlots mSlots;
    std::atomic<double> mSampleRate{48000.0};
    double mLastTempo = 120.0;
    std::atomic<bool> mActive{false};
    bool mResizeGuard = false;
    std::atomic<bool> mHostBypass{false};
    int32_t mTimeSigNumerator = 4;
    int32_t mTimeSigDenominator = 4;
    float mInScratch[2][kInternalBlockSize] = {};
    float mOutScratch[2][kInternalBlockSize] = {};
    // What the editor's controls reach the plug-in through; made when the editor first opens.
    std::shared_ptr<EditorPlugin> mEditorLink;
};
