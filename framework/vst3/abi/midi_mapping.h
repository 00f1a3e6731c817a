// Mapping of MIDI controllers onto parameter ids. Declarations only.
#pragma once

#include "parameter_changes.h"

namespace vst3 {

using CtrlNumber = int16;

// Controller numbers beyond the 128 MIDI controllers.
enum ControllerNumbers : CtrlNumber {
  kAfterTouch = 128,
  kPitchBend = 129,
  kCtrlProgramChange = 130,
  kCtrlPolyPressure = 131,
  kCtrlQuarterFrame = 132,
};

class IMidiMapping : public FUnknown {
 public:
  virtual tresult VST3_CALL getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                        CtrlNumber midiControllerNumber, ParamID& id) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
};

}  // namespace vst3
