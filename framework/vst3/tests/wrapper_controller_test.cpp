// The controller half as a host sees it: parameter information, units, text
// and plain conversions, value calls, edit roads, program names, MIDI mapping
// and the channel context.
#include <gtest/gtest.h>

#include <string>

#include "base/strings.h"
#include "testing/attribute_list.h"
#include "testing/component_handler.h"
#include "wrapper_test_plugin.h"

namespace ikit::testing {
namespace {

using vst3::kResultFalse;
using vst3::kResultOk;
using vst3::ParameterInfo;
using vst3::testing::AttributeList;
using vst3::testing::ComponentHandler;

// Narrows a UTF-16 field, reading no further than 128 units, into UTF-8 for comparison.
std::string Utf8(const vst3::TChar* text)
{
    char out[512];
    vst3::utf16ToUtf8(text, 128, out, sizeof(out));
    return out;
}

class WrapperController : public ::testing::Test {
protected:
    std::string Text(vst3::ParamID id, double normalized)
    {
        vst3::String128 text;
        // The conversion must succeed for every id these tests ask about.
        EXPECT_EQ(plugin->getParamStringByValue(id, normalized, text), kResultOk);
        return Utf8(text);
    }

    // Returns the host call's result. normalized is written only on success, which the junk checks
    // rely on.
    vst3::tresult Parse(vst3::ParamID id, const char* text, double& normalized)
    {
        vst3::String128 text16;
        vst3::toString128(text, text16);
        return plugin->getParamValueByString(id, text16, normalized);
    }

    // Each test gets a fresh plugin initialized with default options.
    vst3::Ref<WrapperTestPlugin> plugin = MakeInitializedPlugin();
};

// Expected ParameterInfo fields for one published parameter.
struct InfoCase {
    vst3::ParamID id;
    const char* title;
    const char* units;
    int steps;
    double defaultValue;
    int unit;
    int flags;
};

TEST_F(WrapperController, PublishesBypassFirstThenEveryParameterWithItsInformation)
{
    // Order matters: index 0 is bypass, followed by the test parameters in their own order.
    const InfoCase cases[] = {
        {kBypassParamId, "Bypass", "", 1, 0.0, 0,
         ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass},
        {kGain, "Gain", "x", 0, 0.5, 1, ParameterInfo::kCanAutomate},
        {kMode, "Mode", "", 2, 0.0, 2, ParameterInfo::kCanAutomate | ParameterInfo::kIsList},
        {kEnabled, "Enabled", "", 1, 1.0, 1, ParameterInfo::kCanAutomate},
        {kRate, "Rate", "Hz", 0, 0.5, 0, 0},
    };
    // Bypass plus the four test parameters makes five.
    ASSERT_EQ(plugin->getParameterCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const InfoCase& c = cases[i];
        ParameterInfo info{};
        ASSERT_EQ(plugin->getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.id, c.id) << c.title;
        EXPECT_EQ(Utf8(info.title), c.title);
        EXPECT_EQ(Utf8(info.units), c.units) << c.title;
        EXPECT_EQ(info.stepCount, c.steps) << c.title;
        EXPECT_NEAR(info.defaultNormalizedValue, c.defaultValue, 1e-12) << c.title;
        EXPECT_EQ(info.unitId, c.unit) << c.title;
        EXPECT_EQ(info.flags, c.flags) << c.title;
        // Each current normalized value starts at its published default.
        EXPECT_NEAR(plugin->getParamNormalized(c.id), c.defaultValue, 1e-12) << c.title;
    }
    // The preset id is not published, and neither is 1234; both read as 0.
    EXPECT_EQ(plugin->getParamNormalized(kPresetParamId), 0.0);
    EXPECT_EQ(plugin->getParamNormalized(1234), 0.0);
}

TEST_F(WrapperController, GroupsBecomeUnitsUnderTheRoot)
{
    // Unit 0 is the root with parent -1. Each group follows as a unit parented to the root.
    ASSERT_EQ(plugin->getUnitCount(), 3);
    const struct {
        int id, parent;
        const char* name;
    } expected[] = {{0, -1, "Root"}, {1, 0, "Level"}, {2, 0, "Shape"}};
    for (int i = 0; i < 3; ++i) {
        vst3::UnitInfo info{};
        ASSERT_EQ(plugin->getUnitInfo(i, info), kResultOk);
        EXPECT_EQ(info.id, expected[i].id);
        EXPECT_EQ(info.parentUnitId, expected[i].parent);
        EXPECT_EQ(Utf8(info.name), expected[i].name);
        EXPECT_EQ(info.programListId, vst3::kNoProgramListId);
    }
}

TEST_F(WrapperController, TextsConvertBothWays)
{
    // Mode at 0.5 is the middle of three entries. Gain maps linearly onto 0..2, so 0.75 is shown
    // as "1.50".
    EXPECT_EQ(Text(kMode, 0.5), "Hard");
    EXPECT_EQ(Text(kEnabled, 0.0), "off");
    EXPECT_EQ(Text(kBypassParamId, 1.0), "on");
    EXPECT_EQ(Text(kGain, 0.75), "1.50");

    const struct {
        vst3::ParamID id;
        const char* text;
        double normalized;
    } parsed[] = {{kMode, "Fold", 1.0}, {kEnabled, "on", 1.0}, {kBypassParamId, "off", 0.0},
                  {kGain, "1.5", 0.75}, {kGain, "0.5 x", 0.25}, {kGain, "9", 1.0}};
    for (const auto& p : parsed) {
        double normalized = -1.0;
        ASSERT_EQ(Parse(p.id, p.text, normalized), kResultOk) << p.text;
        EXPECT_NEAR(normalized, p.normalized, 1e-12) << p.text;
    }
    // Empty, non-numeric or prefixed text is refused, and normalized keeps its -1.
    for (const char* junk : {"banana", "", "x1"}) {
        double normalized = -1.0;
        EXPECT_EQ(Parse(kGain, junk, normalized), kResultFalse) << junk;
        EXPECT_EQ(normalized, -1.0) << junk;
    }
    double normalized = -1.0;
    // Names that match no list entry are refused for both list parameters.
    EXPECT_EQ(Parse(kMode, "Sharp", normalized), kResultFalse);
    EXPECT_EQ(Parse(kBypassParamId, "maybe", normalized), kResultFalse);
}

TEST_F(WrapperController, PlainValuesFollowTheShape)
{
    // Rate is not linear: the midpoint maps to plain 1.0, while plain 10 maps to the top of the
    // range.
    EXPECT_NEAR(plugin->normalizedParamToPlain(kRate, 0.5), 1.0, 1e-9);
    EXPECT_NEAR(plugin->plainParamToNormalized(kRate, 10.0), 1.0, 1e-12);
    // Mode 0.6 with two steps gives 1.2, which becomes 1. Gain normalized 3.0 is clamped, giving
    // plain 2.0.
    EXPECT_EQ(plugin->normalizedParamToPlain(kMode, 0.6), 1.0);
    EXPECT_EQ(plugin->normalizedParamToPlain(kGain, 3.0), 2.0);
    EXPECT_NEAR(plugin->plainParamToNormalized(kGain, 0.5), 0.25, 1e-12);
}

TEST_F(WrapperController, HostValueCallsReachTheParameterAndOnlyThere)
{
    // The host call updates both the controller's value and the plugin's parameter: 0.25 becomes a
    // plain 0.5.
    EXPECT_EQ(plugin->setParamNormalized(kGain, 0.25), kResultOk);
    EXPECT_EQ(plugin->GetParam(kGain)->Value(), 0.5);
    EXPECT_EQ(plugin->getParamNormalized(kGain), 0.25);

    // Bypass changes only the controller's value. IsBypassed and the other parameters do not move.
    EXPECT_EQ(plugin->setParamNormalized(kBypassParamId, 1.0), kResultOk);
    EXPECT_EQ(plugin->getParamNormalized(kBypassParamId), 1.0);
    EXPECT_FALSE(plugin->IsBypassed());  // the processor follows automation only
    EXPECT_EQ(plugin->GetParam(kGain)->Value(), 0.5);

    // The preset id and unknown ids are refused. NaN is not accepted and leaves gain as it was.
    EXPECT_EQ(plugin->setParamNormalized(kPresetParamId, 1.0), kResultFalse);
    EXPECT_EQ(plugin->setParamNormalized(99, 0.5), kResultFalse);
    EXPECT_NE(plugin->setParamNormalized(kGain, std::numeric_limits<double>::quiet_NaN()), kResultOk);
    EXPECT_EQ(plugin->GetParam(kGain)->Value(), 0.5);
}

TEST_F(WrapperController, EditorEditsReachTheHostHandler)
{
    auto handler = vst3::Ref<ComponentHandler>::adopt(new ComponentHandler());
    plugin->setComponentHandler(handler.get());
    // Each step forwards one handler call in order. The perform call carries normalized 0.75, and
    // the plugin's value becomes 1.5.
    plugin->BeginParamChangeFromUI(kGain);
    plugin->SetParamFromUserInterface(kGain, 0.75);
    plugin->EndParamChangeFromUI(kGain);
    EXPECT_EQ(plugin->GetParam(kGain)->Value(), 1.5);
    EXPECT_EQ(plugin->getParamNormalized(kGain), 0.75);
    const auto& calls = handler->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, ComponentHandler::Kind::BeginEdit);
    EXPECT_EQ(calls[1].kind, ComponentHandler::Kind::PerformEdit);
    EXPECT_EQ(calls[1].id, static_cast<vst3::ParamID>(kGain));
    EXPECT_EQ(calls[1].value, 0.75);
    EXPECT_EQ(calls[2].kind, ComponentHandler::Kind::EndEdit);

    handler->clear();
    // Plain 2.0 is Mode's last entry, normalized 1.0. The send wraps one call per test parameter
    // in a start group and a finish group, so Mode's call sits at 1 + kMode.
    plugin->GetParam(kMode)->SetValue(2.0);
    plugin->SendParamsToHostFromUI();
    ASSERT_EQ(handler->calls().size(), 2u + kNumTestParams);
    EXPECT_EQ(handler->calls().front().kind, ComponentHandler::Kind::StartGroup);
    EXPECT_EQ(handler->calls().back().kind, ComponentHandler::Kind::FinishGroup);
    EXPECT_EQ(handler->calls()[1 + kMode].value, 1.0);
    EXPECT_EQ(plugin->getParamNormalized(kMode), 1.0);

    handler->clear();
    // One restart request, carrying the titles-changed flag.
    plugin->NotifyParamInfoChanged();
    ASSERT_EQ(handler->calls().size(), 1u);
    EXPECT_EQ(handler->calls()[0].flags, vst3::kParamTitlesChanged);
}

TEST_F(WrapperController, ProgramNamesComeFromThePresetSlots)
{
    vst3::String128 name;
    // Preset slots name the programs. A slot with no name still succeeds with empty text, a wrong
    // list id is refused, and no program list is published.
    ASSERT_EQ(plugin->getProgramName(kPresetParamId, 1, name), kResultOk);
    EXPECT_EQ(Utf8(name), "empty");
    ASSERT_EQ(plugin->getProgramName(kPresetParamId, 5, name), kResultOk);
    EXPECT_EQ(Utf8(name), "");
    EXPECT_EQ(plugin->getProgramName(0, 0, name), kResultFalse);
    EXPECT_EQ(plugin->getProgramListCount(), 0);

    TestPluginOptions none;
    none.presets = 0;
    auto bare = MakeInitializedPlugin(none);
    // With no preset slots, even slot 0 is refused.
    EXPECT_EQ(bare->getProgramName(kPresetParamId, 0, name), kResultFalse);
}

TEST_F(WrapperController, NoEditorViewIsOffered)
{
    // createView returns null whatever name is asked for.
    EXPECT_EQ(plugin->createView("editor"), nullptr);
    EXPECT_EQ(plugin->createView("other"), nullptr);
}

TEST(WrapperMidiMapping, ControllersMapOnlyOntoPublishedControllerParameters)
{
    auto plain = MakeInitializedPlugin();
    vst3::ParamID id = 77;
    // Without MIDI input nothing is mapped, and id keeps its previous value.
    EXPECT_EQ(plain->getMidiControllerAssignment(0, 0, 7, id), kResultFalse);
    EXPECT_EQ(id, 77u);

    TestPluginOptions options;
    options.midiIn = true;
    auto midi = MakeInitializedPlugin(options);
    // MIDI input adds 130 controller parameters after bypass and the test parameters.
    EXPECT_EQ(midi->getParameterCount(), 1 + kNumTestParams + 130);
    ASSERT_EQ(midi->getMidiControllerAssignment(0, 0, 7, id), kResultOk);
    EXPECT_EQ(id, 0x10009u);
    ASSERT_EQ(midi->getMidiControllerAssignment(0, 0, vst3::kPitchBend, id), kResultOk);
    // The pitch-bend parameter starts centred at 0.5.
    EXPECT_NEAR(midi->getParamNormalized(id), 0.5, 1e-12);
    const struct {
        int bus, channel, controller;
    } refused[] = {{1, 0, 7}, {0, 2, 7}, {0, -1, 7}, {0, 0, -2}, {0, 0, vst3::kCtrlProgramChange}};
    for (const auto& r : refused)
        EXPECT_EQ(midi->getMidiControllerAssignment(r.bus, static_cast<vst3::int16>(r.channel),
                                                    static_cast<vst3::CtrlNumber>(r.controller), id),
                  kResultFalse)
            << r.bus << " " << r.channel << " " << r.controller;

    vst3::ParameterInfo info{};
    // Index 1 + kNumTestParams + 66 is controller 66's parameter. It belongs to the last unit,
    // named after the channel.
    midi->getParameterInfo(1 + kNumTestParams + 66, info);
    EXPECT_EQ(Utf8(info.title), "Sostenuto ");
    vst3::UnitInfo unit{};
    ASSERT_EQ(midi->getUnitInfo(midi->getUnitCount() - 1, unit), kResultOk);
    EXPECT_EQ(Utf8(unit.name), "CH1");
    EXPECT_EQ(info.unitId, unit.id);
}

TEST(WrapperChannelContext, KeepsWhatTheHostSendsAndBoundsItsTexts)
{
    auto plugin = MakeInitializedPlugin();
    // A null list is refused.
    EXPECT_EQ(plugin->setChannelContextInfos(nullptr), kResultFalse);

    auto list = vst3::Ref<AttributeList>::adopt(new AttributeList());
    list->setText(vst3::ChannelContext::kChannelNameKey, "Guitar Bus");
    list->setInt(vst3::ChannelContext::kChannelNameLengthKey, 10);
    // The colour is packed into one integer, whose lower three bytes read out as red, green and
    // blue in that order.
    list->setInt(vst3::ChannelContext::kChannelColorKey, 0xFF102030);
    list->setInt(vst3::ChannelContext::kChannelIndexKey, 4);
    ASSERT_EQ(plugin->setChannelContextInfos(list.get()), kResultOk);
    int red = 0, green = 0, blue = 0;
    plugin->GetChannelColor(red, green, blue);
    EXPECT_EQ(red, 0x10);
    EXPECT_EQ(green, 0x20);
    EXPECT_EQ(blue, 0x30);
    HeapString name;
    plugin->GetChannelName(name);
    EXPECT_STREQ(name.Get(), "Guitar Bus");
    EXPECT_EQ(plugin->GetChannelIndex(), 4);

    // A second context without colour keeps it; a careless host fills the
    // buffer without a terminator and claims a length it never had.
    auto careless = vst3::Ref<AttributeList>::adopt(new AttributeList());
    // The list stores texts without a terminator. The name is still read correctly despite the
    // oversized claimed length, and the uid is cut to its stated length of 3.
    careless->omitTerminators(true);
    careless->setText(vst3::ChannelContext::kChannelNameKey, "Drums");
    careless->setInt(vst3::ChannelContext::kChannelNameLengthKey, 1 << 30);
    careless->setText(vst3::ChannelContext::kChannelUIDKey, "abcdef");
    careless->setInt(vst3::ChannelContext::kChannelUIDLengthKey, 3);
    ASSERT_EQ(plugin->setChannelContextInfos(careless.get()), kResultOk);
    plugin->GetChannelName(name);
    EXPECT_STREQ(name.Get(), "Drums");
    EXPECT_STREQ(plugin->ChannelContext().uid.Get(), "abc");
    // The second list carries no colour, so the earlier red survives.
    plugin->GetChannelColor(red, green, blue);
    EXPECT_EQ(red, 0x10);
}

}  // namespace
}  // namespace ikit::testing
