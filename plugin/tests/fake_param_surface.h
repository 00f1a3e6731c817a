// A parameter set that behaves like the plug-in's (clamped, discrete values snapped,
// non-finite values refused) and logs every call the state operations make.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/param_surface.h"

// Kinds of call the fake records; tests compare whole logs of these.
enum class ParamCall { Begin, Store, Perform, End, Push, Announce };

struct LoggedCall {
    ParamCall call;
    int index;
    bool operator==(const LoggedCall&) const = default;
};

class FakeParamSurface : public ParamSurface {
public:
    FakeParamSurface()
    {
        for (int i = 0; i < kNumParams; ++i)
            values[i] = kParamDefaults[i];
    }

    double ParamValue(int index) const override { return values[index]; }

    // The call is logged before the value is judged, so a refused value still shows as a Store.
    double StoreParamValue(int index, double value) override
    {
        log.push_back({ParamCall::Store, index});
        // A non-finite value leaves the old one; a discrete value is rounded before the clamp, so
        // Stages 2.5 becomes 3.
        if (std::isfinite(value)) {
            if (IsDiscreteParam(index))
                value = std::round(value);
            values[index] = std::clamp(value, double{kParamMins[index]}, double{kParamMaxs[index]});
        }
        // Returns the value normalised to 0 to 1 over the parameter's range, even when the new
        // value was refused.
        return (values[index] - kParamMins[index]) / (kParamMaxs[index] - kParamMins[index]);
    }

    void BeginHostEdit(int index) override { log.push_back({ParamCall::Begin, index}); }
    void PerformHostEdit(int index, double) override { log.push_back({ParamCall::Perform, index}); }
    void EndHostEdit(int index) override { log.push_back({ParamCall::End, index}); }
    void PushValueToEditor(int index, double) override { log.push_back({ParamCall::Push, index}); }
    void AnnouncePresetChange(int index) override { log.push_back({ParamCall::Announce, index}); }

    void SetAll(const float v[kNumParams])
    {
        for (int i = 0; i < kNumParams; ++i)
            values[i] = v[i];
    }

    // Public, so tests read and set values without adding to the log.
    double values[kNumParams];
    std::vector<LoggedCall> log;
};
