// The controller half of SingleComponentEffect: parameters, units and the
// roads to the host's component handler.
#include <cmath>
#include <cstring>
#include <new>

#include "single_component_effect.h"

namespace vst3 {

// The stream is not read; the call always succeeds.
tresult VST3_CALL SingleComponentEffect::setComponentState(IBStream*) { return kResultOk; }

int32 VST3_CALL SingleComponentEffect::getParameterCount() { return parameters_.getParameterCount(); }

tresult VST3_CALL SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info) {
  const Parameter* parameter = parameters_.getParameterByIndex(paramIndex);
  // An index outside the container, negative ones included, gives kResultFalse.
  if (parameter == nullptr) return kResultFalse;
  info = parameter->getInfo();
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                                String128 string) {
  const Parameter* parameter = parameters_.getParameter(id);
  // An unknown id or a null text buffer gives kResultFalse before any conversion.
  if (parameter == nullptr || string == nullptr) return kResultFalse;
  parameter->toString(valueNormalized, string);
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::getParamValueByString(ParamID id, TChar* string,
                                                                ParamValue& valueNormalized) {
  const Parameter* parameter = parameters_.getParameter(id);
  if (parameter == nullptr || string == nullptr) return kResultFalse;
  // The parameter's own fromString decides; when it refuses, the value is left as it was.
  return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue VST3_CALL SingleComponentEffect::normalizedParamToPlain(ParamID id, ParamValue valueNormalized) {
  const Parameter* parameter = parameters_.getParameter(id);
  // An unknown id passes the value through unchanged rather than failing.
  return parameter != nullptr ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue VST3_CALL SingleComponentEffect::plainParamToNormalized(ParamID id, ParamValue plainValue) {
  const Parameter* parameter = parameters_.getParameter(id);
  return parameter != nullptr ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue VST3_CALL SingleComponentEffect::getParamNormalized(ParamID id) {
  const Parameter* parameter = parameters_.getParameter(id);
  // An unknown id reads as 0.
  return parameter != nullptr ? parameter->getNormalized() : 0.0;
}

tresult VST3_CALL SingleComponentEffect::setParamNormalized(ParamID id, ParamValue value) {
  Parameter* parameter = parameters_.getParameter(id);
  if (parameter == nullptr) return kResultFalse;
  // The id is checked first, so an unknown id with a NaN gives kResultFalse, not kInvalidArgument.
  if (!std::isfinite(value)) return kInvalidArgument;
  // The answer is kResultOk even when clamping leaves the value unchanged; 1.7 is stored as 1.
  parameter->setNormalized(value);
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::setComponentHandler(IComponentHandler* handler) {
  // Setting the same handler again keeps the held references as they are.
  if (handler == handler_.get()) return kResultOk;
  handler_ = Ref<IComponentHandler>::share(handler);
  // The second interface is optional: when the handler lacks it, group edits and setDirty answer
  // kResultFalse. A null handler clears both references.
  handler2_ = queryRef<IComponentHandler2>(handler);
  return kResultOk;
}

IPlugView* VST3_CALL SingleComponentEffect::createView(FIDString) { return nullptr; }

tresult VST3_CALL SingleComponentEffect::setKnobMode(KnobMode mode) {
  // Only modes from kCircularMode to kLinearMode are taken; any other leaves the mode as it was.
  if (mode < kCircularMode || mode > kLinearMode) return kResultFalse;
  knobMode_ = mode;
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::openHelp(TBool) { return kResultFalse; }

tresult VST3_CALL SingleComponentEffect::openAboutBox(TBool) { return kResultFalse; }

int32 VST3_CALL SingleComponentEffect::getUnitCount() { return static_cast<int32>(units_.size()); }

tresult VST3_CALL SingleComponentEffect::getUnitInfo(int32 unitIndex, UnitInfo& info) {
  if (unitIndex < 0 || unitIndex >= getUnitCount()) return kResultFalse;
  // units_ holds only the non-null units addUnit accepted, so the checked index is dereferenced
  // directly.
  info = units_[static_cast<size_t>(unitIndex)]->getInfo();
  return kResultOk;
}

int32 VST3_CALL SingleComponentEffect::getProgramListCount() { return 0; }

tresult VST3_CALL SingleComponentEffect::getProgramListInfo(int32, ProgramListInfo&) { return kResultFalse; }

tresult VST3_CALL SingleComponentEffect::getProgramName(ProgramListID, int32, String128) { return kResultFalse; }

tresult VST3_CALL SingleComponentEffect::getProgramInfo(ProgramListID, int32, CString, String128) {
  return kResultFalse;
}

tresult VST3_CALL SingleComponentEffect::hasProgramPitchNames(ProgramListID, int32) { return kResultFalse; }

tresult VST3_CALL SingleComponentEffect::getProgramPitchName(ProgramListID, int32, int16, String128) {
  return kResultFalse;
}

UnitID VST3_CALL SingleComponentEffect::getSelectedUnit() { return selectedUnit_; }

tresult VST3_CALL SingleComponentEffect::selectUnit(UnitID unitId) {
  // Any id is accepted, whether or not a unit with it was added.
  selectedUnit_ = unitId;
  return kResultOk;
}

tresult VST3_CALL SingleComponentEffect::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) {
  return kResultFalse;
}

tresult VST3_CALL SingleComponentEffect::setUnitProgramData(int32, int32, IBStream*) { return kResultFalse; }

// Takes over the caller's reference. On a failed allocation the unit is released and false is
// returned, so the caller's reference is gone either way.
bool SingleComponentEffect::addUnit(Unit* unit) {
  if (unit == nullptr) return false;
  try {
    units_.push_back(unit);
  } catch (const std::bad_alloc&) {
    unit->release();
    return false;
  }
  return true;
}

void SingleComponentEffect::removeUnits() {
  // Drops the one reference held per unit; terminate and the destructor both call this.
  for (Unit* unit : units_) unit->release();
  units_.clear();
}

// Each edit call forwards to the handler set by setComponentHandler and answers kResultFalse while
// none is set, as after terminate.
tresult SingleComponentEffect::beginEdit(ParamID id) { return handler_ ? handler_->beginEdit(id) : kResultFalse; }

tresult SingleComponentEffect::performEdit(ParamID id, ParamValue valueNormalized) {
  return handler_ ? handler_->performEdit(id, valueNormalized) : kResultFalse;
}

tresult SingleComponentEffect::endEdit(ParamID id) { return handler_ ? handler_->endEdit(id) : kResultFalse; }

// Group edits and setDirty use the second handler interface, which is held only when the handler
// offered it.
tresult SingleComponentEffect::startGroupEdit() { return handler2_ ? handler2_->startGroupEdit() : kResultFalse; }

tresult SingleComponentEffect::finishGroupEdit() { return handler2_ ? handler2_->finishGroupEdit() : kResultFalse; }

tresult SingleComponentEffect::restartComponent(int32 flags) {
  return handler_ ? handler_->restartComponent(flags) : kResultFalse;
}

tresult SingleComponentEffect::setDirty(bool state) { return handler2_ ? handler2_->setDirty(state) : kResultFalse; }

}  // namespace vst3
