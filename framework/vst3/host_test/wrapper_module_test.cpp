// The real wrapper behind a loaded bundle: a host road from creation to
// unload, with the wrapper's editor timer running the whole time.
#include <gtest/gtest.h>

#include "host_test/hosted_plugin.h"
#include "host_test/module_fixture.h"
#include "host_test/test_effect_ids.h"

namespace vst3::host {
namespace {

using WrapperModuleTest = ModuleFixture;

TEST_F(WrapperModuleTest, RunsFromCreationToUnloadWithStateCarriedToASecondInstance)
{
    auto first = std::make_unique<HostedPlugin>(factory.get(), kWrapperPluginClassId);
    ASSERT_TRUE(first->valid());
    ASSERT_EQ(first->initialize(), kResultOk);
    ASSERT_TRUE(first->start(48000, kSample64, 256));
    EXPECT_EQ(first->processor()->getLatencySamples(), static_cast<uint32>(kWrapperLatency));
    Stereo input = Stereo::sized(1000);
    // Values that floats hold exactly: the wrapper runs the plug-in in 32 bits.
    for (size_t i = 0; i < input.frames(); ++i) input.left[i] = input.right[i] = static_cast<double>(i % 300) / 1024.0;
    const Rendered r = first->render(input, {256, 3, 100}, [](int64 start, int32, testing::ParameterChanges& c) {
        if (start >= 500) c.add(0, 0, 0.25);  // gain 0.5
    });
    EXPECT_TRUE(r.inputsUntouched);
    EXPECT_DOUBLE_EQ(r.output.left[10], input.left[10]);
    EXPECT_DOUBLE_EQ(r.output.right[900], 0.5 * input.right[900]);
    first->stop();

    const std::vector<uint8> state = first->saveState();
    ASSERT_FALSE(state.empty());
    HostedPlugin second(factory.get(), kWrapperPluginClassId);
    ASSERT_EQ(second.initialize(), kResultOk);
    ASSERT_EQ(second.loadState(state), kResultOk);
    EXPECT_DOUBLE_EQ(second.controller()->getParamNormalized(0), 0.25);
    EXPECT_EQ(second.saveState(), state);

    EXPECT_EQ(first->releaseAll(), 0u);
    EXPECT_EQ(second.releaseAll(), 0u);
}

}  // namespace
}  // namespace vst3::host
