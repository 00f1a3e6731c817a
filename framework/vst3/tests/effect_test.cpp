// The single-component effect base as a host drives it.
#include <gtest/gtest.h>

#include <string>

#include "base/single_component_effect.h"
#include "base/strings.h"
#include "testing/component_handler.h"
#include "testing/host_application.h"

namespace vst3 {
namespace {

using testing::ComponentHandler;
using testing::HostApplication;

// An effect with a fixed layout built in initialize: stereo main and mono aux audio inputs, a
// stereo output, a one-channel event input, two units and two parameters. Its destructor sets the
// flag it was given, so tests can see when the last release destroys it.
class TestEffect : public SingleComponentEffect {
 public:
  explicit TestEffect(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  ~TestEffect() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }

  tresult VST3_CALL initialize(FUnknown* context) override {
    // The base runs first and its refusal is passed on, so a repeated initialize returns before
    // any bus, unit or parameter is added again.
    const tresult result = SingleComponentEffect::initialize(context);
    if (result != kResultOk) return result;
    addAudioInput(u"Input", kArrangementStereo);
    // The trailing 0 gives this bus no flags, so it starts inactive, unlike the event input, whose
    // info shows kDefaultActive.
    addAudioInput(u"Side", kArrangementMono, kAux, 0);
    addAudioOutput(u"Output", kArrangementStereo);
    addEventInput(u"MIDI Input", 1);
    addUnit(new Unit(kRootUnitId, kNoParentUnitId, "Root"));
    addUnit(new Unit(1, kRootUnitId, "Motion"));
    parameters().addParameter(makeParameterInfo(0, "Rate", "Hz", 0, 0.5, 1, ParameterInfo::kCanAutomate));
    // Two strings give the Mode parameter one step, with normalized 0 and 1 standing for Sine and
    // Square.
    auto* mode = new StringListParameter(makeParameterInfo(1, "Mode", "", 0, 0, 0, ParameterInfo::kCanAutomate));
    mode->appendString("Sine");
    mode->appendString("Square");
    parameters().addParameter(mode);
    return kResultOk;
  }

 private:
  bool* destroyed_;
};

class EffectTest : public ::testing::Test {
 protected:
  // Every test starts from an initialized effect that holds a reference on the host.
  void SetUp() override { ASSERT_EQ(effect->initialize(host.get()), kResultOk); }

  // Declared before effect, so it is still alive when the effect's destructor writes to it during
  // fixture teardown.
  bool destroyed = false;
  Ref<HostApplication> host = Ref<HostApplication>::adopt(new HostApplication());
  Ref<TestEffect> effect = Ref<TestEffect>::adopt(new TestEffect(&destroyed));
};

// Returns the interface pointer with the reference that a successful queryInterface added, or null
// on failure; callers must release it.
template <class I>
void* query(FUnknown* object) {
  void* obj = nullptr;
  return object->queryInterface(I::iid, &obj) == kResultOk ? obj : nullptr;
}

TEST_F(EffectTest, AnswersEveryInterfaceOfOneObject) {
  // The object inherits several interfaces that each lead to FUnknown, so casting through one
  // interface picks which FUnknown is meant.
  FUnknown* unknown = static_cast<IComponent*>(effect.get());
  auto* identity = static_cast<FUnknown*>(query<FUnknown>(unknown));
  ASSERT_NE(identity, nullptr);
  // Each result is compared after casting the object to the same interface, since each interface
  // sits at its own address within the object.
  EXPECT_EQ(static_cast<IComponent*>(query<IComponent>(unknown)), static_cast<IComponent*>(effect.get()));
  EXPECT_EQ(static_cast<IAudioProcessor*>(query<IAudioProcessor>(unknown)),
            static_cast<IAudioProcessor*>(effect.get()));
  EXPECT_EQ(static_cast<IEditController*>(query<IEditController>(unknown)),
            static_cast<IEditController*>(effect.get()));
  EXPECT_EQ(static_cast<IEditController2*>(query<IEditController2>(unknown)),
            static_cast<IEditController2*>(effect.get()));
  EXPECT_EQ(static_cast<IUnitInfo*>(query<IUnitInfo>(unknown)), static_cast<IUnitInfo*>(effect.get()));
  EXPECT_EQ(static_cast<IConnectionPoint*>(query<IConnectionPoint>(unknown)),
            static_cast<IConnectionPoint*>(effect.get()));
  EXPECT_EQ(static_cast<IProcessContextRequirements*>(query<IProcessContextRequirements>(unknown)),
            static_cast<IProcessContextRequirements*>(effect.get()));
  EXPECT_EQ(static_cast<IPluginBase*>(query<IPluginBase>(unknown)),
            static_cast<IPluginBase*>(static_cast<IComponent*>(effect.get())));
  // Every interface leads back to the same identity.
  auto* controller = static_cast<IEditController*>(effect.get());
  EXPECT_EQ(query<FUnknown>(controller), identity);
  // One reference from the fixture plus one from each of the ten successful queries above gives
  // 11. The loop then gives those ten back.
  EXPECT_EQ(effect->referenceCount(), 11u);
  for (int i = 0; i < 10; ++i) effect->release();

  // obj starts non-null, so the check shows that a failed query writes null into it.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(unknown->queryInterface(IPlugView::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(unknown->queryInterface(IComponent::iid, nullptr), kInvalidArgument);
  // Neither failing query added a reference.
  EXPECT_EQ(effect->referenceCount(), 1u);
}

TEST_F(EffectTest, LastReleaseThroughAnyInterfaceDestroys) {
  auto* processor = static_cast<IAudioProcessor*>(query<IAudioProcessor>(static_cast<IComponent*>(effect.get())));
  // The fixture drops its reference here. The reference from query keeps the object alive until it
  // is released through the processor interface, which is not the interface the object was created
  // through.
  effect.reset();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(processor->release(), 0u);
  EXPECT_TRUE(destroyed);
}

TEST_F(EffectTest, ClassIdentityCoversItsRoles) {
  EXPECT_STREQ(effect->className(), "SingleComponentEffect");
  for (const char* name : {"EditControllerEx1", "EditController", "ComponentBase", "FObject"}) {
    // When the second argument is true, ancestor names count too; when it is false, only the
    // class's own name matches.
    EXPECT_TRUE(effect->isTypeOf(name, true)) << name;
    EXPECT_FALSE(effect->isTypeOf(name, false)) << name;
  }
  EXPECT_FALSE(effect->isTypeOf("Parameter", true));
}

TEST_F(EffectTest, InitializeHoldsTheHostUntilTerminate) {
  // The count is two: the fixture's reference and the one the effect took during SetUp's
  // initialize.
  EXPECT_EQ(host->referenceCount(), 2u);
  // A second initialize without a terminate in between is refused.
  EXPECT_EQ(effect->initialize(host.get()), kResultFalse);
  EXPECT_EQ(effect->terminate(), kResultOk);
  EXPECT_EQ(host->referenceCount(), 1u);
  EXPECT_EQ(effect->getBusCount(kAudio, kInput), 0);
  EXPECT_EQ(effect->getParameterCount(), 0);
  // terminate releases the host and empties the buses, parameters and units.
  EXPECT_EQ(effect->getUnitCount(), 0);
  // A second life builds everything once more, without doubles.
  EXPECT_EQ(effect->initialize(host.get()), kResultOk);
  // The counts match the first life, not twice it, because terminate cleared the lists.
  EXPECT_EQ(effect->getBusCount(kAudio, kInput), 2);
  EXPECT_EQ(effect->getParameterCount(), 2);
  EXPECT_EQ(effect->getUnitCount(), 2);
}

TEST_F(EffectTest, DescribesAndActivatesBuses) {
  EXPECT_EQ(effect->getBusCount(kAudio, kInput), 2);
  EXPECT_EQ(effect->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(effect->getBusCount(kEvent, kInput), 1);
  EXPECT_EQ(effect->getBusCount(kEvent, kOutput), 0);
  // An unknown media type reports no buses rather than an error.
  EXPECT_EQ(effect->getBusCount(7, kInput), 0);

  BusInfo info{};
  ASSERT_EQ(effect->getBusInfo(kAudio, kInput, 1, info), kResultOk);
  EXPECT_EQ(info.mediaType, kAudio);
  EXPECT_EQ(info.direction, kInput);
  // The mono arrangement of the side input yields one channel.
  EXPECT_EQ(info.channelCount, 1);
  EXPECT_EQ(std::u16string(info.name), u"Side");
  EXPECT_EQ(info.busType, kAux);
  EXPECT_EQ(info.flags, 0u);
  ASSERT_EQ(effect->getBusInfo(kEvent, kInput, 0, info), kResultOk);
  EXPECT_EQ(info.channelCount, 1);
  EXPECT_EQ(info.flags, BusInfo::kDefaultActive);
  // Index 2 is past the two audio inputs and 5 is not a direction, so both are argument errors.
  EXPECT_EQ(effect->getBusInfo(kAudio, kInput, 2, info), kInvalidArgument);
  EXPECT_EQ(effect->getBusInfo(kAudio, 5, 0, info), kInvalidArgument);

  // Flags of 0 mean the side bus stays inactive until the host activates it.
  EXPECT_FALSE(effect->audioBus(kInput, 1)->isActive());
  EXPECT_EQ(effect->activateBus(kAudio, kInput, 1, true), kResultOk);
  EXPECT_TRUE(effect->audioBus(kInput, 1)->isActive());
  EXPECT_EQ(effect->activateBus(kAudio, kOutput, 3, true), kInvalidArgument);
}

TEST_F(EffectTest, TakesArrangementsOnlyForTheBusesItHas) {
  SpeakerArrangement ins[] = {kArrangementMono, kArrangementMono};
  SpeakerArrangement outs[] = {kArrangementMono};
  // One input arrangement for two input buses is refused, and the stereo default stays.
  EXPECT_EQ(effect->setBusArrangements(ins, 1, outs, 1), kResultFalse);
  // A null array with a nonzero count is an argument error, not a refusal.
  EXPECT_EQ(effect->setBusArrangements(nullptr, 2, outs, 1), kInvalidArgument);
  SpeakerArrangement arrangement = 0;
  ASSERT_EQ(effect->getBusArrangement(kInput, 0, arrangement), kResultOk);
  EXPECT_EQ(arrangement, kArrangementStereo);

  EXPECT_EQ(effect->setBusArrangements(ins, 2, outs, 1), kResultOk);
  ASSERT_EQ(effect->getBusArrangement(kOutput, 0, arrangement), kResultOk);
  EXPECT_EQ(arrangement, kArrangementMono);
  BusInfo info{};
  effect->getBusInfo(kAudio, kInput, 0, info);
  // Accepted arrangements also change the channel count that the bus reports.
  EXPECT_EQ(info.channelCount, 1);
  EXPECT_EQ(effect->getBusArrangement(kOutput, 1, arrangement), kInvalidArgument);
}

TEST_F(EffectTest, RefusedSetupKeepsThePreviousOne) {
  ProcessSetup setup{kRealtime, kSample32, 256, 96000.0};
  EXPECT_EQ(effect->setupProcessing(setup), kResultOk);
  ProcessSetup wide{kOffline, kSample64, 512, 44100.0};
  // 64-bit samples are not supported, so a setup that asks for them is refused as a whole.
  EXPECT_EQ(effect->canProcessSampleSize(kSample64), kResultFalse);
  EXPECT_EQ(effect->setupProcessing(wide), kResultFalse);
  // The refused setup changed nothing: the block size and rate are still those of the first setup.
  EXPECT_EQ(effect->processSetup().maxSamplesPerBlock, 256);
  EXPECT_EQ(effect->processSetup().sampleRate, 96000.0);
}

TEST_F(EffectTest, ControllerAnswersFromTheContainer) {
  EXPECT_EQ(effect->getParameterCount(), 2);
  ParameterInfo info{};
  ASSERT_EQ(effect->getParameterInfo(1, info), kResultOk);
  EXPECT_EQ(info.id, 1u);
  // The two strings of Mode give one step.
  EXPECT_EQ(info.stepCount, 1);
  EXPECT_EQ(effect->getParameterInfo(2, info), kResultFalse);

  EXPECT_EQ(effect->getParamNormalized(0), 0.5);
  // Unknown ids read as 0.0 and cannot be set.
  EXPECT_EQ(effect->getParamNormalized(99), 0.0);
  EXPECT_EQ(effect->setParamNormalized(1, 1.0), kResultOk);
  EXPECT_EQ(effect->getParamNormalized(1), 1.0);
  EXPECT_EQ(effect->setParamNormalized(99, 1.0), kResultFalse);

  String128 text;
  ASSERT_EQ(effect->getParamStringByValue(1, 1.0, text), kResultOk);
  EXPECT_EQ(std::u16string(text), u"Square");
  EXPECT_EQ(effect->getParamStringByValue(99, 1.0, text), kResultFalse);
  ParamValue value = 0.3;
  toString128("Sine", text);
  ASSERT_EQ(effect->getParamValueByString(1, text, value), kResultOk);
  // Sine is the first string, so it maps to normalized 0.0 and overwrites the 0.3 already in
  // value.
  EXPECT_EQ(value, 0.0);
  toString128("Triangle", text);
  EXPECT_EQ(effect->getParamValueByString(1, text, value), kResultFalse);
  // With one step, normalized 1.0 is plain 1.0, the index of Square, and the conversion back gives
  // 1.0 again.
  EXPECT_EQ(effect->normalizedParamToPlain(1, 1.0), 1.0);
  EXPECT_EQ(effect->plainParamToNormalized(1, 1.0), 1.0);
  // An unknown id passes the value through unchanged.
  EXPECT_EQ(effect->normalizedParamToPlain(99, 0.25), 0.25);

  UnitInfo unit{};
  ASSERT_EQ(effect->getUnitInfo(1, unit), kResultOk);
  EXPECT_EQ(unit.id, 1);
  EXPECT_EQ(unit.parentUnitId, kRootUnitId);
  EXPECT_EQ(std::u16string(unit.name), u"Motion");
  // A unit added without a program list reports kNoProgramListId.
  EXPECT_EQ(unit.programListId, kNoProgramListId);
  EXPECT_EQ(effect->getUnitInfo(2, unit), kResultFalse);
  EXPECT_EQ(effect->getProgramListCount(), 0);
}

TEST_F(EffectTest, EditsReachTheHandlerInOrder) {
  // Edits go only to a handler, so before one is set performEdit returns kResultFalse.
  EXPECT_EQ(effect->performEdit(0, 0.5), kResultFalse);  // no handler yet
  auto handler = Ref<ComponentHandler>::adopt(new ComponentHandler());
  ASSERT_EQ(effect->setComponentHandler(handler.get()), kResultOk);
  effect->startGroupEdit();
  effect->beginEdit(0);
  effect->performEdit(0, 0.25);
  effect->endEdit(0);
  effect->finishGroupEdit();
  effect->restartComponent(kLatencyChanged);
  using Kind = ComponentHandler::Kind;
  const auto& calls = handler->calls();
  // Each effect call shows up as exactly one handler call, in call order. The restart comes last
  // and carries its flags.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, Kind::StartGroup);
  EXPECT_EQ(calls[1].kind, Kind::BeginEdit);
  EXPECT_EQ(calls[2].kind, Kind::PerformEdit);
  EXPECT_EQ(calls[2].value, 0.25);
  EXPECT_EQ(calls[3].kind, Kind::EndEdit);
  EXPECT_EQ(calls[4].kind, Kind::FinishGroup);
  EXPECT_EQ(calls[5].flags, kLatencyChanged);
}

TEST_F(EffectTest, HandlerReferencesAreSwappedAndDropped) {
  auto first = Ref<ComponentHandler>::adopt(new ComponentHandler());
  auto older = Ref<ComponentHandler>::adopt(new ComponentHandler(false, false));
  effect->setComponentHandler(first.get());
  // The count is three: the test's reference, plus what the effect holds for the handler and for
  // its second interface.
  EXPECT_EQ(first->referenceCount(), 3u);  // handler and its second interface
  effect->setComponentHandler(older.get());
  // Swapping handlers gives back both references held on the first one.
  EXPECT_EQ(first->referenceCount(), 1u);
  // This handler offers neither extra interface, so group edits fail while plain edits through the
  // base interface still work.
  EXPECT_EQ(effect->startGroupEdit(), kResultFalse);  // this host has no group edits
  EXPECT_EQ(effect->beginEdit(3), kResultOk);
  effect->setComponentHandler(nullptr);
  // Passing null releases the held handler and leaves the effect with none, so edits fail again.
  EXPECT_EQ(older->referenceCount(), 1u);
  EXPECT_EQ(effect->beginEdit(3), kResultFalse);
}

// Calls slot n of an interface pointer the way a host compiled elsewhere does:
// through the raw vtable, with the interface pointer as the first argument.
template <class Result, class... Args>
Result callSlot(void* iface, int slot, Args... args) {
  using Function = Result (*)(void*, Args...);
  // The first word of an interface object points to its vtable. The entry is called as a free
  // function with the interface pointer as its first argument, which is how this ABI passes the
  // object.
  void** vtable = *static_cast<void***>(iface);
  return reinterpret_cast<Function>(vtable[slot])(iface, args...);
}

TEST_F(EffectTest, RawVtableCallsReachTheRightMethods) {
  void* component = static_cast<IComponent*>(effect.get());
  // Slot 7 of IComponent is getBusCount, which reports the two audio inputs.
  EXPECT_EQ(callSlot<int32>(component, 7, kAudio, kInput), 2);  // getBusCount
  void* controller = nullptr;
  // Slot 0 is queryInterface, so the controller pointer comes back with a reference added.
  ASSERT_EQ(callSlot<tresult>(component, 0, static_cast<const char*>(IEditController::iid), &controller), kResultOk);
  EXPECT_EQ(callSlot<int32>(controller, 8), 2);  // getParameterCount
  EXPECT_EQ(callSlot<ParamValue>(controller, 14, ParamID{0}), 0.5);  // getParamNormalized
  // The setter reached through the vtable must change the same parameter that the member call
  // reads next.
  EXPECT_EQ(callSlot<tresult>(controller, 15, ParamID{0}, 0.75), kResultOk);  // setParamNormalized
  EXPECT_EQ(effect->getParamNormalized(0), 0.75);
  void* processor = static_cast<IAudioProcessor*>(effect.get());
  // The sample size is passed as int32 so the argument has the width the method expects.
  EXPECT_EQ(callSlot<tresult>(processor, 5, int32{kSample64}), kResultFalse);  // canProcessSampleSize
  EXPECT_EQ(callSlot<uint32>(processor, 10), kNoTail);  // getTailSamples
  void* units = static_cast<IUnitInfo*>(effect.get());
  EXPECT_EQ(callSlot<int32>(units, 3), 2);  // getUnitCount
  // Slot 2 is release. It returns 1 because it gives back the reference that slot 0 added, leaving
  // the fixture's.
  EXPECT_EQ(callSlot<uint32>(controller, 2), 1u);  // release
}

TEST_F(EffectTest, ConnectsToOnePeerAtATime) {
  auto other = Ref<TestEffect>::adopt(new TestEffect());
  // Both sides are the same class; self connects to the other effect's connection point.
  IConnectionPoint* peer = other.get();
  IConnectionPoint* self = effect.get();
  EXPECT_EQ(self->connect(peer), kResultOk);
  // A second connect while already connected is refused.
  EXPECT_EQ(self->connect(peer), kResultFalse);
  // The effect holds a reference on its peer while they are connected.
  EXPECT_EQ(other->referenceCount(), 2u);
  // Disconnecting an object that is not the peer fails and keeps the connection.
  EXPECT_EQ(self->disconnect(self), kResultFalse);
  EXPECT_EQ(self->disconnect(peer), kResultOk);
  EXPECT_EQ(other->referenceCount(), 1u);
  // A null message is an argument error.
  EXPECT_EQ(self->notify(nullptr), kInvalidArgument);
}

}  // namespace
}  // namespace vst3
