/*
 * Tests IKitAPIBase through a subclass whose every hook appends a line to a log, so each test
 * drives the base and compares the exact sequence of hooks it raised. The tests cover identity
 * taken from the configuration, host naming, edits from the editor, how the editor timer drains
 * its queues, queue limits and parameter comparison. They end with the time-stamp offset
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "framework/api_base.h"
#include "framework/time_stamp.h"

namespace ikit {
namespace {

PluginConfig TestConfig()
{
    PluginConfig config;
    config.paramCount = 2;
    config.presetCount = 1;
    config.channelIO = "1-1 2-2";
    config.pluginName = "QUILLORN";
    config.makerName = "VELDRANIX";
    config.version = 0x101;
    config.hasEditor = true;
    config.editorWidth = 1100;
    config.editorHeight = 760;
    config.minWidth = 3300;  // pairs may come in either order
    config.maxWidth = 366;
    config.minHeight = 253;
    config.maxHeight = 2280;
    return config;
}

// Each override records its arguments as text, and the tests check the order of these log lines.
// std::to_string prints doubles with six decimals, which is why values appear as 0.750000.
class Api : public IKitAPIBase {
public:
    Api() : IKitAPIBase(TestConfig(), kApiVST3)
    {
        GetParam(0)->DefineContinuous("Gain", 0.0, -10.0, 10.0, 0.01);
        // Rate has an exponential shape over 0.01 to 100, so the value 1.0 sits at normalised 0.5
        // and normalised 1.0 maps to 100.
        GetParam(1)->DefineContinuous("Rate", 1.0, 0.01, 100.0, 0.01, "Hz", 0, "", IParam::ShapeExp());
    }
    void LogMessage(int, const char* format, ...) override
    {
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        log.push_back(std::string("log ") + text);
    }
    void OnHostSet() override { log.push_back("host set"); }
    void BeginParamEdit(int i) override { log.push_back("begin " + std::to_string(i)); }
    void EndParamEdit(int i) override { log.push_back("end " + std::to_string(i)); }
    void PerformParamEdit(int i, double v) override { log.push_back("perform " + std::to_string(i) + " " + std::to_string(v)); }
    // Answers false, so a resize that must go through the host reports failure.
    bool ResizeHostView(int, int) override
    {
        log.push_back("resize host");
        return false;
    }
    void OnParamChange(int i, ParamChangeSource s, int offset) override
    {
        log.push_back("change " + std::to_string(i) + " " + ParamChangeSourceText(s) + " " + std::to_string(offset));
    }
    void OnUIParamChange(int i, ParamChangeSource s) override
    {
        log.push_back("ui " + std::to_string(i) + " " + ParamChangeSourceText(s));
    }
    void PushParamValueToControls(int i, double v, bool normalized) override
    {
        log.push_back("value " + std::to_string(i) + " " + std::to_string(v) + (normalized ? " n" : ""));
    }
    void PushMidiToControls(const MidiMessage& m) override { log.push_back("midi " + std::to_string(m.data1)); }
    void PushSysExToUI(const SysExMessage& m) override
    {
        log.push_back("sysex " + std::to_string(m.size) + " " + std::to_string(m.data[0]));
    }
    void OnEditorIdle() override { log.push_back("idle"); }

    std::vector<std::string> log;
};

TEST(ApiBase, TakesItsIdentityAndEditorLimitsFromTheConfiguration)
{
    PluginConfig config = TestConfig();
    const std::string longName(200, 'n');
    config.productName = longName.c_str();
    // Plain overrides nothing and only inherits the constructor, so the base is built straight
    // from the edited configuration.
    struct Plain : IKitAPIBase {
        using IKitAPIBase::IKitAPIBase;
    } api(config, kApiStandalone);
    EXPECT_STREQ(api.PluginName(), "QUILLORN");
    // The 200-character product name comes back cut to 128 characters.
    EXPECT_EQ(std::string(api.ProductName()).size(), 128u);
    EXPECT_EQ(api.PluginVersion(), 0x101);
    EXPECT_EQ(api.PluginApi(), kApiStandalone);
    EXPECT_EQ(api.HostId(), -1);
    EXPECT_EQ(api.ParamCount(), 2);
    EXPECT_EQ(api.PresetCount(), 1);
    EXPECT_EQ(api.EditorWidth(), 1100);
    EXPECT_EQ(api.MinEditorWidth(), 366);
    EXPECT_EQ(api.MaxEditorWidth(), 3300);
    EXPECT_EQ(api.MaxEditorHeight(), 2280);
}

TEST(ApiBase, SetHostIdentifiesAndLogsTheHost)
{
    Api api;
    // An unlisted name gets id 0 and a host_unknown log line. The version prints one byte per
    // field from high to low: 0x030201 gives v3.2.1, and 0x070E00 gives v7.14.0.
    api.SetHost("Mystery Host", 0x030201);
    EXPECT_EQ(api.HostId(), 0);
    EXPECT_EQ(api.HostVersion(), 0x030201);
    EXPECT_EQ(api.log, (std::vector<std::string>{"log host_unknown:Mystery Host:v3.2.1", "host set"}));
    api.log.clear();
    api.SetHost("REAPER", 0x070E00);
    EXPECT_EQ(api.HostId(), 1);
    EXPECT_STREQ(api.HostName(), "REAPER");
    EXPECT_EQ(api.log[0], "log host_known:REAPER:v7.14.0");
}

TEST(ApiBase, EditorEditsReachTheHostWithSourceUI)
{
    Api api;
    api.BeginParamChangeFromUI(0);
    // Normalised 0.75 on Gain's -10 to 10 range gives -10 + 0.75 * 20 = 5.0. The host is sent the
    // normalised value, and the change hook gets offset -1.
    api.SetParamFromUserInterface(0, 0.75);
    api.EndParamChangeFromUI(0);
    EXPECT_EQ(api.GetParam(0)->Value(), 5.0);
    EXPECT_EQ(api.log, (std::vector<std::string>{"begin 0", "perform 0 0.750000", "change 0 UI -1", "ui 0 UI",
                                                 "end 0"}));
    api.log.clear();
    // Every parameter is performed with its normalised value: Gain's 5.0 gives 0.75, and Rate's
    // 1.0 gives 0.5 through its exponential shape.
    api.SendParamsToHostFromUI();
    EXPECT_EQ(api.log, (std::vector<std::string>{"perform 0 0.750000", "perform 1 0.500000"}));

    api.log.clear();
    // Without the host flag the request succeeds, raises no hook, and the editor size follows it.
    EXPECT_TRUE(api.RequestEditorResize(800, 600, false));
    EXPECT_TRUE(api.log.empty());
    EXPECT_EQ(api.EditorWidth(), 800);  // the size the editor took is the one kept
    EXPECT_EQ(api.EditorHeight(), 600);
    // With the flag set, the request goes to ResizeHostView and its false comes back.
    EXPECT_FALSE(api.RequestEditorResize(800, 600, true));
    EXPECT_EQ(api.log, (std::vector<std::string>{"resize host"}));
}

TEST(ApiBase, EditorTimerDrainsValuesThenMidiThenSysExThenIdles)
{
    Api api;
    SysExRecord sysEx;
    sysEx.size = 3;
    sysEx.data[0] = 0xF0;
    // Records are pushed SysEx first and values last, yet one tick delivers values, then MIDI,
    // then SysEx, then the idle hook; 0xF0 is logged as 240.
    api.SysExToUIRing().Push(sysEx);
    api.MidiToUIRing().Push({0, 0x90, 60, 1});
    api.MidiToUIRing().Push({0, 0x80, 61, 0});
    api.ParamValueRing().Push({0, -2.5});
    api.QueueParamValueForUI(1, 1.0, true);  // normalised: mapped through the shape
    api.OnEditorTimer();
    EXPECT_EQ(api.log, (std::vector<std::string>{"value 0 -2.500000", "value 1 100.000000", "midi 60", "midi 61",
                                                 "sysex 3 240", "idle"}));
    api.log.clear();
    api.OnEditorTimer();
    // A second tick finds every queue empty and only idles.
    EXPECT_EQ(api.log, (std::vector<std::string>{"idle"}));
}

TEST(ApiBase, EditorTimerDropsWhatTheEditorCannotTake)
{
    Api api;
    SysExRecord oversize, negative, fine;
    oversize.size = SysExRecord::kMaxSize + 1;
    negative.size = -1;
    fine.size = SysExRecord::kMaxSize;
    fine.data[0] = 0xF0;
    // A size above kMaxSize or below zero is dropped, while the record at exactly kMaxSize (512,
    // as the log shows) gets through.
    for (const SysExRecord* record : {&oversize, &negative, &fine})
        api.SysExToUIRing().Push(*record);
    // NaN and infinite values are dropped, normalised or not, so no value line appears in the log.
    api.QueueParamValueForUI(0, std::numeric_limits<double>::quiet_NaN(), false);
    api.QueueParamValueForUI(1, std::numeric_limits<double>::quiet_NaN(), true);
    api.QueueParamValueForUI(0, std::numeric_limits<double>::infinity(), false);
    api.OnEditorTimer();
    EXPECT_EQ(api.log, (std::vector<std::string>{"sysex 512 240", "idle"}));
}

TEST(ApiBase, EditorTimerTicksOnTheThreadThatStartedIt)
{
    Api api;
    api.MidiToUIRing().Push({0, 0x90, 64, 1});
    api.StartEditorTimer();
    MSG msg;
    // The timer ticks through this thread's message queue, so messages are pumped until the first
    // tick logs something. A GetMessageW result of 0 or -1 ends the loop.
    while (api.log.empty() && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    EXPECT_EQ(api.log, (std::vector<std::string>{"midi 64", "idle"}));
}

TEST(ApiBase, QueuesFromTheEditorDropWhatDoesNotFit)
{
    Api api;
    // The 33rd message finds the 32-slot ring full and is dropped, so the oldest message, with
    // offset 0, is still first.
    for (int i = 0; i < 33; ++i)
        api.SendMidiFromUI({i, 0xB0, 1, 2});
    EXPECT_EQ(api.MidiFromUIRing().Count(), 32);
    MidiMessage first;
    ASSERT_TRUE(api.MidiFromUIRing().Pop(first));
    EXPECT_EQ(first.offset, 0);

    std::vector<uint8_t> bytes(513, 0xF0);
    // Sizes 513 and -4 are refused before reaching the ring, while 512 is accepted with its offset
    // kept.
    api.SendSysExFromUI({0, 513, bytes.data()});
    api.SendSysExFromUI({0, -4, bytes.data()});
    EXPECT_EQ(api.SysExFromUIRing().Count(), 0);
    api.SendSysExFromUI({9, 512, bytes.data()});
    SysExRecord record;
    ASSERT_TRUE(api.SysExFromUIRing().Pop(record));
    EXPECT_EQ(record.offset, 9);
    EXPECT_EQ(record.size, 512);
}

TEST(ApiBase, ParamValuesMatchAtSinglePrecision)
{
    Api api;
    api.GetParam(0)->SetValue(0.1);
    api.GetParam(1)->SetValue(2.0);
    const double same[] = {9.0, 0.100001, 2.0};
    const double different[] = {0.1001, 2.0};
    EXPECT_TRUE(api.ParamValuesMatch(same, 1));
    EXPECT_FALSE(api.ParamValuesMatch(different, 0));
}

TEST(TimeStamp, OffsetFromUtcAcrossDaysAndYears)
{
    struct Case {
        int localHour, localMin, localYday, utcHour, utcMin, utcYday, offset;
        const char* stamp;
    };
    // The offset is local time minus UTC in minutes, with the day taken from tm_yday. For example,
    // 01:30 on day 101 against 20:00 on day 100 is 1440 + 90 - 1200 = 330.
    const Case cases[] = {
        {14, 5, 100, 13, 5, 100, 60, "+0100"},
        {1, 30, 101, 20, 0, 100, 330, "+0530"},   // local already tomorrow
        {20, 0, 99, 3, 0, 100, -420, "-0700"},    // local still yesterday
        {0, 45, 0, 23, 0, 364, 105, "+0145"},     // new year east of UTC
        {22, 0, 365, 1, 0, 0, -180, "-0300"},     // new year west of UTC
    };
    for (const Case& c : cases) {
        struct tm local = {}, utc = {};
        // tm_year counts from 1900 and tm_mon from 0. The stamp starts with the year, month and
        // day as eight digits followed by a space.
        local.tm_year = utc.tm_year = 126;
        local.tm_mon = 11, local.tm_mday = 12;
        local.tm_hour = c.localHour, local.tm_min = c.localMin, local.tm_yday = c.localYday;
        utc.tm_hour = c.utcHour, utc.tm_min = c.utcMin, utc.tm_yday = c.utcYday;
        // Across the new year, day 0 against day 364 counts as one day later, not 364 days
        // earlier: 00:45 against 23:00 gives 1440 + 45 - 1380 = 105.
        EXPECT_EQ(UtcOffsetMinutes(local, utc), c.offset) << c.stamp;
        char out[32];
        const std::string stamp = FormatTimeStamp(out, local, utc);
        EXPECT_EQ(stamp.substr(stamp.size() - 5), c.stamp);
        EXPECT_EQ(stamp.substr(0, 9), "20261212 ");
    }
}

}  // namespace
}  // namespace ikit
