// The controller half: parameter objects and units, the host's value calls,
// the editor's edits towards the host, program names, MIDI mapping and the
// channel context.
#include <cmath>
#include <cstdio>
#include <new>

#include "base/strings.h"
#include "base/unit.h"
#include "ikit_vst3.h"
#include "ikit_vst3_midi_cc_names.h"

namespace ikit {

// Instruments get no bypass parameter. Each plug-in parameter is published with its index as id,
// under the unit AddParamGroup gives its group.
void IKitVST3::CreateVST3Parameters(bool isInstrument, bool takesMidi)
{
    if (!isInstrument)
        bypass_ = static_cast<IKitVST3BypassParameter*>(
            parameters().addParameter(new (std::nothrow) IKitVST3BypassParameter()));
    addUnit(new (std::nothrow) vst3::Unit(vst3::kRootUnitId, vst3::kNoParentUnitId, "Root"));
    for (int i = 0; i < ParamCount(); ++i) {
        IParam* param = GetParam(i);
        const int unit = AddParamGroup(param->ParamGroup());
        parameters().addParameter(new (std::nothrow) IKitVST3Parameter(*param, static_cast<vst3::ParamID>(i), unit));
    }
    // Group units by their 1-based position; a second initialize finds the
    // groups already listed and builds the same units again.
    for (int g = 1; g <= ParamGroupCount(); ++g)
        addUnit(new (std::nothrow) vst3::Unit(g, vst3::kRootUnitId, ParamGroupAt(g - 1)));
    if (takesMidi)
        CreateMidiParameters();
}

void IKitVST3::CreateMidiParameters()
{
    // MIDI units follow the group units: with three groups, "MIDI CCs" is unit 4 and "CH1" unit 5
    // beneath it. Only channel 0's controllers are published, as ids kMidiCCParamBase + 0..129;
    // pitch bend defaults to 0.5, its centre.
    const vst3::UnitID midiUnit = ParamGroupCount() + 1;
    const vst3::UnitID channelUnit = midiUnit + 1;
    addUnit(new (std::nothrow) vst3::Unit(midiUnit, vst3::kRootUnitId, "MIDI CCs"));
    char channelName[16];
    std::snprintf(channelName, sizeof(channelName), "CH%i", 1);
    addUnit(new (std::nothrow) vst3::Unit(channelUnit, midiUnit, channelName));
    auto add = [&](int controller, const char* name, double defaultValue) {
        parameters().addParameter(vst3::makeParameterInfo(kMidiCCParamBase + controller, name, "", 0, defaultValue,
                                                          channelUnit, 0));
    };
    for (int c = 0; c < 128; ++c)
        add(c, MidiControllerName(c), 0.0);
    add(kMidiCCAftertouch, "Channel Aftertouch", 0.0);
    add(kMidiCCPitchBend, "Pitch Bend", 0.5);
}

// An unknown id or a non-finite value changes nothing and answers false. For a plug-in parameter
// the object and the parameter take the value, OnUIParamChange runs and the controls are updated;
// bypass and MIDI ids only move their object.
vst3::tresult VST3_CALL IKitVST3::setParamNormalized(vst3::ParamID id, vst3::ParamValue value)
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        vst3::Parameter* object = parameters().getParameter(id);
        if (!object || !std::isfinite(value))
            return vst3::kResultFalse;
        object->setNormalized(value);
        if (id < static_cast<vst3::ParamID>(ParamCount())) {
            const int index = static_cast<int>(id);
            GetParam(index)->SetFromNormalized(value);
            OnUIParamChange(index, kSourceHost);
            PushParamValueToControls(index, value, true);
        } else if (id == kPresetParamId && PresetCount() > 0) {
            const double n = value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;
            RecallPresetSlot(static_cast<int>(std::lround((PresetCount() - 1) * n)));
        }
        return vst3::kResultOk;
    });
}

// Ids equal parameter indices; an index with no object is ignored.
void IKitVST3::SetParameterObject(int paramIndex, double normalized)
{
    if (vst3::Parameter* object = parameters().getParameter(static_cast<vst3::ParamID>(paramIndex)))
        object->setNormalized(normalized);
}

void IKitVST3::SyncParameterObjectValues()
{
    for (int i = 0; i < ParamCount(); ++i)
        SetParameterObject(i, GetParam(i)->NormalizedValue());
}

void IKitVST3::SyncParameterObjects(bool bypassed)
{
    SyncParameterObjectValues();
    // The bypass object exists only for non-instruments and until terminate, and takes 1.0 or 0.0.
    if (bypass_)
        bypass_->setNormalized(bypassed ? 1.0 : 0.0);
}

// Objects take the current values before the group edit opens, and the base's edits go out between
// startGroupEdit and finishGroupEdit so the host sees them as one group.
void IKitVST3::SendParamsToHostFromUI()
{
    SyncParameterObjectValues();
    startGroupEdit();
    IKitAPIBase::SendParamsToHostFromUI();
    finishGroupEdit();
}

void IKitVST3::SetParamFromUserInterface(int paramIndex, double normalized)
{
    // The controller's object is updated before the base passes the value on.
    SetParameterObject(paramIndex, normalized);
    IKitAPIBase::SetParamFromUserInterface(paramIndex, normalized);
}

void IKitVST3::NotifyParamInfoChanged()
{
    // Without a component handler from the host nothing is announced.
    if (componentHandler())
        restartComponent(vst3::kParamTitlesChanged);
}

vst3::tresult VST3_CALL IKitVST3::getProgramName(vst3::ProgramListID listId, vst3::int32 programIndex,
                                                  vst3::String128 name)
{
    // Names come only from the list whose id equals kPresetParamId, and only when at least one
    // preset exists.
    if (!name || PresetCount() < 1 || listId != static_cast<vst3::ProgramListID>(kPresetParamId))
        return vst3::kResultFalse;
    vst3::toString128(PresetNameAt(programIndex), name);
    return vst3::kResultOk;
}

vst3::tresult VST3_CALL IKitVST3::getMidiControllerAssignment(vst3::int32 busIndex, vst3::int16 channel,
                                                               vst3::CtrlNumber midiControllerNumber,
                                                               vst3::ParamID& id)
{
    // Controller parameters exist only for channel 0 of plug-ins that take
    // MIDI; any other answer would map a controller onto nothing, or onto a
    // real parameter.
    if (!TakesMidiIn() || busIndex != 0 || channel != 0 || midiControllerNumber < 0 ||
        midiControllerNumber > kMidiCCPitchBend)
        return vst3::kResultFalse;
    // Controller 7 maps to kMidiCCParamBase + 7 and pitch bend (129) to kMidiCCParamBase + 129,
    // the ids CreateMidiParameters publishes.
    id = kMidiCCParamBase + static_cast<vst3::ParamID>(midiControllerNumber);
    return vst3::kResultOk;
}

vst3::tresult VST3_CALL IKitVST3::setChannelContextInfos(vst3::IAttributeList* list)
{
    // A null list answers false; attributes the list lacks keep their old values.
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        return ReadChannelContext(list, channel_) ? vst3::kResultOk : vst3::kResultFalse;
    });
}

void IKitVST3::GetChannelColor(int& red, int& green, int& blue) const
{
    // Alpha is dropped: 0xFF336699 gives red 51, green 102, blue 153.
    red = static_cast<int>((channel_.colour >> 16) & 0xFF);
    green = static_cast<int>((channel_.colour >> 8) & 0xFF);
    blue = static_cast<int>(channel_.colour & 0xFF);
}

}  // namespace ikit
