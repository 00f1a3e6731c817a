// What a plug-in class hands to the framework at construction: counts, channel
// configurations, identity, latency, MIDI switches and editor sizes. Built on the
// stack of the plug-in's constructor (UI thread); the texts must outlive it.
#pragma once

#include <cstdint>

namespace ikit {

enum EPluginType { kPluginEffect = 0, kPluginInstrument = 1, kPluginMidiEffect = 2 };

struct PluginConfig {
    int32_t paramCount = 0;
    int32_t presetCount = 0;
    const char* channelIO = "";  // e.g. "1-1 2-2"
    const char* pluginName = "";
    const char* productName = "";
    const char* makerName = "";
    int32_t version = 0;  // major in bits 16+, minor 8-15, patch 0-7
    int32_t uniqueId = 0;
    int32_t makerId = 0;
    int32_t latency = 0;
    bool midiIn = false;
    bool midiOut = false;
    bool midiThird = false;
    bool reservedSwitch = true;
    int32_t pluginType = kPluginEffect;
    bool hasEditor = false;
    int32_t editorWidth = 0;
    int32_t editorHeight = 0;
    int32_t minWidth = 0;
    int32_t maxWidth = 0;
    int32_t minHeight = 0;
    int32_t maxHeight = 0;
    bool hostMayResize = false;
    const char* extraText1 = "";
    const char* extraText2 = "";
};

}  // namespace ikit
