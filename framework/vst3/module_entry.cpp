#include "module_entry.h"

#include <atomic>
#include <cstring>

#include "base/strings.h"

namespace ikit {

namespace {

// Room for the longest path Windows hands out, in UTF-16 and as UTF-8.
constexpr DWORD kPathUnits = 32768;
wchar_t gModulePath[kPathUnits];
char gModuleDirectory[kPathUnits * 3];

HINSTANCE gModuleInstance = nullptr;
HINSTANCE gGraphicsModule = nullptr;
std::atomic<int> gEntryCount{0};

void RecordModule(HINSTANCE instance)
{
    gModuleInstance = instance;
    const DWORD units = GetModuleFileNameW(instance, gModulePath, kPathUnits);
    if (units == 0 || units >= kPathUnits) return;
    DWORD cut = units;
    while (cut > 0 && gModulePath[cut - 1] != L'\\' && gModulePath[cut - 1] != L'/') --cut;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, gModulePath, static_cast<int>(cut), gModuleDirectory,
                                          static_cast<int>(sizeof gModuleDirectory) - 1, nullptr, nullptr);
    gModuleDirectory[bytes > 0 ? bytes : 0] = 0;
}

// Forgets itself when the host lets go of it, so a later GetPluginFactory
// builds a new one instead of handing out a freed one.
class ModuleFactory final : public vst3::PluginFactory {
public:
    using PluginFactory::PluginFactory;
    ~ModuleFactory() override;
};

Mutex& FactoryLock()
{
    static Mutex lock;
    return lock;
}

ModuleFactory* gFactory = nullptr;

ModuleFactory::~ModuleFactory()
{
    ScopedLock hold(FactoryLock());
    if (gFactory == this) gFactory = nullptr;
}

struct ModuleRecords {
    vst3::PFactoryInfo factoryInfo;
    vst3::PClassInfo2 classInfo;
    vst3::PluginFactory::CreateFunction create;
};

ModuleRecords MakeRecords(const ModuleDescription& d)
{
    using namespace vst3;
    ModuleRecords r{};
    copyField(r.factoryInfo.vendor, PFactoryInfo::kNameSize, d.vendor);
    copyField(r.factoryInfo.url, PFactoryInfo::kURLSize, d.url);
    copyField(r.factoryInfo.email, PFactoryInfo::kEmailSize, d.email);
    r.factoryInfo.flags = PFactoryInfo::kUnicode;
    std::memcpy(r.classInfo.cid, d.classId.bytes, sizeof r.classInfo.cid);
    r.classInfo.cardinality = PClassInfo::kManyInstances;
    copyField(r.classInfo.category, PClassInfo2::kCategorySize, kVstAudioEffectClass);
    copyField(r.classInfo.name, PClassInfo2::kNameSize, d.className);
    r.classInfo.classFlags = kSimpleModeSupported;
    copyField(r.classInfo.subCategories, PClassInfo2::kSubCategoriesSize, d.subCategories);
    copyField(r.classInfo.vendor, PClassInfo2::kVendorSize, "");
    copyField(r.classInfo.version, PClassInfo2::kVersionSize, d.version);
    copyField(r.classInfo.sdkVersion, PClassInfo2::kVersionSize, kVstVersionString);
    r.create = d.create;
    return r;
}

// Built once per process, on the first GetPluginFactory.
const ModuleRecords& Records()
{
    static const ModuleRecords records = MakeRecords(DescribeModule());
    return records;
}

vst3::IPluginFactory* MakeFactory()
{
    const ModuleRecords& records = Records();
    auto* factory = new (std::nothrow) ModuleFactory(records.factoryInfo);
    if (factory == nullptr) return nullptr;
    if (!factory->registerClass(records.classInfo, records.create, nullptr)) {
        factory->release();
        return nullptr;
    }
    return factory;
}

}  // namespace

HINSTANCE ModuleInstanceHandle()
{
    return gModuleInstance;
}

const char* ModuleDirectory()
{
    return gModuleDirectory;
}

HINSTANCE GraphicsModuleHandle()
{
    return gGraphicsModule != nullptr ? gGraphicsModule : gModuleInstance;
}

bool InitModuleGlobals()
{
    gGraphicsModule = gModuleInstance;
    return true;
}

Mutex& PluginCreationLock()
{
    static Mutex lock;
    return lock;
}

}  // namespace ikit

using namespace ikit;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) RecordModule(instance);
    return TRUE;
}

vst3::IPluginFactory* VST3_CALL GetPluginFactory()
{
    try {
        ScopedLock hold(FactoryLock());
        // A count that comes back as 1 belongs to a factory whose last release
        // is deleting it on another thread: build a fresh one instead.
        if (gFactory != nullptr && gFactory->addRef() > 1) return gFactory;
        vst3::IPluginFactory* made = MakeFactory();
        gFactory = static_cast<ModuleFactory*>(made);
        return made;
    } catch (...) {
        return nullptr;
    }
}

bool InitDll()
{
    if (++gEntryCount == 1) return InitModuleGlobals();
    return true;
}

bool ExitDll()
{
    // An ExitDll without its InitDll leaves the count at 0, so the next
    // InitDll still sets the module up.
    int count = gEntryCount.load();
    while (count > 0 && !gEntryCount.compare_exchange_weak(count, count - 1)) {
    }
    if (count <= 0) return false;
    // Nothing to tear down when the last user leaves.
    return true;
}
