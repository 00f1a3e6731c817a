// A VST3 module loaded the way a host loads it: LoadLibraryW on the file
// inside the bundle, the entry points looked up by name, FreeLibrary at the
// end. Thread: the test thread that made it.
#pragma once

#include <windows.h>

#include <string>

#include "abi/factory.h"

namespace vst3::host {

// A path given relative to the folder of the running test program, made
// absolute (the build places bundles at fixed places beside the tests).
std::wstring PathBesideProgram(const char* relative);

class LoadedModule {
public:
    using FactoryEntry = IPluginFactory*(VST3_CALL*)();
    using BoolEntry = bool (*)();

    explicit LoadedModule(const std::wstring& path);
    ~LoadedModule() { unload(); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool loaded() const { return module_ != nullptr; }
    HMODULE handle() const { return module_; }
    // Frees the module; true when Windows let it go.
    bool unload();
    // Some hosts look the entry points up by number: true when all three are
    // exported by name and ordinals 1, 2 and 3 are ExitDll, GetPluginFactory
    // and InitDll.
    bool exportsEntryPointsByOrdinal() const;

    FactoryEntry getPluginFactory = nullptr;
    BoolEntry initDll = nullptr;
    BoolEntry exitDll = nullptr;

private:
    HMODULE module_ = nullptr;
};

}  // namespace vst3::host
