/*
 * Implements the host-facing base of the plug-in object. The constructor copies the configuration
 * and traces it, and edits from the editor are applied to the parameter and passed on to the host.
 * MIDI and SysEx from the UI go into rings for the audio thread, and a 20 ms editor timer drains
 * the to-UI rings into the controls. Hooks such as OnHostSet, OnParamChange and OnEditorIdle come
 * last in their paths, after the object's own state is updated.
 */
#include "framework/api_base.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "framework/known_host.h"
#include "framework/time_stamp.h"
#include "framework/trace.h"

namespace ikit {

namespace {

constexpr int kMaxNameLength = 128;

// Traced once per instance; the text is process-wide like the trace itself.
void TraceConstruction(const char* pluginName)
{
    // One static buffer serves every instance, so each construction overwrites its text.
    static char stamp[32];
    const std::time_t now = std::time(nullptr);
    struct tm local = {}, utc = {};
    // Both conversions must succeed by returning 0, or nothing is traced.
    if (localtime_s(&local, &now) != 0 || gmtime_s(&utc, &now) != 0)
        return;
    FormatTimeStamp(stamp, local, utc);
    TraceCall("ikit::IKitAPIBase::IKitAPIBase", __LINE__, "%s:%s", stamp, pluginName);
}

}  // namespace

IKitAPIBase::IKitAPIBase(const PluginConfig& config, int api)
    : IPluginBase(config.paramCount, config.presetCount), reservedSwitch_(config.reservedSwitch)
{
    pluginName_.Set(config.pluginName, kMaxNameLength);
    productName_.Set(config.productName, kMaxNameLength);
    makerName_.Set(config.makerName, kMaxNameLength);
    uniqueId_ = config.uniqueId;
    makerId_ = config.makerId;
    version_ = config.version;
    api_ = api;
    hasEditor_ = config.hasEditor;
    hostMayResize_ = config.hostMayResize;
    extraText1_.Set(config.extraText1);
    extraText2_.Set(config.extraText2);
    SetEditorSize(config.editorWidth, config.editorHeight);
    SetEditorSizeLimits(config.minWidth, config.maxWidth, config.minHeight, config.maxHeight);
    // Traced only after the name is set, so PluginName() gives the configured text.
    TraceConstruction(PluginName());
}

IKitAPIBase::~IKitAPIBase()
{
    // The timer is stopped before it is released, because its callback holds this.
    if (editorTimer_)
        editorTimer_->StopTimer();
    editorTimer_.reset();
}

bool IKitAPIBase::ParamValuesMatch(const double* values, int start) const
{
    // With no values, only a plug-in without parameters counts as matching.
    if (!values)
        return ParamCount() == 0;
    for (int i = 0; i < ParamCount(); ++i) {
        const float current = static_cast<float>(GetParam(i)->Value());
        const float other = static_cast<float>(values[start + i]);
        // Values are compared at float precision within 1e-5, so 0.5 against 0.500004 matches; the
        // negated less-than makes a NaN on either side a mismatch.
        if (!(std::fabs(current - other) < 1e-5f))
            return false;
    }
    return true;
}

void IKitAPIBase::QueueParamValueForUI(int paramIndex, double value, bool normalized)
{
    if (normalized) {
        const IParam* param = GetParam(paramIndex);
        // Only the normalized form needs the parameter, so an unknown index is dropped there,
        // while a plain value is queued as given.
        if (!param)
            return;
        value = param->ValueFromNormalized(value);
    }
    if (std::isfinite(value))  // a control cannot show NaN or infinity
        paramValues_.Push({paramIndex, value});
}

void IKitAPIBase::SendParamsToHostFromUI()
{
    for (int i = 0; i < ParamCount(); ++i)
        PerformParamEdit(i, GetParam(i)->NormalizedValue());
}

void IKitAPIBase::SetParamFromUserInterface(int paramIndex, double normalized)
{
    // The apply step runs first, setting the parameter, telling the host and raising
    // OnParamChange; then the parameter is set again and OnUIParamChange follows.
    ApplyParamChangeFromEditor(paramIndex, normalized);
    if (IParam* param = GetParam(paramIndex))
        param->SetFromNormalized(normalized);
    OnUIParamChange(paramIndex, kSourceUI);
}

void IKitAPIBase::ApplyParamChangeFromEditor(int paramIndex, double normalized)
{
    IParam* param = GetParam(paramIndex);
    // The host must never be sent a value that is no number.
    if (!param || !std::isfinite(normalized))
        return;
    param->SetFromNormalized(normalized);
    PerformParamEdit(paramIndex, normalized);
    OnParamChange(paramIndex, kSourceUI, -1);
}

bool IKitAPIBase::RequestEditorResize(int width, int height, bool tellHost)
{
    // The host's answer is returned, and the base ResizeHostView always refuses with false.
    if (tellHost)
        return ResizeHostView(width, height);
    // The host has sized itself already; the size kept (the one the host
    // reads back) is the one the editor took inside it.
    SetEditorSize(width, height);
    return true;
}

void IKitAPIBase::SendMessageFromUI(int messageTag, int controlTag, int size, const void* data)
{
    OnTaggedMessage(messageTag, controlTag, size, data);
}

void IKitAPIBase::QueueMidiFromUI(const MidiMessage& message)
{
    midiFromUI_.Push(message);
}

void IKitAPIBase::QueueSysExFromUI(const SysExMessage& message)
{
    SysExRecord record;
    if (MakeSysExRecord(message, record))
        sysExFromUI_.Push(record);
}

void IKitAPIBase::SetHost(const char* name, int version)
{
    hostName_.Set(name);
    hostId_ = LookUpHostId(name);
    hostVersion_ = version;
    char versionText[32];
    // The version packs major from bit 16 up, minor in bits 8 to 15 and patch in the low byte, so
    // 0x010203 gives v1.2.3.
    std::snprintf(versionText, sizeof(versionText), "v%d.%d.%d", version >> 16, (version >> 8) & 0xFF,
                  version & 0xFF);
    // The "un" prefix turns the tag into host_unknown for names that LookUpHostId maps to
    // kHostUnknown.
    const char* known = hostId_ == kHostUnknown ? "un" : "";
    TraceCall("ikit::IKitAPIBase::SetHost", __LINE__, "host_%sknown:%s:%s", known, HostName(), versionText);
    LogMessage(__LINE__, "host_%sknown:%s:%s", known, HostName(), versionText);
    // The hook comes last, so overrides see the name, id and version already set.
    OnHostSet();
}

void IKitAPIBase::StartEditorTimer()
{
    editorTimer_ = CreateTimer([this](Timer&) { OnEditorTimer(); }, kEditorTimerMs);
}

void IKitAPIBase::OnEditorTimer()
{
    // The plug-in build has no producer for the value ring; the standalone one does.
    ParamValueRecord value;
    // Each ring is emptied fully on every tick, in the order parameter values, MIDI, SysEx, and
    // then OnEditorIdle runs.
    while (paramValues_.Pop(value))
        PushParamValueToControls(value.index, value.value, false);
    MidiMessage midi;
    while (midiToUI_.Pop(midi))
        PushMidiToControls(midi);
    SysExRecord sysEx;
    while (sysExToUI_.Pop(sysEx))
        if (sysEx.size >= 0 && sysEx.size <= SysExRecord::kMaxSize)  // never read past the record
            PushSysExToUI(sysEx.View());
    OnEditorIdle();
}

}  // namespace ikit
