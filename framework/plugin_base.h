// Host-neutral middle layer of every plug-in object: identity (names, ids,
// version), what is known of the host, the preset slots, and the state hooks
// every state road passes through. The plug-in class overrides the two state
// hooks with its own record; the defaults store the bare parameter values.
// UI thread (parameter values are atomic, so the audio thread reads whole values).
#pragma once

#include "framework/gfx_editor_bridge.h"
#include "framework/heap_string.h"
#include "framework/preset_slot.h"
#include "framework/state_chunk.h"

namespace ikit {

enum EPluginApi { kApiVST3 = 1, kApiStandalone = 5 };

class IPluginBase : public igfx::IGfxEditorBridge {
public:
    IPluginBase(int paramCount, int presetCount);
    ~IPluginBase() override;

    virtual void NotifyParamInfoChanged() {}
    // Writers append to the chunk and answer success; readers return the
    // position after what they read, or -1 and leave the plug-in as it was.
    virtual bool SerializeState(StateChunk& chunk) const { return SerializeParams(chunk); }
    virtual int UnserializeState(const StateChunk& chunk, int pos) { return UnserializeParams(chunk, pos); }
    virtual void OnPresetRecalled() {}

    int PresetCount() const { return presets_.Count(); }
    // The slot's name; "" outside the slots.
    const char* PresetNameAt(int index) const;
    // Fills the first empty slot; nothing happens when all are filled.
    void StorePresetFromChunk(const char* name, const StateChunk& chunk);
    // Recalls a stored slot, or captures the current state into an empty one.
    bool RecallPresetSlot(int index);
    int CurrentPresetIndex() const { return currentPreset_; }

    bool SerializeParams(StateChunk& chunk) const;
    // On success every parameter is notified with the source "Preset".
    int UnserializeParams(const StateChunk& chunk, int pos);
    // Appends all of the source; the target's new size (unchanged when it cannot grow).
    static int AppendChunk(StateChunk& target, const StateChunk& source);

    // Distinct parameter group names in order of first appearance; the
    // 1-based position of a group is its host unit id.
    int AddParamGroup(const char* group);
    int ParamGroupCount() const { return groups_.Count(); }
    const char* ParamGroupAt(int index) const { return groups_.Get(index); }

    const char* PluginName() const { return pluginName_.Get(); }
    const char* ProductName() const { return productName_.Get(); }
    const char* MakerName() const { return makerName_.Get(); }
    int UniqueId() const { return uniqueId_; }
    int MakerId() const { return makerId_; }
    int PluginVersion() const { return version_; }
    int HostVersion() const { return hostVersion_; }
    int HostId() const { return hostId_; }
    const char* HostName() const { return hostName_.Get(); }
    int PluginApi() const { return api_; }
    bool HasEditor() const { return hasEditor_; }
    bool HostMayResize() const { return hostMayResize_; }

protected:
    int currentPreset_ = 0;
    HeapString pluginName_;
    HeapString productName_;
    HeapString makerName_;
    int uniqueId_ = 0;
    int makerId_ = 0;
    int version_ = 0;
    int hostVersion_ = 0;
    int hostId_ = -1;
    HeapString hostName_;
    int api_ = 0;
    HeapString extraText1_;
    HeapString extraText2_;
    bool hasEditor_ = false;
    bool hostMayResize_ = false;

private:
    PointerList<const char> groups_{4096, false};
    PointerList<PresetSlot> presets_{4096};
};

}  // namespace ikit
