/*
 * Combines the processor and controller roles in one reference-counted object. queryInterface
 * hands out every role from that same object, and buses live in four lists chosen by media type
 * and direction. initialize is refused a second time until terminate, which releases host
 * references, buses, units and parameters. Bus methods read the lists the add methods fill, while
 * process, getState and setState answer kNotImplemented.
 */
#include "single_component_effect.h"

#include <memory>
#include <new>

namespace vst3 {

SingleComponentEffect::SingleComponentEffect() = default;

// Units are held as raw pointers with one reference each, so they are released here; the
// parameters are released by their container's destructor.
SingleComponentEffect::~SingleComponentEffect() { removeUnits(); }

tresult VST3_CALL SingleComponentEffect::queryInterface(const TUID iid, void** obj) {
  if (obj == nullptr) return kInvalidArgument;
  *obj = nullptr;
  const bool offered =
      offerInterface<IComponent>(iid, this, obj) || offerInterface<IAudioProcessor>(iid, this, obj) ||
      offerInterface<IEditController>(iid, this, obj) || offerInterface<IEditController2>(iid, this, obj) ||
      offerInterface<IUnitInfo>(iid, this, obj) || offerInterface<IConnectionPoint>(iid, this, obj) ||
      offerInterface<IProcessContextRequirements>(iid, this, obj) ||
      offerInterface<IPluginBase>(iid, static_cast<IComponent*>(this), obj);
  // Unmatched ids fall to FObject, which answers only FUnknown.
  return offered ? kResultOk : FObject::queryInterface(iid, obj);
}

bool SingleComponentEffect::isTypeOf(const char* name, bool includeBases) const {
  if (sameName(name, "SingleComponentEffect")) return true;
  // The roles this class plays, under the names type tests ask for.
  return includeBases && (sameName(name, "EditControllerEx1") || sameName(name, "EditController") ||
                          sameName(name, "ComponentBase") || FObject::isTypeOf(name, true));
}

tresult VST3_CALL SingleComponentEffect::initialize(FUnknown* context) {
  // A second initialize without a terminate in between is refused.
  if (initialized_) return kResultFalse;
  initialized_ = true;
  hostContext_ = Ref<FUnknown>::share(context);
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::terminate() {
  // The flag is cleared so initialize can run again. Host references are released first, then
  // buses, units and parameters.
  initialized_ = false;
  hostContext_.reset();
  handler2_.reset();
  handler_.reset();
  peer_.reset();
  removeAudioBuses();
  removeEventBuses();
  removeUnits();
  parameters_.removeAll();
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::getControllerClassId(TUID) { return kNotImplemented; }

tresult VST3_CALL SingleComponentEffect::setIoMode(IoMode) { return kResultOk; }

int32 VST3_CALL SingleComponentEffect::getBusCount(MediaType type, BusDirection dir) {
  const BusList* list = busList(type, dir);
  return list != nullptr ? list->count() : 0;
}

tresult VST3_CALL SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) {
  const BusList* list = busList(type, dir);
  // An unknown media type or direction, or an index outside the list, gives kInvalidArgument.
  return list != nullptr && list->describe(type, dir, index, bus) ? kResultOk : kInvalidArgument;
}

tresult VST3_CALL SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&) { return kNotImplemented; }

tresult VST3_CALL SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state) {
  BusList* list = busList(type, dir);
  Bus* bus = list != nullptr ? list->at(index) : nullptr;
  if (bus == nullptr) return kInvalidArgument;
  // Any nonzero state counts as active.
  bus->setActive(state != 0);
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::setActive(TBool) { return kResultOk; }

tresult VST3_CALL SingleComponentEffect::setState(IBStream*) { return kNotImplemented; }

tresult VST3_CALL SingleComponentEffect::getState(IBStream*) { return kNotImplemented; }

tresult VST3_CALL SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                             SpeakerArrangement* outputs, int32 numOuts) {
  if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
    return kInvalidArgument;
  // The host must offer exactly as many arrangements as there are audio buses. Otherwise nothing
  // changes and kResultFalse is returned; for example, two inputs offered for one bus are refused.
  if (numIns != audioInputs_.count() || numOuts != audioOutputs_.count()) return kResultFalse;
  // Each index is below the bus count checked above, so audioBus is never null here.
  for (int32 i = 0; i < numIns; ++i) audioBus(kInput, i)->setArrangement(inputs[i]);
  for (int32 i = 0; i < numOuts; ++i) audioBus(kOutput, i)->setArrangement(outputs[i]);
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) {
  const AudioBus* bus = audioBus(dir, index);
  if (bus == nullptr) return kInvalidArgument;
  arr = bus->arrangement();
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize) {
  // Only 32-bit samples are supported, and setupProcessing refuses other sizes through this check.
  return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

uint32 VST3_CALL SingleComponentEffect::getLatencySamples() { return 0; }

tresult VST3_CALL SingleComponentEffect::setupProcessing(ProcessSetup& setup) {
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk) return kResultFalse;
  // The whole setup is kept only when the sample size was accepted.
  processSetup_ = setup;
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::setProcessing(TBool) { return kResultOk; }

tresult VST3_CALL SingleComponentEffect::process(ProcessData&) { return kNotImplemented; }

uint32 VST3_CALL SingleComponentEffect::getTailSamples() { return kNoTail; }

uint32 VST3_CALL SingleComponentEffect::getProcessContextRequirements() { return processContextRequirements_; }

tresult VST3_CALL SingleComponentEffect::connect(IConnectionPoint* other) {
  if (other == nullptr) return kInvalidArgument;
  // Only one peer at a time: a second connect is refused until disconnect.
  if (peer_) return kResultFalse;
  peer_ = Ref<IConnectionPoint>::share(other);
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::disconnect(IConnectionPoint* other) {
  // Only the connected peer itself can be disconnected; any other pointer gives kResultFalse.
  if (other == nullptr || other != peer_.get()) return kResultFalse;
  peer_.reset();
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::notify(IMessage* message) {
  // Messages are not handled; a present one gives kResultFalse.
  return message == nullptr ? kInvalidArgument : kResultFalse;
}

BusList* SingleComponentEffect::busList(MediaType type, BusDirection dir) {
  // Directions other than input and output, and media types other than audio and event, map to no
  // list.
  if (dir != kInput && dir != kOutput) return nullptr;
  if (type == kAudio) return dir == kInput ? &audioInputs_ : &audioOutputs_;
  if (type == kEvent) return dir == kInput ? &eventInputs_ : &eventOutputs_;
  return nullptr;
}

AudioBus* SingleComponentEffect::audioBus(BusDirection dir, int32 index) {
  BusList* list = busList(kAudio, dir);
  // The cast relies on the audio lists holding only AudioBus objects, as addAudioInput and
  // addAudioOutput add.
  return list != nullptr ? static_cast<AudioBus*>(list->at(index)) : nullptr;
}

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arrangement, BusType type,
                                               uint32 flags) {
  // The bus is made with nothrow new and handed to the list. The result is whatever the list's add
  // gives back, cast to the audio type.
  return static_cast<AudioBus*>(audioInputs_.add(std::unique_ptr<Bus>(new (std::nothrow) AudioBus(name, type, flags, arrangement))));
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arrangement, BusType type,
                                                uint32 flags) {
  return static_cast<AudioBus*>(audioOutputs_.add(std::unique_ptr<Bus>(new (std::nothrow) AudioBus(name, type, flags, arrangement))));
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType type, uint32 flags) {
  // Event buses take a channel count in place of a speaker arrangement.
  return static_cast<EventBus*>(eventInputs_.add(std::unique_ptr<Bus>(new (std::nothrow) EventBus(name, type, flags, channels))));
}

EventBus* SingleComponentEffect::addEventOutput(const TChar* name, int32 channels, BusType type, uint32 flags) {
  return static_cast<EventBus*>(eventOutputs_.add(std::unique_ptr<Bus>(new (std::nothrow) EventBus(name, type, flags, channels))));
}

void SingleComponentEffect::removeAudioBuses() {
  audioInputs_.clear();
  audioOutputs_.clear();
}

void SingleComponentEffect::removeEventBuses() {
  eventInputs_.clear();
  eventOutputs_.clear();
}

}  // namespace vst3
