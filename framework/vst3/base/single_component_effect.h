// An effect whose processor and controller are one object: the component and
// audio-processor interfaces with their buses and set-up, the controller
// interfaces with the parameter container and units, the roads to the host's
// component handler, and queryInterface over all of them. Derived classes add
// buses and parameters in initialize and override what they need.
// Thread: process and everything it calls run on the host's audio thread;
// every other method on the host's UI thread, with processing stopped
// whenever buses or the set-up change.
#pragma once

#include <vector>

#include "../abi/audio_processor.h"
#include "../abi/edit_controller.h"
#include "../abi/host.h"
#include "../abi/unit_info.h"
#include "bus.h"
#include "fobject.h"
#include "parameter_container.h"
#include "ref.h"
#include "unit.h"

namespace vst3 {

class SingleComponentEffect : public FObject,
                              public IEditController,
                              public IEditController2,
                              public IUnitInfo,
                              public IConnectionPoint,
                              public IComponent,
                              public IAudioProcessor,
                              public IProcessContextRequirements {
 public:
  SingleComponentEffect();
  ~SingleComponentEffect() override;

  tresult VST3_CALL queryInterface(const TUID iid, void** obj) override;
  uint32 VST3_CALL addRef() override { return FObject::addRef(); }
  uint32 VST3_CALL release() override { return FObject::release(); }

  const char* className() const override { return "SingleComponentEffect"; }
  bool isTypeOf(const char* name, bool includeBases = true) const override;

  // Keeps the host context; a second initialize without terminate is refused,
  // also when the host gave no context.
  tresult VST3_CALL initialize(FUnknown* context) override;
  // Lets go of everything the host gave and drops buses, units and
  // parameters, so that a later initialize builds them afresh.
  tresult VST3_CALL terminate() override;

  // Component. One object holds both halves, so there is no controller class
  // id: hosts find the controller through queryInterface.
  tresult VST3_CALL getControllerClassId(TUID classId) override;
  tresult VST3_CALL setIoMode(IoMode mode) override;
  int32 VST3_CALL getBusCount(MediaType type, BusDirection dir) override;
  tresult VST3_CALL getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
  tresult VST3_CALL getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
  tresult VST3_CALL activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
  tresult VST3_CALL setActive(TBool state) override;
  // One state for both halves.
  tresult VST3_CALL setState(IBStream* state) override;
  tresult VST3_CALL getState(IBStream* state) override;

  // Audio processor. The defaults take any arrangement for the existing
  // buses, 32-bit samples only, and report no latency and no tail.
  tresult VST3_CALL setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) override;
  tresult VST3_CALL getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
  tresult VST3_CALL canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 VST3_CALL getLatencySamples() override;
  tresult VST3_CALL setupProcessing(ProcessSetup& setup) override;
  tresult VST3_CALL setProcessing(TBool state) override;
  tresult VST3_CALL process(ProcessData& data) override;
  uint32 VST3_CALL getTailSamples() override;
  uint32 VST3_CALL getProcessContextRequirements() override;

  // Controller.
  tresult VST3_CALL setComponentState(IBStream* state) override;
  int32 VST3_CALL getParameterCount() override;
  tresult VST3_CALL getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult VST3_CALL getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
  tresult VST3_CALL getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
  ParamValue VST3_CALL normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
  ParamValue VST3_CALL plainParamToNormalized(ParamID id, ParamValue plainValue) override;
  ParamValue VST3_CALL getParamNormalized(ParamID id) override;
  tresult VST3_CALL setParamNormalized(ParamID id, ParamValue value) override;
  tresult VST3_CALL setComponentHandler(IComponentHandler* handler) override;
  IPlugView* VST3_CALL createView(FIDString name) override;
  tresult VST3_CALL setKnobMode(KnobMode mode) override;
  tresult VST3_CALL openHelp(TBool onlyCheck) override;
  tresult VST3_CALL openAboutBox(TBool onlyCheck) override;

  // Units; no program lists by default.
  int32 VST3_CALL getUnitCount() override;
  tresult VST3_CALL getUnitInfo(int32 unitIndex, UnitInfo& info) override;
  int32 VST3_CALL getProgramListCount() override;
  tresult VST3_CALL getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
  tresult VST3_CALL getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
  tresult VST3_CALL getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                   String128 attributeValue) override;
  tresult VST3_CALL hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
  tresult VST3_CALL getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                        String128 name) override;
  UnitID VST3_CALL getSelectedUnit() override;
  tresult VST3_CALL selectUnit(UnitID unitId) override;
  tresult VST3_CALL getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                 UnitID& unitId) override;
  tresult VST3_CALL setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;

  // Connection to a peer; a single component needs none, but hosts may connect.
  tresult VST3_CALL connect(IConnectionPoint* other) override;
  tresult VST3_CALL disconnect(IConnectionPoint* other) override;
  tresult VST3_CALL notify(IMessage* message) override;

  // Buses, added in initialize; null when they cannot be stored.
  AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arrangement, BusType type = kMain,
                          uint32 flags = BusInfo::kDefaultActive);
  AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arrangement, BusType type = kMain,
                           uint32 flags = BusInfo::kDefaultActive);
  EventBus* addEventInput(const TChar* name, int32 channels = 16, BusType type = kMain,
                          uint32 flags = BusInfo::kDefaultActive);
  EventBus* addEventOutput(const TChar* name, int32 channels = 16, BusType type = kMain,
                           uint32 flags = BusInfo::kDefaultActive);
  void removeAudioBuses();
  void removeEventBuses();
  BusList* busList(MediaType type, BusDirection dir);
  AudioBus* audioBus(BusDirection dir, int32 index);

  // Takes over the caller's reference; false (and released) when it cannot be stored.
  bool addUnit(Unit* unit);
  void removeUnits();

  ParameterContainer& parameters() { return parameters_; }

  // Roads to the host's component handler; kResultFalse while it gave none.
  tresult beginEdit(ParamID id);
  tresult performEdit(ParamID id, ParamValue valueNormalized);
  tresult endEdit(ParamID id);
  tresult startGroupEdit();
  tresult finishGroupEdit();
  tresult restartComponent(int32 flags);
  tresult setDirty(bool state);
  IComponentHandler* componentHandler() const { return handler_.get(); }

  FUnknown* hostContext() const { return hostContext_.get(); }
  const ProcessSetup& processSetup() const { return processSetup_; }
  KnobMode knobMode() const { return knobMode_; }

 protected:
  uint32 processContextRequirements_ = 0;
  ProcessSetup processSetup_{kRealtime, kSample32, 1024, 44100.0};

 private:
  bool initialized_ = false;
  Ref<FUnknown> hostContext_;
  Ref<IConnectionPoint> peer_;
  Ref<IComponentHandler> handler_;
  Ref<IComponentHandler2> handler2_;
  BusList audioInputs_, audioOutputs_, eventInputs_, eventOutputs_;
  ParameterContainer parameters_;
  std::vector<Unit*> units_;
  UnitID selectedUnit_ = kRootUnitId;
  KnobMode knobMode_ = kCircularMode;
};

}  // namespace vst3
