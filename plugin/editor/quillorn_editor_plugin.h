// The editor's view of the product's plug-in class, in whichever build
// (plug-in module or standalone program) it is compiled. UI thread only.
#pragma once

#include "plugin/editor/editor_plugin.h"
#include "plugin/quillorn.h"

class QuillornEditorPlugin final : public EditorPlugin {
public:
    explicit QuillornEditorPlugin(Quillorn& plugin) : mPlugin(plugin) {}

    double ParamValue(int paramIndex) const override
    {
        const ikit::IParam* param = mPlugin.GetParam(paramIndex);
        return param ? param->Value() : 0.0;
    }
    void SwapABSlots() override { mPlugin.SwapABSlots(); }
    void CopyToStoredSlot() override { mPlugin.CopyToStoredSlot(); }
    bool SlotBShowing() const override { return mPlugin.SlotBShowing(); }
    void RestoreFactoryPreset(int index) override { mPlugin.RestoreFactoryPreset(index); }
    int FindMatchingFactoryPreset() const override { return mPlugin.FindMatchingFactoryPreset(); }
    EngineMeters GetEngineMeters() const override { return ::GetEngineMeters(mPlugin.Engine()); }
    SweepSnapshot GetSweepSnapshot() override { return ::GetSweepSnapshot(mPlugin.Engine()); }

private:
    Quillorn& mPlugin;
};
