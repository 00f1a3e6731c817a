// The one factory handed out and released on several threads at once, as
// hosts that scan on a worker thread do while their main thread lets go.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host_test/loaded_module.h"

namespace vst3::host {
namespace {

TEST(ModuleFactoryRaceTest, FactoriesTakenAndReleasedOnSeveralThreadsStayWhole)
{
    LoadedModule module{PathBesideProgram(VST3_MODULE_PATH)};
    ASSERT_TRUE(module.loaded()) << "no module at " << VST3_MODULE_PATH;
    std::atomic<int> broken{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                IPluginFactory* factory = module.getPluginFactory();
                // A factory still being deleted would answer from freed memory.
                if (factory == nullptr || factory->countClasses() != 1) {
                    ++broken;
                    continue;
                }
                factory->release();
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(broken.load(), 0);
    IPluginFactory* last = module.getPluginFactory();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->release(), 0u);  // no reference was lost or left behind
}

}  // namespace
}  // namespace vst3::host
