// The phaser engine: one plain state record behind an owning handle, driven by
// free functions. The audio thread calls the setters and ProcessEngine; the
// editor thread calls GetEngineMeters and GetSweepSnapshot; the pure functions
// may be called from any thread. Every function does nothing on a null engine.
#pragma once

#include "plugin/parameter_table.h"

#include <array>
#include <cstdint>
#include <memory>

// Samples between the dry input and its aligned output, reported as latency.
inline constexpr int kLatencySamples = 61;

struct PhaserEngine;

struct PhaserEngineDeleter {
    void operator()(PhaserEngine* engine) const;
};
using PhaserEngineHandle = std::unique_ptr<PhaserEngine, PhaserEngineDeleter>;

// Creation and teardown (not the audio thread). The handle is null when the
// record could not be allocated; every other function then does nothing.
void CreatePhaserEngine(PhaserEngineHandle& handle);
void DestroyPhaserEngine(PhaserEngineHandle& handle);

// Audio thread (or while processing is stopped).
void SetSampleRate(PhaserEngine* engine, double fs, int channels);
void SetEngineParams(PhaserEngine* engine, const float values[kNumParams]);
void SetTempo(PhaserEngine* engine, double bpm);
void SetTimeSignature(PhaserEngine* engine, int numerator, int denominator);

// Pure: the rate the engine runs at for a requested one; anything non-finite or
// outside 8000..384000 Hz runs at 48000 Hz.
double EngineSampleRate(double fs);

// Pure: a host tempo the engine takes (finite and positive, held to 30..300 BPM),
// else `last`; and whether a time signature is taken (1..32 beats of a power-of-two
// note value up to 1/32). What is refused keeps the last accepted value.
double AcceptTempo(double bpm, double last);
bool IsUsableTimeSignature(int numerator, int denominator);

// Pure: non-finite values become defaults, then clamped, discrete ones rounded.
std::array<float, kNumParams> SanitizeParams(const float values[kNumParams]);

// Levels of the last ProcessEngine call: maxima, neither held nor decayed.
struct EngineMeters {
    float inputPeak;   // clamped input, before trims
    float wetPeak;     // wet path after width, pan and ducking
    float outputPeak;  // every output sample, written or not
    float duckAmount;  // applied duck reduction, 0..1
};

inline constexpr int kMaxSweepEntries = 48;

// The actual stage centres of the sounding network, published about 60 times a second.
struct SweepSnapshot {
    float leftHz[kMaxSweepEntries];   // channel 0 (left or mid)
    float rightHz[kMaxSweepEntries];  // channel 1 (right or side)
    int32_t count;                    // entries in use, 0..48; the rest read as 0
    float phaseDeg;                   // left LFO phase, 0 up to 360
    float meanLeftHz;                 // geometric means, entries floored at 20 Hz
    float meanRightHz;
};

// Editor thread: the meters of the last call and the latest whole sweep snapshot.
// One reader thread only: the snapshot reader keeps its last whole copy in the
// engine for when the audio thread keeps overtaking it.
EngineMeters GetEngineMeters(const PhaserEngine* engine);
SweepSnapshot GetSweepSnapshot(PhaserEngine* engine);

// Audio thread. One input and one output pointer per engine channel; null inputs
// (or a null single input) read as silence, a null output pointer skips that
// channel. Nothing at all changes when frames <= 0 or outputs is null. With
// hostBypass the output is the input delayed by kLatencySamples, bit for bit.
void ProcessEngine(PhaserEngine* engine, const float* const* inputs, float* const* outputs, int frames,
                   bool hostBypass);

// Pure: seconds the effect keeps sounding after its input stops, for these values at fs.
double TailSeconds(const float values[kNumParams], double fs);
