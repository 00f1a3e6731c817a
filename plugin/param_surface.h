// What the state, A/B and preset operations need from the plug-in object: its 40
// parameter values and the framework roads that store, announce and show them.
// The plug-in class implements it; every call comes on the UI (main) thread.
#pragma once

#include "plugin/parameter_table.h"

class ParamSurface {
public:
    virtual ~ParamSurface() = default;

    // Current value in real units.
    virtual double ParamValue(int index) const = 0;
    // Stores the clamped and snapped value by one atomic exchange and returns the
    // normalised value the parameter now holds.
    virtual double StoreParamValue(int index, double value) = 0;
    // The host's edit gesture for one parameter.
    virtual void BeginHostEdit(int index) = 0;
    virtual void PerformHostEdit(int index, double normalized) = 0;
    virtual void EndHostEdit(int index) = 0;
    // Shows the value on the editor's controls bound to the parameter.
    virtual void PushValueToEditor(int index, double normalized) = 0;
    // Raises the plug-in's change hooks with the source "Preset".
    virtual void AnnouncePresetChange(int index) = 0;
};

// Every parameter takes its value from `values`, then every change is announced, so
// the change hooks already see the whole new set.
void ApplyParamValues(ParamSurface& params, const float values[kNumParams], bool notifyHost);

// The 40 parameter values as the state record keeps them.
void ReadParamValues(const ParamSurface& params, float out[kNumParams]);
