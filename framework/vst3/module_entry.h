// The module's entry points (DllMain, InitDll, ExitDll, GetPluginFactory) and
// what they keep for the whole process: the module's handle and folder, the
// InitDll/ExitDll count, the one class factory and the lock around plug-in
// construction. The product describes its maker and its one class in
// DescribeModule.
// Threads: DllMain on the loader's thread; the exports on the host's main
// thread; the creation lock and the getters on any thread.
#pragma once

#include <windows.h>

#include <new>

#include "abi/audio_processor.h"
#include "base/plugin_factory.h"
#include "framework/mutex.h"

namespace ikit {

// What a module registers. Its factory is Unicode; its one class is an audio
// effect with any number of instances, simple mode supported, no class vendor
// and this layer's SDK version.
struct ModuleDescription {
    const char* vendor;
    const char* url;
    const char* email;
    vst3::Fuid classId;
    const char* className;
    const char* subCategories;
    const char* version;
    vst3::PluginFactory::CreateFunction create;
};

// Defined by the product's module file; called once per process.
ModuleDescription DescribeModule();

// The module's own handle, recorded when the process attached it.
HINSTANCE ModuleInstanceHandle();
// The folder of the module file in UTF-8, ending with a backslash.
const char* ModuleDirectory();
// The handle graphics objects are given: set by the first InitDll, and the
// module's own handle for hosts that never call InitDll.
HINSTANCE GraphicsModuleHandle();
bool InitModuleGlobals();

// Serialises plug-in construction, which touches process-wide state.
Mutex& PluginCreationLock();

// A factory create function: a new T under the creation lock, as its
// audio-processor interface holding the object's first reference; null when
// construction failed or threw. The context is not used.
template <class T>
vst3::FUnknown* CreatePluginUnderLock(void*)
{
    ScopedLock hold(PluginCreationLock());
    try {
        T* plugin = new (std::nothrow) T();
        return plugin != nullptr ? static_cast<vst3::IAudioProcessor*>(plugin) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace ikit

// Exported by name and ordinal through module_exports.def.
extern "C" {
vst3::IPluginFactory* VST3_CALL GetPluginFactory();
bool InitDll();
bool ExitDll();
}
