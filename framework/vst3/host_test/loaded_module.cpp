/*
 * Resolves a module path beside the running test program, loads it with LoadLibraryW and looks up
 * GetPluginFactory, InitDll and ExitDll by name. unload frees the module and nulls all three
 * pointers, and the ordinal check compares lookups by number against those pointers.
 */
#include "loaded_module.h"

#include <vector>

namespace vst3::host {

std::wstring PathBesideProgram(const char* relative)
{
    std::vector<wchar_t> exe(32768);
    const DWORD units = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    std::wstring path(exe.data(), units);
    // Keeps the folder with its trailing separator; with no separator, npos + 1 wraps to 0 and the
    // whole name is erased.
    path.erase(path.find_last_of(L"\\/") + 1);
    // Each byte is widened on its own, so only ASCII characters map correctly.
    for (const char* c = relative; *c != 0; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    std::vector<wchar_t> full(32768);
    const DWORD fullUnits = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // A zero return means failure, so the path as built is used instead.
    return fullUnits > 0 ? std::wstring(full.data(), fullUnits) : path;
}

LoadedModule::LoadedModule(const std::wstring& path) : module_(LoadLibraryW(path.c_str()))
{
    if (module_ == nullptr) return;
    getPluginFactory =
        reinterpret_cast<FactoryEntry>(reinterpret_cast<void*>(GetProcAddress(module_, "GetPluginFactory")));
    initDll = reinterpret_cast<BoolEntry>(reinterpret_cast<void*>(GetProcAddress(module_, "InitDll")));
    exitDll = reinterpret_cast<BoolEntry>(reinterpret_cast<void*>(GetProcAddress(module_, "ExitDll")));
}

bool LoadedModule::unload()
{
    if (module_ == nullptr) return true;
    const bool freed = FreeLibrary(module_) != 0;
    // Clearing makes a later unload, including the destructor's, return true without a second
    // FreeLibrary.
    module_ = nullptr;
    getPluginFactory = nullptr;
    initDll = exitDll = nullptr;
    return freed;
}

bool LoadedModule::exportsEntryPointsByOrdinal() const
{
    auto ordinal = [this](int n) { return reinterpret_cast<void*>(GetProcAddress(module_, MAKEINTRESOURCEA(n))); };
    if (module_ == nullptr || exitDll == nullptr || getPluginFactory == nullptr || initDll == nullptr) return false;
    return ordinal(1) == reinterpret_cast<void*>(exitDll) && ordinal(2) == reinterpret_cast<void*>(getPluginFactory) &&
           ordinal(3) == reinterpret_cast<void*>(initDll);
}

}  // namespace vst3::host
