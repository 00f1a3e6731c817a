// The wrapper's test plug-in registered as a module of its own, so the host
// tests can run the real wrapper (timers, parameters, default state) through
// a loaded bundle.

#include "host_test/test_effect_ids.h"
#include "module_entry.h"
#include "tests/wrapper_test_plugin.h"

namespace {

struct DefaultWrapperPlugin : ikit::testing::WrapperTestPlugin {
    DefaultWrapperPlugin() = default;
};

}  // namespace

ikit::ModuleDescription ikit::DescribeModule()
{
    return {"Tests",        "",   "",      kWrapperPluginClassId,
            "Wrapper Test", "Fx", "1.0.0", &ikit::CreatePluginUnderLock<DefaultWrapperPlugin>};
}
