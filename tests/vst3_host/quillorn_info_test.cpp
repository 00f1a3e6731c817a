// What a host learns of QUILLORN when it scans the module and walks its
// component: the factory and class records, the buses, the 41 parameters;
// and that everything is handed back to a zero count before the unload.
#include <gtest/gtest.h>

#include <string>

#include "abi/unit_info.h"
#include "base/strings.h"
#include "host_test/module_fixture.h"
#include "tests/vst3_host/quillorn_host.h"

namespace quillorn_host {
namespace {

using QuillornInfoTest = host::ModuleFixture;

// Converts at most units UTF-16 code units into a 512-byte stack buffer and returns the text up to
// its first zero byte; the default of 128 suits String128 titles and value texts, while the wide
// class record's fields are read with 64.
std::string Utf8(const TChar* text, int32 units = 128)
{
    char out[512];
    utf16ToUtf8(text, units, out, sizeof out);
    return out;
}

// The factory offers three record versions (plain, the IPluginFactory3 info2 record and the wide
// one), and each must carry the same 16-byte class id, category and subcategories, so a host
// reading any version sees one class.
TEST_F(QuillornInfoTest, FactoryNamesTheMakerAndItsOneClassInEveryRecordVersion)
{
    EXPECT_TRUE(module.exportsEntryPointsByOrdinal());

    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "VELDRANIX");
    // The url only has to be non-empty, and the email only has to contain an '@'.
    EXPECT_GT(std::string(info.url).size(), 0u);
    EXPECT_NE(std::string(info.email).find('@'), std::string::npos);
    EXPECT_EQ(info.flags, 16);
    ASSERT_EQ(factory->countClasses(), 1);

    PClassInfo plain{};
    ASSERT_EQ(factory->getClassInfo(0, &plain), kResultOk);
    // Both sides are built from exactly 16 bytes, so a zero byte inside the id is compared too
    // instead of ending the comparison.
    EXPECT_EQ(std::string(plain.cid, 16), std::string(kClassIdBytes, 16));
    EXPECT_EQ(plain.cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(plain.category, "Audio Module Class");
    EXPECT_STREQ(plain.name, "QUILLORN");

    auto factory3 = queryRef<IPluginFactory3>(factory.get());
    // If the factory does not answer IPluginFactory3, this assertion ends the test before
    // getClassInfo2 is called on an empty ref.
    ASSERT_TRUE(factory3);
    PClassInfo2 info2{};
    ASSERT_EQ(factory3->getClassInfo2(0, &info2), kResultOk);
    EXPECT_EQ(std::string(info2.cid, 16), std::string(kClassIdBytes, 16));
    EXPECT_EQ(info2.classFlags, 2u);
    EXPECT_STREQ(info2.subCategories, "Fx|Modulation");
    EXPECT_STREQ(info2.vendor, "");
    EXPECT_STREQ(info2.version, "0.1.1");
    EXPECT_STREQ(info2.sdkVersion, "VST 3.8.1");

    PClassInfoW wide{};
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
    EXPECT_EQ(Utf8(wide.name, 64), "QUILLORN");
    EXPECT_STREQ(wide.category, "Audio Module Class");
    EXPECT_STREQ(wide.subCategories, "Fx|Modulation");
    EXPECT_EQ(Utf8(wide.version, 64), "0.1.1");
    EXPECT_EQ(Utf8(wide.sdkVersion, 64), "VST 3.8.1");
    EXPECT_EQ(wide.classFlags, 2u);
}

TEST_F(QuillornInfoTest, ComponentOffersProcessorAndControllerWithStereoBusesAnd41Parameters)
{
    HostedPlugin plugin(factory.get(), ClassId());
    ASSERT_TRUE(plugin.valid());
    ASSERT_EQ(plugin.initialize(), kResultOk);
    IComponent* component = plugin.component();
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
    SpeakerArrangement arrangement = 0;
    ASSERT_EQ(plugin.processor()->getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, kArrangementStereo);
    EXPECT_EQ(plugin.processor()->canProcessSampleSize(kSample32), kResultOk);
    EXPECT_EQ(plugin.processor()->canProcessSampleSize(kSample64), kResultOk);
    // Sizes other than the two accepted ones must be refused with kResultFalse, not an error code;
    // 2 stands in the third slot here.
    EXPECT_EQ(plugin.processor()->canProcessSampleSize(2), kResultFalse);

    IEditController* controller = plugin.controller();
    // The list holds one more parameter than the table: index 0 is the bypass at kBypassId, and
    // table entry i sits at index i + 1 with id i, as the loop checks.
    ASSERT_EQ(controller->getParameterCount(), kNumParams + 1);
    ParameterInfo info{};
    ASSERT_EQ(controller->getParameterInfo(0, info), kResultOk);
    EXPECT_EQ(info.id, kBypassId);
    EXPECT_EQ(Utf8(info.title), "Bypass");
    EXPECT_EQ(info.flags, 0x10009);
    EXPECT_EQ(info.stepCount, 1);
    for (int index = 0; index < kNumParams; ++index) {
        SCOPED_TRACE(kParamNames[index]);
        ASSERT_EQ(controller->getParameterInfo(index + 1, info), kResultOk);
        EXPECT_EQ(info.id, static_cast<ParamID>(index));
        EXPECT_EQ(Utf8(info.title), kParamNames[index]);
        const bool discrete = IsDiscreteParam(index);
        // A discrete parameter reports max minus min steps, so one ranging 0 to 3 reports 3;
        // continuous ones report 0, and only discrete non-toggles are lists.
        EXPECT_EQ(info.stepCount, discrete ? static_cast<int32>(kParamMaxs[index] - kParamMins[index]) : 0);
        EXPECT_TRUE(info.flags & ParameterInfo::kCanAutomate);
        EXPECT_EQ((info.flags & ParameterInfo::kIsList) != 0, discrete && !IsToggleParam(index));
        const double plain = controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue);
        // The tolerance grows with the default: a default of 100 allows 1e-4 * 101, about 0.01.
        EXPECT_NEAR(plain, kParamDefaults[index], 1e-4 * (1.0 + std::fabs(kParamDefaults[index])));
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(info.id), info.defaultNormalizedValue);

        // The text shown for a value reads back as the same value.
        for (double normalized : {0.0, info.defaultNormalizedValue, 1.0}) {
            String128 text{};
            // Each of 0, the default and 1 is turned into text and parsed back, and the plain
            // values must agree within 1% of the range, e.g. 2 for a 0 to 200 range.
            ASSERT_EQ(controller->getParamStringByValue(info.id, normalized, text), kResultOk);
            EXPECT_FALSE(Utf8(text).empty());
            ParamValue back = -1;
            ASSERT_EQ(controller->getParamValueByString(info.id, text, back), kResultOk) << Utf8(text);
            EXPECT_NEAR(controller->normalizedParamToPlain(info.id, back),
                        controller->normalizedParamToPlain(info.id, normalized),
                        0.01 * (kParamMaxs[index] - kParamMins[index]))
                << Utf8(text);
        }
    }
    // 0x10001 is neither a table id nor the bypass id, so reading it yields 0 and setting it is
    // refused.
    EXPECT_EQ(controller->getParamNormalized(0x10001), 0.0);
    EXPECT_EQ(controller->setParamNormalized(0x10001, 0.5), kResultFalse);
}

TEST_F(QuillornInfoTest, TerminateAndInitializeAgainBuildsTheSameComponent)
{
    HostedPlugin plugin(factory.get(), ClassId());
    ASSERT_EQ(plugin.initialize(), kResultOk);
    // This ref is taken before terminate and queried again after initialize, so the same component
    // must rebuild its units to the same count.
    auto units = queryRef<IUnitInfo>(plugin.component());
    ASSERT_TRUE(units);
    const int32 unitCount = units->getUnitCount();
    ASSERT_EQ(plugin.terminate(), kResultOk);
    ASSERT_EQ(plugin.initialize(), kResultOk);
    EXPECT_EQ(plugin.controller()->getParameterCount(), kNumParams + 1);
    EXPECT_EQ(units->getUnitCount(), unitCount);
    EXPECT_EQ(plugin.component()->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(plugin.component()->getBusCount(kAudio, kOutput), 1);
    ASSERT_TRUE(plugin.start(48000, kSample32, kMaxBlock));
    // 4096 frames are rendered in 512-frame blocks, and every output sample must be finite.
    EXPECT_TRUE(AllFinite(plugin.render(Noise(4096), {kMaxBlock}).output));
}

TEST_F(QuillornInfoTest, EverythingGoesBackToZeroReferencesAndTheModuleUnloads)
{
    auto plugin = MakePlugin(factory.get());
    ASSERT_TRUE(plugin);
    ASSERT_TRUE(plugin->start(48000, kSample32, kMaxBlock));
    plugin->render(Noise(4800), {kMaxBlock});
    plugin->stop();
    EXPECT_EQ(plugin->terminate(), kResultOk);
    EXPECT_EQ(plugin->releaseAll(), 0u);
    // addRef answering 2 shows the fixture's ref was the only one left once the plugin released
    // everything; the release brings it back to 1.
    EXPECT_EQ(factory.get()->addRef(), 2u);
    EXPECT_EQ(factory.get()->release(), 1u);
    IPluginFactory* last = factory.get();
    // This extra raw reference keeps the factory alive across factory.reset(), so its final
    // release can be seen returning 0 before the module exits.
    last->addRef();
    factory.reset();
    EXPECT_EQ(last->release(), 0u);
    EXPECT_TRUE(module.exitDll());
    // The path is taken before unloading so that GetModuleHandleW can confirm afterwards that no
    // module is loaded from it.
    const std::wstring path = host::PathBesideProgram(VST3_MODULE_PATH);
    EXPECT_TRUE(module.unload());
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
}

}  // namespace
}  // namespace quillorn_host
