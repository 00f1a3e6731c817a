// Construction, identity, the component's life and its buses.
#include "ikit_vst3.h"

#include <new>
#include <vector>

#include "base/strings.h"
#include "framework/known_host.h"
#include "ikit_vst3_speakers.h"

namespace ikit {

namespace {

// The context fields the processor base copies into the time info; hosts may
// leave out whatever is not asked for.
constexpr vst3::uint32 kContextNeeds =
    vst3::IProcessContextRequirements::kNeedProjectTimeMusic | vst3::IProcessContextRequirements::kNeedBarPositionMusic |
    vst3::IProcessContextRequirements::kNeedCycleMusic | vst3::IProcessContextRequirements::kNeedTempo |
    vst3::IProcessContextRequirements::kNeedTimeSignature | vst3::IProcessContextRequirements::kNeedTransportState;

// Bytes of UTF-8 host name; the buffer adds one for a terminator.
constexpr int kHostNameBytes = 128;

}  // namespace

// The editor timer starts at construction, so OnEditorIdle can announce a latency left pending
// during activation or an audio call.
IKitVST3::IKitVST3(const PluginConfig& config)
    : IKitAPIBase(config, kApiVST3), IKitVST3ProcessorBase(config, this)
{
    processContextRequirements_ = kContextNeeds;
    StartEditorTimer();
}

IKitVST3::~IKitVST3() = default;

// A null out-pointer is refused; otherwise it is cleared first so a miss leaves null, and
// interfaces not added here go to the single-component effect.
vst3::tresult VST3_CALL IKitVST3::queryInterface(const vst3::TUID iid, void** obj)
{
    if (!obj)
        return vst3::kInvalidArgument;
    *obj = nullptr;
    if (vst3::offerInterface<vst3::IMidiMapping>(iid, this, obj) ||
        vst3::offerInterface<vst3::ChannelContext::IInfoListener>(iid, this, obj))
        return vst3::kResultOk;
    return vst3::SingleComponentEffect::queryInterface(iid, obj);
}

// Matches its own class name, and asks the base chain only when includeBases is set.
bool IKitVST3::isTypeOf(const char* name, bool includeBases) const
{
    return sameName(name, "IKitVST3") || (includeBases && vst3::SingleComponentEffect::isTypeOf(name, true));
}

vst3::tresult VST3_CALL IKitVST3::initialize(vst3::FUnknown* context)
{
    // Exceptions answer kResultFalse; a failing base initialize is returned before any bus or
    // parameter is created.
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        const vst3::tresult result = vst3::SingleComponentEffect::initialize(context);
        if (result != vst3::kResultOk)
            return result;
        CreateBuses();
        CreateVST3Parameters(PluginType() == kPluginInstrument, TakesMidiIn());
        // Named only when no host was identified before; a failed query or getName leaves it
        // unset, and OnHostSet runs anyway.
        if (HostId() == kHostUninit) {
            if (auto host = vst3::queryRef<vst3::IHostApplication>(context)) {
                vst3::String128 name16 = {};
                if (host->getName(name16) == vst3::kResultOk) {
                    char name[kHostNameBytes + 1];
                    vst3::fromString128(name16, name, sizeof(name));
                    SetHost(name, 0);
                }
            }
        }
        OnHostSet();
        NotifyAllParamsChanged(kSourceReset);
        return vst3::kResultOk;
    });
}

// Cleared before the base terminates, so SyncParameterObjects then skips the bypass.
vst3::tresult VST3_CALL IKitVST3::terminate()
{
    bypass_ = nullptr;  // the container lets go of it now
    return vst3::SingleComponentEffect::terminate();
}

vst3::tresult VST3_CALL IKitVST3::setActive(vst3::TBool state)
{
    // The flag reads false during OnActivate in both directions, so a latency change made there
    // off the audio thread is stored and, with a component handler, announced at once instead of
    // left pending.
    return GuardedCall<vst3::tresult>(vst3::kResultOk, [&] {
        ApplyPendingLatency();
        if (!state)
            active_.store(false);
        OnActivate(state != 0);
        if (state)
            active_.store(true);
        return vst3::kResultOk;
    });
}

// An out-of-range config index, such as -1, adds nothing. The first bus is main and active by
// default; the rest are aux and start inactive.
void IKitVST3::AddAudioBusesFrom(int direction, int configIndex)
{
    if (configIndex < 0 || configIndex >= static_cast<int>(IOConfigs().size()))
        return;
    const std::vector<BusSpec>& buses = IOConfigs()[configIndex].Buses(direction);
    const int count = static_cast<int>(buses.size());
    for (int i = 0; i < count; ++i) {
        HeapString name;
        BusDisplayName(direction, i, count, name);
        vst3::String128 name16;
        vst3::toString128(name.Get(), name16);
        const vst3::SpeakerArrangement arrangement = SpeakerArrangementFor(buses[i].channels);
        const vst3::BusType type = i == 0 ? vst3::BusType{vst3::kMain} : vst3::BusType{vst3::kAux};
        const vst3::uint32 flags = i == 0 ? vst3::uint32{vst3::BusInfo::kDefaultActive} : 0u;
        if (direction == kInput)
            addAudioInput(name16, arrangement, type, flags);
        else
            addAudioOutput(name16, arrangement, type, flags);
    }
}

void IKitVST3::AddAudioBuses(int inputConfig, int outputConfig)
{
    AddAudioBusesFrom(kInput, inputConfig);
    AddAudioBusesFrom(kOutput, outputConfig);
    // Hosts skip effects without an audio output.
    if (PluginType() == kPluginMidiEffect && MaxBusCount(kOutput, nullptr) == 0)
        addAudioOutput(u"Dummy Output", vst3::kArrangementEmpty, vst3::kMain, 0);
}

void IKitVST3::CreateBuses()
{
    // Both start at -1, which AddAudioBusesFrom rejects, so a direction given no index gets no
    // audio buses.
    int inputConfig = -1, outputConfig = -1;
    MaxBusCount(kInput, &inputConfig);
    MaxBusCount(kOutput, &outputConfig);
    AddAudioBuses(inputConfig, outputConfig);
    // Event buses, one channel each, come after the audio buses.
    if (TakesMidiIn())
        addEventInput(u"MIDI Input", 1);
    if (ProducesMidiOut())
        addEventOutput(u"MIDI Output", 1);
}

vst3::tresult VST3_CALL IKitVST3::setBusArrangements(vst3::SpeakerArrangement* inputs, vst3::int32 numIns,
                                                      vst3::SpeakerArrangement* outputs, vst3::int32 numOuts)
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        return ApplyBusArrangements(inputs, numIns, outputs, numOuts) ? vst3::kResultOk : vst3::kResultFalse;
    });
}

bool IKitVST3::ApplyBusArrangements(const vst3::SpeakerArrangement* inputs, int numIns,
                                    const vst3::SpeakerArrangement* outputs, int numOuts)
{
    // These hosts propose arrangements the plug-in cannot match and then
    // refuse to load it; they process with whatever buses it has.
    if (HostId() == kHostArdour || HostId() == kHostMixbus)
        return true;
    // A zero count may come with a null array; negative counts or a null array with a non-zero
    // count are refused.
    if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
        return false;
    if (numIns > MaxBusCount(kInput, nullptr) || numOuts > MaxBusCount(kOutput, nullptr))
        return false;
    // Only channel counts are matched: one stereo input and one stereo output give {2} and {2},
    // and the config found for them serves both directions.
    std::vector<int> inputChannels(static_cast<size_t>(numIns));
    std::vector<int> outputChannels(static_cast<size_t>(numOuts));
    for (int i = 0; i < numIns; ++i)
        inputChannels[i] = vst3::channelCountOf(inputs[i]);
    for (int i = 0; i < numOuts; ++i)
        outputChannels[i] = vst3::channelCountOf(outputs[i]);
    const int match = FindMatchingIOConfig(inputChannels, outputChannels);
    if (match < 0)
        return false;
    // Buses are rebuilt from the config's specs, not the host's arrangements; any refusal above
    // leaves them untouched.
    MarkChannelsConnected(kInput, 0, ChannelCount(kInput), false);
    MarkChannelsConnected(kOutput, 0, ChannelCount(kOutput), false);
    removeAudioBuses();
    AddAudioBuses(match, match);
    return true;
}

}  // namespace ikit
