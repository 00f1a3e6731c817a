/*
 * Copies a full parameter set into the plug-in through ParamSurface, or reads the current set back
 * out, one parameter at a time in index order.
 */
#include "plugin/param_surface.h"

void ApplyParamValues(ParamSurface& params, const float values[kNumParams], bool notifyHost)
{
    for (int i = 0; i < kNumParams; ++i) {
        // With notifyHost, each store sits inside its own begin, perform and end gesture, and the
        // host receives the normalised value that StoreParamValue returned.
        if (notifyHost)
            params.BeginHostEdit(i);
        const double normalized = params.StoreParamValue(i, values[i]);
        if (notifyHost) {
            params.PerformHostEdit(i, normalized);
            params.EndHostEdit(i);
        }
        params.PushValueToEditor(i, normalized);
    }
    for (int i = 0; i < kNumParams; ++i)
        params.AnnouncePresetChange(i);
}

void ReadParamValues(const ParamSurface& params, float out[kNumParams])
{
    for (int i = 0; i < kNumParams; ++i)
        out[i] = static_cast<float>(params.ParamValue(i));
}
