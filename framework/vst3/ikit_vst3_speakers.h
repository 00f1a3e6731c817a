// Speaker arrangement the wrapper gives a bus of n channels. Pure; any thread.
#pragma once

#include "abi/audio_processor.h"

namespace ikit {

// The usual layout for 1..10 and 16 channels; 0 (empty) for other counts.
vst3::SpeakerArrangement SpeakerArrangementFor(int channels);

}  // namespace ikit
