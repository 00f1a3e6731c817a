// A test that holds a module loaded from its bundle the way a host does:
// loaded, InitDll, one factory reference; at the end the factory released,
// ExitDll and the module unloaded. Thread: the test's main thread.
#pragma once

#include <gtest/gtest.h>

#include "base/ref.h"
#include "host_test/loaded_module.h"

namespace vst3::host {

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(module.loaded()) << "no module at " << VST3_MODULE_PATH;
        ASSERT_TRUE(module.initDll());
        factory = Ref<IPluginFactory>::adopt(module.getPluginFactory());
        ASSERT_TRUE(factory);
    }
    void TearDown() override
    {
        if (!module.loaded()) return;
        factory.reset();
        EXPECT_TRUE(module.exitDll());
        EXPECT_TRUE(module.unload());
    }

    LoadedModule module{PathBesideProgram(VST3_MODULE_PATH)};
    Ref<IPluginFactory> factory;
};

}  // namespace vst3::host
