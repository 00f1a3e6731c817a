// The Preferences dialog's procedure: fills the lists and turns choices into
// settings. Runs on the GUI thread over gStandaloneHost.
#include <cstdlib>
#include <string>

#include "framework/standalone/preferences_ids.h"
#include "framework/standalone/standalone_host.h"
#include "framework/standalone/win_utf8.h"

namespace ikit {

namespace {

// CB_GETCURSEL gives -1 (CB_ERR) when nothing is selected.
int Selection(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

void Select(HWND dialog, int id, int index)
{
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string SelectedText(HWND dialog, int id)
{
    std::string text;
    // With no selection the index is -1, and GetComboText yields an empty string.
    GetComboText(dialog, id, Selection(dialog, id), text);
    return text;
}

void InitDialog(StandaloneHost& host, HWND dialog)
{
    // The device and MIDI port combos are hooked before any names are added.
    for (const int id : {kComboAudioInput, kComboAudioOutput, kComboMidiInput, kComboMidiOutput})
        HookComboBoxUtf8(GetDlgItem(dialog, id));
    SendDlgItemMessageA(dialog, kComboDriverType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("DirectSound"));
    // A stored driver index with no entry leaves the combo unselected.
    Select(dialog, kComboDriverType, host.Settings().driver);
    host.PopulateBufferSizes(dialog);
    host.PopulateMidiPorts(dialog);
    // The copy is taken after populating, so any port that PopulateMidiPorts already set to "off"
    // and saved is part of what Cancel restores.
    host.DialogCopy() = host.Settings();
}

// After the engine is rebuilt and devices probed, the first input and output devices become the
// stored choices and the output pair resets to 1 and 2.
void ChangeDriver(StandaloneHost& host, HWND dialog)
{
    StandaloneSettings& settings = host.Settings();
    const int selection = Selection(dialog, kComboDriverType);
    if (selection == settings.driver)
        return;
    settings.driver = selection;
    host.CreateAudioEngine();  // sets the driver back to the one it makes
    host.ProbeAudioDevices();
    if (!host.InputDeviceIds().empty())
        settings.audioInputDevice.Set(host.AudioDeviceDisplayName(host.InputDeviceIds().front()).c_str());
    if (!host.OutputDeviceIds().empty())
        settings.audioOutputDevice.Set(host.AudioDeviceDisplayName(host.OutputDeviceIds().front()).c_str());
    settings.output1 = 1;
    settings.output2 = 2;
    host.PopulateBufferSizes(dialog);
}

// A left channel choice s picks the pair s + 1, s + 2; the right combo follows it.
void ChooseLeftChannel(HWND dialog, int rightId, int selection, int32_t& left, int32_t& right)
{
    // For example, selection 0 (shown as "1") gives left 1 and right 2, and the right combo moves
    // to index 1, which shows "2".
    left = selection + 1;
    right = selection + 2;
    Select(dialog, rightId, selection + 1);
}

// The right combo only shows the channel after the left one: a choice there is undone.
void RestoreRightChannel(HWND dialog, int id, int code, int32_t& right)
{
    // A selection in the right combo snaps back to the stored channel's index, so right 4
    // reselects index 3. The channel is then read back from the combo.
    if (code == CBN_SELCHANGE)
        Select(dialog, id, right - 1);
    const int selection = Selection(dialog, id);
    if (selection >= 0)  // without a selection the stored channel stays
        right = selection + 1;
}

// The dialog ends first. Only if the settings changed since InitDialog is the copy put back and
// the engine rebuilt, probed and reapplied, which also undoes any Apply presses.
void Cancel(StandaloneHost& host, HWND dialog)
{
    EndDialog(dialog, IDCANCEL);
    StandaloneSettings& current = host.Settings();
    const StandaloneSettings& copy = host.DialogCopy();
    if (current == copy)
        return;
    current = copy;
    host.CreateAudioEngine();
    host.ProbeAudioDevices();
    host.ApplyAudioSettings();
}

void Command(StandaloneHost& host, HWND dialog, int id, int code)
{
    StandaloneSettings& s = host.Settings();
    switch (id) {
    case IDOK:
        // OK applies only when the edited settings differ from ActiveSettings().
        if (!(host.ActiveSettings() == s))
            host.ApplyAudioSettings();
        EndDialog(dialog, IDOK);
        return;
    case IDCANCEL:
        Cancel(host, dialog);
        return;
    case kButtonApply:
        host.ApplyAudioSettings();
        return;
    // The right channel combos react to every notification code, not just selection changes.
    case kComboInputRight:
        RestoreRightChannel(dialog, id, code, s.input2);
        return;
    case kComboOutputRight:
        RestoreRightChannel(dialog, id, code, s.output2);
        return;
    default:
        break;
    }
    // All the other controls react only to selection changes.
    if (code != CBN_SELCHANGE)
        return;
    switch (id) {
    case kComboDriverType:
        ChangeDriver(host, dialog);
        break;
    case kComboAudioInput:
    case kComboAudioOutput:
        if (id == kComboAudioInput) {
            s.audioInputDevice.Set(SelectedText(dialog, id).c_str());
            s.input1 = 1;
            s.input2 = 2;
        } else {
            s.audioOutputDevice.Set(SelectedText(dialog, id).c_str());
            s.output1 = 1;
            s.output2 = 2;
        }
        // Repopulating rebuilds the device, channel and rate lists for the new device, with the
        // pair just reset to 1 and 2.
        host.PopulateAudioDevices(dialog);
        break;
    case kComboBufferSize:
        // With no selection the text is empty and atoi gives 0.
        s.bufferSize = std::atoi(SelectedText(dialog, id).c_str());
        break;
    case kComboSampleRate:
        // The rate comes from the item data that PopulateSampleRates stored with each entry.
        s.sampleRate = static_cast<int32_t>(SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, Selection(dialog, id), 0));
        break;
    case kComboInputLeft:
        ChooseLeftChannel(dialog, kComboInputRight, Selection(dialog, id), s.input1, s.input2);
        break;
    case kComboOutputLeft:
        ChooseLeftChannel(dialog, kComboOutputRight, Selection(dialog, id), s.output1, s.output2);
        break;
    case kComboMidiInput:
        s.midiInputPort.Set(SelectedText(dialog, id).c_str());
        // The port is switched right away through SelectMidiPort, without waiting for OK or Apply;
        // false means input, true means output.
        host.SelectMidiPort(false, s.midiInputPort.Get());
        break;
    case kComboMidiOutput:
        s.midiOutputPort.Set(SelectedText(dialog, id).c_str());
        host.SelectMidiPort(true, s.midiOutputPort.Get());
        break;
    case kComboMidiInputChannel:
        // Index 0 is "all", so index n means MIDI channel n.
        s.midiInputChannel = Selection(dialog, id);
        break;
    case kComboMidiOutputChannel:
        s.midiOutputChannel = Selection(dialog, id);
        break;
    default:  // "Config..." has nothing to configure for DirectSound
        break;
    }
}

}  // namespace

INT_PTR CALLBACK PreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    StandaloneHost* host = gStandaloneHost;
    // Other messages, and any message while no host exists, return 0 and go to the dialog manager.
    if (!host || (message != WM_INITDIALOG && message != WM_COMMAND))
        return 0;
    // Nothing may be thrown across the dialog manager.
    try {
        if (message == WM_INITDIALOG)
            InitDialog(*host, dialog);
        else
            Command(*host, dialog, LOWORD(wParam), HIWORD(wParam));
    } catch (...) {
    }
    return 1;
}

}  // namespace ikit
