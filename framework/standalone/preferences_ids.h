/* Preferences dialog resource ids, shared by the dialog template and its procedure. */
#pragma once

#define kDialogPreferences 40002
#define kComboDriverType 40009
#define kComboAudioInput 40010
#define kComboAudioOutput 40011
#define kComboBufferSize 40012
#define kComboSampleRate 40013
#define kComboInputLeft 40014
#define kComboInputRight 40015
#define kComboOutputRight 40016
#define kComboOutputLeft 40017
#define kComboMidiInput 40018
#define kComboMidiOutput 40019
#define kComboMidiInputChannel 40020
#define kComboMidiOutputChannel 40021
#define kButtonAudioConfig 40022
#define kButtonApply 40024
