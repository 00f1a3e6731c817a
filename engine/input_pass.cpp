// The input pass of a chunk: clamp, dry line and levels, four samples at a time.
#include "engine/block_chunk.h"
#include "engine/clamp_sample.h"
#include "engine/engine_state.h"

namespace {

const float* InputChannel(const float* const* inputs, int channel)
{
    return inputs != nullptr ? inputs[channel] : nullptr;
}

// The dry line over a chunk: what DelayDry gives sample by sample, copied in the
// runs between the line's wrap-arounds. The runs are short: kept as vector moves
// rather than turned into library copies, whose calls cost more than the moves.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) void DelayDryChunk(EngineChannel& c, const float* x,
                                                                                  int n, float* dry)
{
    int index = static_cast<int>(c.dryIndex);
    for (int i = 0; i < n;) {
        const int run = std::min(n - i, kLatencySamples - index);
        float* line = c.dryDelay + index;
        for (int k = 0; k < Quads(run); k += 4) {
            _mm_storeu_ps(dry + i + k, _mm_loadu_ps(line + k));
            _mm_storeu_ps(line + k, _mm_loadu_ps(x + i + k));
        }
        for (int k = Quads(run); k < run; ++k) {
            dry[i + k] = line[k];
            line[k] = x[i + k];
        }
        i += run;
        index = index + run == kLatencySamples ? 0 : index + run;
    }
    c.dryIndex = static_cast<uint64_t>(index);
}

}  // namespace

void ReadInput(PhaserEngine& e, const float* const* inputs, int start, int n, ChunkScratch& s,
               BlockPeaks& peaks)
{
    const float* in[2] = {InputChannel(inputs, 0), InputChannel(inputs, e.channels == 1 ? 0 : 1)};
    for (int ch = 0; ch < 2; ++ch) {
        float* x = s.x[ch];
        if (in[ch] == nullptr) {
            std::fill_n(x, n, 0.0f);
        } else {
            const float* source = in[ch] + start;
            for (int i = 0; i < Quads(n); i += 4)
                _mm_storeu_ps(x + i, ClampSamples(_mm_loadu_ps(source + i)));
            for (int i = Quads(n); i < n; ++i)
                x[i] = ClampSample(source[i]);
        }
        DelayDryChunk(e.channel[ch], x, n, s.dry[ch]);
    }
    for (int i = 0; i < Quads(n); i += 4) {
        const __m128 left = Magnitudes(_mm_loadu_ps(s.x[0] + i));
        _mm_storeu_ps(s.level + i, _mm_max_ps(left, Magnitudes(_mm_loadu_ps(s.x[1] + i))));
    }
    for (int i = Quads(n); i < n; ++i)
        s.level[i] = std::max(std::fabs(s.x[0][i]), std::fabs(s.x[1][i]));
    peaks.input = std::max<double>(peaks.input, PeakOf(s.level, n));
}
