// A small host around one Quillorn instance: initialised with a host name and a
// recording component handler, buses arranged, processing set up and active.
// Blocks go through the plug-in's VST3 process call. One test thread.
#pragma once

#include <vector>

#include "framework/vst3/base/ref.h"
#include "framework/vst3/testing/component_handler.h"
#include "framework/vst3/testing/parameter_changes.h"
#include "plugin/quillorn.h"

using Channels = std::vector<std::vector<float>>;

struct HostSetup {
    int inputs = 2;   // channels of the one input bus
    int outputs = 2;  // channels of the one output bus
    double sampleRate = 48000.0;
    int maxBlock = 1024;
};

class QuillornHost {
public:
    explicit QuillornHost(const HostSetup& setup = {});
    ~QuillornHost();

    Quillorn& plugin() { return *mPlugin; }
    vst3::testing::ComponentHandler& handler() { return *mHandler; }

    // One host block: out gets as many channels as the output bus has.
    void Process(const Channels& in, Channels& out, vst3::IParameterChanges* changes = nullptr,
                 vst3::ProcessContext* context = nullptr);

private:
    HostSetup mSetup;
    vst3::Ref<Quillorn> mPlugin;
    vst3::Ref<vst3::testing::ComponentHandler> mHandler;
};

// A test signal: a few sines and a little deterministic noise, per channel.
Channels TestSignal(int channels, int frames);

// The plug-in's current parameter values as the state record keeps them.
std::vector<float> CurrentValues(Quillorn& plugin);
