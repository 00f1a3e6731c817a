/*
 * Checks that the plug-in's parameter table reaches a VST3 host as declared, and that values turn
 * into the text both the editor and the host show. Each test builds a QuillornHost and compares
 * what getParameterInfo, GetParam and getParamStringByValue return against the kParam tables and a
 * list of expected strings. InfoOf finds a parameter's host description by id. TextAt gets the
 * display text for a normalized value. Utf8 turns the host's UTF-16 text into std::string so the
 * two can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/vst3/base/strings.h"
#include "plugin/tests/vst3/quillorn_host.h"

namespace {

using vst3::ParameterInfo;

// Converts a host String128 through a 512-char buffer, which has room for the 128 UTF-16 units a
// String128 holds even at three UTF-8 bytes each.
std::string Utf8(const vst3::String128 text)
{
    char out[512];
    vst3::fromString128(text, out, sizeof out);
    return out;
}

// What the host is told about parameter `id`.
ParameterInfo InfoOf(Quillorn& plugin, vst3::ParamID id)
{
    // Scans by index because the host lists parameters by position, not by id. The host's bypass
    // takes one of these positions too.
    for (int i = 0; i < plugin.getParameterCount(); ++i) {
        ParameterInfo info{};
        if (plugin.getParameterInfo(i, info) == vst3::kResultOk && info.id == id)
            return info;
    }
    // Adds a non-fatal failure and returns a zeroed info, so the caller goes on and its own field
    // checks fail as well.
    ADD_FAILURE() << "no parameter " << id;
    return {};
}

std::string TextAt(Quillorn& plugin, vst3::ParamID id, double normalized)
{
    // Zero-initialised so that a failed call compares as an empty string instead of leftover
    // bytes.
    vst3::String128 text = {};
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(plugin.getParamStringByValue(id, normalized, text), vst3::kResultOk);
    return Utf8(text);
}

TEST(QuillornParams, TheHostSeesTheTable)
{
    QuillornHost host;
    Quillorn& plugin = host.plugin();
    EXPECT_EQ(plugin.getParameterCount(), kNumParams + 1);  // and the host's bypass
    for (int i = 0; i < kNumParams; ++i) {
        SCOPED_TRACE(kParamNames[i]);
        // Table index i is also the parameter id, so the table order and the id order must agree.
        const ParameterInfo info = InfoOf(plugin, static_cast<vst3::ParamID>(i));
        EXPECT_EQ(Utf8(info.title), kParamNames[i]);
        EXPECT_EQ(Utf8(info.units), kParamUnits[i]);
        const ikit::IParam& param = *plugin.GetParam(i);
        EXPECT_EQ(param.Value(), double{kParamDefaults[i]});
        EXPECT_EQ(param.Min(), double{kParamMins[i]});
        EXPECT_EQ(param.Max(), double{kParamMaxs[i]});
        EXPECT_EQ(param.GetShape().GetDisplayKind(), IsLogScaledParam(i) ? 1 : 0);
        const bool list = GetParamListTexts(i).texts != nullptr;
        // Discrete parameters report max minus min as the step count, and continuous ones report
        // 0. A 0..8 list such as Stages would report 8 steps.
        EXPECT_EQ(info.stepCount, IsDiscreteParam(i) ? static_cast<int>(kParamMaxs[i] - kParamMins[i]) : 0);
        // Toggles have list texts but must not be flagged as lists. Only non-toggle parameters
        // with texts carry kIsList.
        EXPECT_EQ((info.flags & ParameterInfo::kIsList) != 0, list && !IsToggleParam(i));
        EXPECT_NE(info.flags & ParameterInfo::kCanAutomate, 0);
        EXPECT_EQ(param.Unit(), 21u);
        EXPECT_STREQ(param.ParamGroup(), "");
    }
}

struct TextCase {
    int param;
    double normalized;
    const char* text;
};

TEST(QuillornParams, ValuesReadAsTheEditorAndHostShowThem)
{
    // Each normalized value is mapped through the parameter's own range before it becomes text. On
    // Stages, 1/8 gives the second entry, shown as "4", and 1.0 gives the last, shown as "24".
    const TextCase cases[] = {
        {kStages, 1.0 / 8.0, "4"},
        {kStages, 1.0, "24"},
        {kPhaserType, 1.0, "Barberpole"},
        {kNoteDivision, 7.0 / 13.0, "1/8 dotted"},
        {kRouting, 0.5, "Mono input"},
        {kDirection, 1.0, "Reverse"},
        {kTempoSync, 1.0, "on"},
        {kWetSolo, 0.0, "off"},
        {kRate, 0.5, "0.447"},  // exponential: the geometric middle of 0.01..20 Hz
        {kCenter, 0.0, "30"},
        {kQ, 1.0, "12.000"},
        {kOutputTrim, 1.0, "12.00"},
        {kInputTrim, 0.0, "-24.00"},
    };
    QuillornHost host;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(kParamNames[c.param]);
        EXPECT_EQ(TextAt(host.plugin(), static_cast<vst3::ParamID>(c.param), c.normalized), c.text);
    }
    // Reading at the parameter's own normalized value checks that the default Rate survives the
    // trip to 0..1 and back, shown with three decimals.
    EXPECT_EQ(TextAt(host.plugin(), kRate, host.plugin().GetParam(kRate)->NormalizedValue()), "0.300");
    // Units travel in ParameterInfo, not in the value text, so they are read through InfoOf.
    EXPECT_EQ(Utf8(InfoOf(host.plugin(), kEnvelopeThreshold).units), "dBFS");
}

}  // namespace
