// QUILLORN on the wine session's null sound device, in process: the start-up
// road picks and stores the devices, streams run at carried and whole-block
// buffer sizes, and the host shuts down. Uses the real settings.ini (the ctest
// lock on it keeps the program's own tests away meanwhile).
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <memory>
#include <string>

#include "framework/standalone/standalone_host.h"
#include "framework/standalone/win_utf8.h"
#include "plugin/quillorn.h"

namespace ikit {
namespace {

struct HostDeleter {
    void operator()(StandaloneHost* host) const { delete host; }
};
using HostHandle = std::unique_ptr<StandaloneHost, HostDeleter>;

std::string RealSettingsPath()
{
    char folder[2048] = {};
    GetSpecialFolderPathUtf8(nullptr, folder, sizeof(folder), CSIDL_LOCAL_APPDATA, FALSE);
    return std::string(folder) + "\\Quillorn\\settings.ini";
}

std::string Stored(const char* key)
{
    char text[100] = {};
    GetPrivateProfileStringA("audio", key, "", text, sizeof(text), RealSettingsPath().c_str());
    return text;
}

HostHandle StartHost()
{
    HostHandle host(StandaloneHost::Create());
    if (host && !host->Init())
        host.reset();
    return host;
}

// Blocks still run: a MIDI message queued now is taken by the next block.
bool BlocksRun(StandaloneHost& host)
{
    IKitAPP& plugin = *host.Plugin();
    plugin.MidiInputRing().Push({0, 0xB0, 1, 64});
    for (int waited = 0; waited < 5000 && plugin.MidiInputRing().Count() > 0; waited += 10)
        Sleep(10);
    return plugin.MidiInputRing().Count() == 0;
}

TEST(QuillornDeviceRoadTest, FirstStartStoresTheDefaultsAndTheNextStartOpensThem)
{
    DeleteFileA(RealSettingsPath().c_str());
    std::string input, output;
    {
        HostHandle host = StartHost();
        ASSERT_TRUE(host);
        ASSERT_TRUE(host->DefaultInputDevice() && host->DefaultOutputDevice())
            << "the session's null sound device is missing";
        EXPECT_TRUE(host->ApplyAudioSettings());
        input = host->AudioDeviceDisplayName(*host->DefaultInputDevice());
        output = host->AudioDeviceDisplayName(*host->DefaultOutputDevice());
        EXPECT_EQ(Stored("indev"), input);
        EXPECT_EQ(Stored("outdev"), output);
        EXPECT_TRUE(host->ActiveSettings() == host->Settings());
    }
    // The input and the output share their name here: each is looked up among
    // the devices of its own direction.
    HostHandle host = StartHost();
    ASSERT_TRUE(host);
    EXPECT_STREQ(host->Settings().audioInputDevice.Get(), input.c_str());
    EXPECT_STREQ(host->Settings().audioOutputDevice.Get(), output.c_str());
    EXPECT_TRUE(host->ApplyAudioSettings());
    EXPECT_STREQ(host->ActiveSettings().audioInputDevice.Get(), input.c_str());
}

TEST(QuillornDeviceRoadTest, CarriedAndWholeBlockBuffersKeepTheBlocksComing)
{
    HostHandle host = StartHost();
    ASSERT_TRUE(host);
    for (const int frames : {256, 512}) {
        host->Settings().bufferSize = frames;
        ASSERT_TRUE(host->ApplyAudioSettings()) << frames;
        EXPECT_EQ(host->BufferFrames(), static_cast<uint32_t>(frames));
        Sleep(3000);
        EXPECT_TRUE(BlocksRun(*host)) << frames;
    }
    host.reset();  // returns once the stream has faded out and closed
}

}  // namespace
}  // namespace ikit
