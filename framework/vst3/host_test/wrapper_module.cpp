// The wrapper's test plug-in registered as a module of its own, so the host
// tests can run the real wrapper (timers, parameters, default state) through
// a loaded bundle.
#include <cstring>

#include "base/strings.h"
#include "host_test/test_effect_ids.h"
#include "module_entry.h"
#include "tests/wrapper_test_plugin.h"

namespace {

struct DefaultWrapperPlugin : ikit::testing::WrapperTestPlugin {
    DefaultWrapperPlugin() = default;
};

}  // namespace

void ikit::DescribeModuleClass(ModuleClass& out)
{
    using namespace vst3;
    copyField(out.factoryInfo.vendor, PFactoryInfo::kNameSize, "Tests");
    out.factoryInfo.flags = PFactoryInfo::kUnicode;
    std::memcpy(out.classInfo.cid, kWrapperPluginClassId.bytes, 16);
    out.classInfo.cardinality = PClassInfo::kManyInstances;
    copyField(out.classInfo.category, PClassInfo2::kCategorySize, kVstAudioEffectClass);
    copyField(out.classInfo.name, PClassInfo2::kNameSize, "Wrapper Test");
    copyField(out.classInfo.sdkVersion, PClassInfo2::kVersionSize, kVstVersionString);
    out.create = &CreatePluginUnderLock<DefaultWrapperPlugin>;
}
