// The state record on the framework's roads: appending it to a state chunk and
// filling the framework's preset slots with the factory presets. UI (main) thread.
#pragma once

#include "framework/plugin_base.h"
#include "framework/state_chunk.h"
#include "plugin/quillorn_state.h"

// False, with the chunk unchanged, when the chunk cannot grow.
bool AppendStateChunk(ikit::StateChunk& chunk, const QuillornState& state);

// One record per factory preset, in preset order, named after it; each shows slot A
// with both slots holding the preset's values.
void StoreFactoryPresetSlots(ikit::IPluginBase& plugin);
