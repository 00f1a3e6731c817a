// A small plug-in over the standalone API class for the tests: two channels in
// and out, audio passed through (blocks counted by size), incoming MIDI and
// SysEx recorded.
#pragma once

#include <atomic>
#include <vector>

#include "framework/standalone/ikit_app.h"

namespace ikit {

class PassThroughPlugin : public IKitAPP {
public:
    explicit PassThroughPlugin(StandaloneHost* host, bool midiOut = false) : IKitAPP(host, Config(midiOut)) {}

    void ProcessBlock(float** inputs, float** outputs, int frames) override
    {
        (frames == kBlockSize ? fullBlocks : otherBlocks).fetch_add(1, std::memory_order_relaxed);
        IKitAPP::ProcessBlock(inputs, outputs, frames);
    }
    void ProcessMidiMessage(const MidiMessage& message) override { midi.push_back(message); }
    void ProcessSysExMessage(const SysExMessage& message) override { sysExSizes.push_back(message.size); }

    std::atomic<int> fullBlocks{0};   // of 512 frames
    std::atomic<int> otherBlocks{0};  // of any other size
    std::vector<MidiMessage> midi;
    std::vector<int> sysExSizes;

private:
    static PluginConfig Config(bool midiOut)
    {
        PluginConfig config;
        config.channelIO = "2-2";
        config.pluginName = "PassThrough";
        config.version = 0x010203;
        config.midiIn = true;
        config.midiOut = midiOut;
        config.editorWidth = 400;
        config.editorHeight = 300;
        return config;
    }
};

}  // namespace ikit
