// Where a parameter change came from; passed with every change notification.
// Constants only; any thread.
#pragma once

namespace ikit {

enum ParamChangeSource {
    kSourceReset = 0,
    kSourceHost,
    kSourcePreset,
    kSourceUI,
    kSourceEditorDelegate,
    kSourceRecompile,
    kSourceUnknown,
    kNumParamChangeSources
};

// Text of a source for traces; out-of-range codes read as "Unknown".
inline const char* ParamChangeSourceText(int source)
{
    static const char* const kTexts[kNumParamChangeSources] = {
        "Reset", "Host", "Preset", "UI", "Editor Delegate", "Recompile", "Unknown"};
    return (source >= 0 && source < kNumParamChangeSources) ? kTexts[source] : "Unknown";
}

}  // namespace ikit
