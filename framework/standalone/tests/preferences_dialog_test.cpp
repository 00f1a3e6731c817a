/*
 * Tests the Preferences dialog against a host on the null sound device. SetUp loads settings into
 * a test folder, creates and probes the audio and MIDI engines, and then opens the dialog
 * modeless. Tests can then read its combos directly and send the same WM_COMMAND a user's choice
 * would. Modal tests give RunModal a Script, whose steps ScriptedPreferencesProc plays through
 * posted messages once WM_INITDIALOG has been handled. Results are checked on the host's stored
 * Settings and its ActiveSettings.
 */
#include <gtest/gtest.h>

#include <RtAudio.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/standalone/preferences_ids.h"
#include "host_fixture.h"

namespace ikit {
namespace {

using DialogStep = std::function<void(HWND dialog)>;

// Private message numbers above WM_APP, so they cannot collide with messages PreferencesDialogProc
// handles. kAbandoned is a dialog result distinct from IDOK, IDCANCEL and the -1 that
// DialogBoxParamW answers on failure.
constexpr UINT kPlayNextStep = WM_APP + 1;
constexpr UINT kAbandon = WM_APP + 2;
constexpr INT_PTR kAbandoned = -2;

// Steps run in order. played counts the steps already run, so a test can tell how far the dialog
// got before it ended (for example 1 when OK in the first step ended it).
struct Script {
    std::vector<DialogStep> steps;
    size_t played = 0;
};
// Points at a script only while RunModal's DialogBoxParamW runs. ScriptedPreferencesProc reads it
// without a null check, so the scripted procedure must only be shown through RunModal.
Script* gScript = nullptr;

// The Preferences procedure with the script played from the dialog's own queue,
// one step after the one before has returned: a step that ends the dialog is
// the last one played. A dialog still open after the last step is abandoned.
INT_PTR CALLBACK ScriptedPreferencesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kPlayNextStep:
        // played is incremented before the check below. With two steps it goes 0→1 (1 < 2, so the
        // next step is posted), then 1→2 (2 == 2, so kAbandon is posted).
        gScript->steps[gScript->played++](dialog);
        PostMessageW(dialog, gScript->played < gScript->steps.size() ? kPlayNextStep : kAbandon, 0, 0);
        return TRUE;
    case kAbandon:
        EndDialog(dialog, kAbandoned);
        return TRUE;
    default:
        break;
    }
    // Every other message, WM_INITDIALOG included, goes to the real procedure first, so the first
    // step is posted only after the combos have been filled.
    const INT_PTR result = PreferencesDialogProc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG)
        PostMessageW(dialog, kPlayNextStep, 0, 0);
    return result;
}

// What the user's choice in a combo sends.
void ChooseEntry(HWND dialog, int id, int index)
{
    // CB_SETCURSEL alone sends no notification to the parent, so CBN_SELCHANGE is sent by hand for
    // the dialog procedure to react as it would to a user's pick.
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void PressButton(HWND dialog, int id)
{
    // The command a click sends: the control id and BN_CLICKED in wParam, the control's handle in
    // lParam.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The dialog over a host on wine's null sound device (no MIDI ports there), modeless.
class PreferencesDialogTest : public ::testing::Test {
protected:
    // The engines are created and probed before Open, because the dialog fills its device combos
    // from the probed lists. The device asserts stop every test early if the null device supplies
    // no input or output.
    void SetUp() override
    {
        host_ = MakeHost(true);
        ASSERT_TRUE(host_);
        ASSERT_TRUE(host_->LoadSettingsFrom(data_.Path().c_str()));
        ASSERT_TRUE(host_->CreateAudioEngine());
        host_->ProbeAudioDevices();
        ASSERT_TRUE(host_->CreateMidiEngine());
        host_->ProbeMidiPorts();
        ASSERT_FALSE(host_->InputDeviceIds().empty()) << "the session's null sound device is missing";
        ASSERT_FALSE(host_->OutputDeviceIds().empty());
        Open();
    }
    // Only a modeless dialog is left to destroy. RunModal sets dialog_ to null, so a handle is
    // never destroyed twice.
    void TearDown() override
    {
        if (dialog_)
            DestroyWindow(dialog_);
    }

    // Destroys any open dialog first, so only one exists. Reopening runs the dialog's
    // initialization again on the current settings.
    void Open()
    {
        if (dialog_)
            DestroyWindow(dialog_);
        // The plain procedure, not the scripted one, so a modeless dialog never reads gScript.
        dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDialogPreferences), nullptr,
                                     PreferencesDialogProc, 0);
        ASSERT_NE(dialog_, nullptr);
    }

    // Entries are read in list order through GetComboText. When CB_GETCOUNT fails it answers
    // CB_ERR (-1), so the loop does not run and the vector stays empty.
    std::vector<std::string> Entries(int id)
    {
        std::vector<std::string> entries;
        const int count = static_cast<int>(SendDlgItemMessageA(dialog_, id, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::string text;
            GetComboText(dialog_, id, i, text);
            entries.push_back(text);
        }
        return entries;
    }
    // CB_ERR (-1) when nothing is selected.
    int Selection(int id) { return static_cast<int>(SendDlgItemMessageA(dialog_, id, CB_GETCURSEL, 0, 0)); }
    std::string SelectedText(int id)
    {
        const int selection = Selection(id);
        // A negative selection gives an empty string instead of indexing with -1.
        return selection < 0 ? std::string() : Entries(id)[static_cast<size_t>(selection)];
    }
    void Choose(int id, int index) { ChooseEntry(dialog_, id, index); }
    // Runs the dialog modally, as the main window does, with the steps played in
    // it; answers its result.
    INT_PTR RunModal(Script& script)
    {
        // The modeless dialog from SetUp is removed so the modal one is the only one, and dialog_
        // is cleared so TearDown leaves the modal dialog's handle alone.
        DestroyWindow(dialog_);
        dialog_ = nullptr;
        gScript = &script;
        const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDialogPreferences),
                                               nullptr, ScriptedPreferencesProc, 0);
        // Cleared afterwards so no pointer to the caller's Script outlives the call.
        gScript = nullptr;
        return result;
    }

    TestFolder data_{"dialog"};
    HostHandle host_;
    HWND dialog_ = nullptr;
};

TEST_F(PreferencesDialogTest, BufferSizesWithTheStoredOneSelected)
{
    // Eleven sizes from 32 to 8192, the same range the settings reader accepts (32 and 8192 kept,
    // 16 and 9000 replaced).
    const std::vector<std::string> sizes = {"32", "64", "96", "128", "192", "256", "512", "1024", "2048", "4096", "8192"};
    EXPECT_EQ(Entries(kComboBufferSize), sizes);
    EXPECT_EQ(SelectedText(kComboBufferSize), "512");
    EXPECT_EQ(Entries(kComboDriverType), std::vector<std::string>{"DirectSound"});
    // Index 4 is "192". The modeless dialog stores the choice at once, with no OK press.
    Choose(kComboBufferSize, 4);
    EXPECT_EQ(host_->Settings().bufferSize, 192);
}

TEST_F(PreferencesDialogTest, DevicesAreListedByDisplayName)
{
    std::vector<std::string> inputs;
    for (const uint32_t id : host_->InputDeviceIds())
        inputs.push_back(host_->AudioDeviceDisplayName(id));
    EXPECT_EQ(Entries(kComboAudioInput), inputs);
    for (const std::string& name : inputs)
        EXPECT_EQ(name.find(':'), std::string::npos) << name;  // shown after the first ':'
    // Picks the last output. The setting then holds the device's display name, not its id.
    Choose(kComboAudioOutput, static_cast<int>(host_->OutputDeviceIds().size()) - 1);
    EXPECT_EQ(std::string(host_->Settings().audioOutputDevice.Get()),
              host_->AudioDeviceDisplayName(host_->OutputDeviceIds().back()));
}

TEST_F(PreferencesDialogTest, RatesAreTheInputRatesTheOutputAlsoOffers)
{
    RtAudio& audio = *host_->AudioEngine();
    // Expected keeps input order: each input rate that also appears among the output rates. A rate
    // only one device offers is left out.
    const std::vector<unsigned int> inRates = audio.getDeviceInfo(host_->InputDeviceIds()[0]).sampleRates;
    const std::vector<unsigned int> outRates = audio.getDeviceInfo(host_->OutputDeviceIds()[0]).sampleRates;
    std::vector<std::string> expected;
    for (const unsigned int rate : inRates)
        for (const unsigned int other : outRates)
            if (rate == other)
                expected.push_back(std::to_string(rate));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Entries(kComboSampleRate), expected);
    EXPECT_EQ(SelectedText(kComboSampleRate), "44100");

    const int last = static_cast<int>(expected.size()) - 1;
    Choose(kComboSampleRate, last);
    EXPECT_EQ(std::to_string(host_->Settings().sampleRate), expected.back());

    // A rate the devices do not offer: nothing selected, the stored rate stays.
    host_->Settings().sampleRate = 12345;
    // Refills the combos from the stored settings. 12345 matches no entry, so none is selected
    // (CB_ERR) and the stored rate is not replaced by a listed one.
    host_->PopulateAudioDevices(dialog_);
    EXPECT_EQ(Selection(kComboSampleRate), CB_ERR);
    EXPECT_EQ(host_->Settings().sampleRate, 12345);
}

TEST_F(PreferencesDialogTest, LeftChannelCombosDriveTheRightOnes)
{
    // Member pointers let the same checks run over the input pair and the output pair.
    struct Pair {
        int left;
        int right;
        int32_t StandaloneSettings::*leftField;
        int32_t StandaloneSettings::*rightField;
        void (StandaloneHost::*populate)(HWND, int);
    };
    const Pair pairs[] = {
        {kComboInputLeft, kComboInputRight, &StandaloneSettings::input1, &StandaloneSettings::input2,
         &StandaloneHost::PopulateInputChannels},
        {kComboOutputLeft, kComboOutputRight, &StandaloneSettings::output1, &StandaloneSettings::output2,
         &StandaloneHost::PopulateOutputChannels},
    };
    for (const Pair& p : pairs) {
        (host_.get()->*p.populate)(dialog_, 8);
        EXPECT_EQ(Entries(p.left), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
        EXPECT_EQ(Entries(p.right).size(), 8u);
        EXPECT_EQ(Selection(p.left), 0);
        EXPECT_EQ(Selection(p.right), 1);

        // Index 3 is channel 4. The right channel follows to 5 (index 4), the one after the left.
        Choose(p.left, 3);
        EXPECT_EQ(host_->Settings().*p.leftField, 4);
        EXPECT_EQ(host_->Settings().*p.rightField, 5);
        EXPECT_EQ(Selection(p.right), 4);

        // Index 0 is channel 1, below the left channel 4. The combo goes back to index 4 and the
        // setting stays 5.
        Choose(p.right, 0);  // undone
        EXPECT_EQ(Selection(p.right), 4);
        EXPECT_EQ(host_->Settings().*p.rightField, 5);
    }
}

TEST_F(PreferencesDialogTest, MidiCombosOfferOffThePortsAndTheChannels)
{
    // "all" is entry 0 and channels 1 to 16 follow, so index i is channel i and a stored 0 shows
    // as "all".
    std::vector<std::string> channels = {"all"};
    for (int i = 1; i <= 16; ++i)
        channels.push_back(std::to_string(i));
    EXPECT_EQ(Entries(kComboMidiInput), host_->MidiInputPortNames());
    EXPECT_EQ(Entries(kComboMidiOutput), host_->MidiOutputPortNames());
    EXPECT_EQ(Entries(kComboMidiInput).front(), "off");
    EXPECT_EQ(SelectedText(kComboMidiInput), "off");
    EXPECT_EQ(Entries(kComboMidiInputChannel), channels);
    EXPECT_EQ(Entries(kComboMidiOutputChannel), channels);
    EXPECT_EQ(SelectedText(kComboMidiInputChannel), "all");

    // Index 16 stores channel 16.
    Choose(kComboMidiOutputChannel, 16);
    EXPECT_EQ(host_->Settings().midiOutputChannel, 16);
    Choose(kComboMidiInput, 0);
    EXPECT_STREQ(host_->Settings().midiInputPort.Get(), "off");
}

TEST_F(PreferencesDialogTest, AStoredPortThatIsGoneBecomesOffAndIsSaved)
{
    host_->Settings().midiInputPort.Set("Vanished Port");
    // Reopening reinitializes the combos. The stored name is not among the port names, so the
    // setting becomes "off" and is written straight to the [midi] indev key, read back here from
    // the ini.
    Open();
    EXPECT_STREQ(host_->Settings().midiInputPort.Get(), "off");
    char stored[100] = {};
    GetPrivateProfileStringA("midi", "indev", "", stored, sizeof(stored), host_->SettingsPath());
    EXPECT_STREQ(stored, "off");
}

// Index into the buffer sizes listed above.
constexpr int kBufferSize192 = 4;  // entry of "192"

TEST_F(PreferencesDialogTest, OkAppliesTheChangedSettingsAndEndsWithOne)
{
    Script script{{[](HWND dialog) {
        ChooseEntry(dialog, kComboBufferSize, kBufferSize192);
        PressButton(dialog, IDOK);
    }}};
    // played 1 shows the OK in the first step ended the dialog.
    EXPECT_EQ(RunModal(script), IDOK);
    EXPECT_EQ(script.played, 1u);
    EXPECT_EQ(host_->Settings().bufferSize, 192);
    // Active and stored settings agree and a stream is open, so OK applied the new size to a
    // running stream.
    EXPECT_TRUE(host_->ActiveSettings() == host_->Settings());
    EXPECT_TRUE(host_->AudioEngine()->isStreamOpen());
}

TEST_F(PreferencesDialogTest, ApplyKeepsTheDialogOpenAndCancelRestoresItsCopyOnANewStream)
{
    // Applied once first so the stored device names become the devices' own. before then holds
    // exactly what Cancel must bring back.
    ASSERT_TRUE(host_->ApplyAudioSettings());  // the stored names become the devices'
    const StandaloneSettings before = host_->Settings();
    int appliedBufferSize = 0;
    // The second step runs only after Apply has returned with the dialog still open. It records
    // the active buffer size before pressing Cancel.
    Script script{{[](HWND dialog) {
                       ChooseEntry(dialog, kComboBufferSize, kBufferSize192);
                       PressButton(dialog, kButtonApply);
                   },
                   [&](HWND dialog) {
                       appliedBufferSize = host_->ActiveSettings().bufferSize;
                       PressButton(dialog, IDCANCEL);
                   }}};
    EXPECT_EQ(RunModal(script), IDCANCEL);
    EXPECT_EQ(script.played, 2u) << "Apply ended the dialog";
    EXPECT_EQ(appliedBufferSize, 192);
    // Cancel restores both the stored and the active settings to the copy and leaves a stream open
    // on them.
    EXPECT_TRUE(host_->Settings() == before);
    EXPECT_TRUE(host_->ActiveSettings() == before) << "no stream on the restored settings";
    EXPECT_TRUE(host_->AudioEngine()->isStreamOpen());
}

}  // namespace
}  // namespace ikit
