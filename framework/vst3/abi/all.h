// Every interface of the VST3 binary layer.
#pragma once

#include "audio_processor.h"
#include "channel_context.h"
#include "component.h"
#include "context_menu.h"
#include "edit_controller.h"
#include "events.h"
#include "factory.h"
#include "funknown.h"
#include "host.h"
#include "midi_mapping.h"
#include "parameter_changes.h"
#include "plug_view.h"
#include "stream.h"
#include "types.h"
#include "unit_info.h"
