/*
 * Holds the parameters' display data as parallel arrays indexed by parameter number: names, unit
 * labels and help texts, plus the phaser family names and descriptions and the choice texts of
 * each list parameter. The editor's value texts read the unit labels to pick number formats and
 * accepted unit words, and GetParamListTexts maps a parameter index to the choice texts it shows,
 * if any. Editing one array without the others shifts texts onto the wrong parameters.
 */
#include "plugin/parameter_table.h"

// Display names in parameter index order, the same order every other per-parameter array here
// follows.
const char* const kParamNames[kNumParams] = {
    "Phaser Type",
    "Stages",
    "Tempo Sync",
    "Rate",
    "Note Division",
    "Depth",
    "Center",
    "Sweep Range",
    "Feedback",
    "Mix",
    "Input Trim",
    "Output Trim",
    "Drive",
    "Tone",
    "Low Cut",
    "High Cut",
    "Waveform",
    "Skew",
    "Modulation Smoothing",
    "LFO Phase",
    "Stereo Phase",
    "Stage Spread",
    "Width",
    "Pan",
    "Routing",
    "Envelope Amount",
    "Envelope Threshold",
    "Envelope Attack",
    "Envelope Release",
    "Ducking",
    "Duck Release",
    "Direction",
    "Q",
    "Bank Balance",
    "Bank Offset",
    "Feedback Tone",
    "Crossfeed",
    "Modulation Hold",
    "Bypass",
    "Wet Solo",
};

// Each label selects both the value box format and the unit words a typed value may carry; an
// empty label shows two decimals with no unit and accepts a bare number only. Worked: Center at
// 1400 with "Hz" shows "1.40 kHz", and typing "1.4k" gives 1400. A null entry, which too few
// initializers would leave, is read as an empty label.
const char* const kParamUnits[kNumParams] = {
    "",
    "",
    "",
    "Hz",
    "",
    "%",
    "Hz",
    "oct",
    "%",
    "%",
    "dB",
    "dB",
    "%",
    "%",
    "Hz",
    "Hz",
    "",
    "%",
    "ms",
    "deg",
    "deg",
    "oct",
    "%",
    "%",
    "",
    "%",
    "dBFS",
    "ms",
    "ms",
    "%",
    "ms",
    "",
    "",
    "%",
    "oct",
    "%",
    "%",
    "",
    "",
    "",
};

// Several texts name the units a typed value takes; for "ms" labels the parser also accepts
// seconds, so "0.2 s" for Envelope Attack becomes 200 ms before the range clamp.
const char* const kParamHelpTexts[kNumParams] = {
    "Choose one of six original phaser families. Analog-inspired behaviour is not a measured hardware replica.",
    "Choose filter order per bank: 2, 4, 6, 8, 10, 12, 16, 20 or 24. Dual Bank has two banks at that order. Resonant and Barberpole use half as many second-order sections. Changes crossfade.",
    "Follow the host tempo. Note Division replaces manual Rate when Sync is on. The 2, 4 and 8 bar choices follow the actual host time signature.",
    "Set manual sweep cycles per second from 0.01 to 20 Hz. Sync uses Note Division instead. Barberpole Rate is octave cycles per second.",
    "Choose straight, dotted or triplet timing, or 2, 4 or 8 actual project bars. Enable Sync to apply this division.",
    "Set sweep intensity. In Barberpole this controls notch strength; its grid keeps travelling in the selected direction.",
    "Set the central frequency in Hz or kHz. The effective processing frequency is safely constrained by the current sample rate.",
    "Set the total sweep width in octaves. Barberpole uses this to limit the audible moving grid span.",
    "Set signed loop feedback from -95% to +95%. The sign changes phase emphasis; higher magnitudes increase resonance and decay.",
    "Blend dry and processed sound. 50% reveals classic allpass phase cancellation; 100% isolates the processed branch.",
    "Trim only the signal exciting the wet path. The 61-sample aligned dry reference is unchanged by Input Trim.",
    "Trim the complete non-bypassed output after blending. Settled bypass preserves the original input with its fixed 61-sample alignment.",
    "Add optional nonlinear audio coloration. Compare at a useful level. The engine always uses fixed 4x oversampling.",
    "Tilt the wet spectrum from darker to brighter. Feedback Tone independently shapes what circulates in the loop.",
    "Remove low frequencies only from the wet path. Enter Hz or kHz; the aligned dry reference remains unchanged.",
    "Filter high frequencies only in the wet path. Enter Hz or kHz; the effective value follows the available bandwidth.",
    "Choose Sine, Triangle, Saw Up, Saw Down, Square, Random Hold or Smooth Random. In Barberpole this shapes positive travel speed, not a reversing sweep.",
    "Warp the modulation's time shape from -90% to +90%. Smooth warping changes how long the sweep spends in each part of its cycle.",
    "Smooth modulation edges from 0 to 200 ms. Useful for Square and Random Hold motion; enter ms or s.",
    "Offset the modulation phase from 0 to 360 degrees. This is an offset, not an undocumented transport retrigger.",
    "Offset right-channel modulation relative to left, from -180 to +180 degrees. This changes motion rather than width.",
    "Spread stage centers across up to four octaves. The guide shows actual processing centers, not an audio spectrum.",
    "Scale wet mid/side width: mono at 0%, normal at 100%, wider sides above 100%. The dry path retains its channels.",
    "Balance the processed branch left or right. Negative is left, positive is right; dry remains unchanged.",
    "Choose Stereo, Mono Input or Mid-Side wet routing. The aligned dry reference retains its original channel relationship.",
    "Let the input envelope offset the sweep. Signed amounts move in opposite directions. In Barberpole envelope movement can offset continuous travel.",
    "Set the envelope's operating level from -60 to 0 dBFS. This threshold changes how the source drives the sweep.",
    "Set envelope attack from 0.1 to 500 ms. Enter ms or s. Faster attack follows transients more closely.",
    "Set envelope release from 5 to 5000 ms. Enter ms or s. Longer release lets motion fall back gradually.",
    "Attenuate only the wet branch while the input is active. The live DUCK meter displays the engine's reduction.",
    "Set how quickly the ducked wet branch returns after the source falls. Enter ms or s, from 20 to 2000 ms.",
    "Choose the modulation clock direction. In Barberpole Forward rises and Reverse falls; its travel does not turn back every half-cycle.",
    "Set section bandwidth from Q 0.25 to 12. Active only for Resonant and Barberpole; higher Q focuses the resonances/notches.",
    "Blend the two independent banks from A to B. Active only for Dual Bank; the complete branch is then blended with dry by Mix.",
    "Offset the second bank's center by -4 to +4 octaves. Active only for Dual Bank; explore together with Bank Balance.",
    "Shape the contractive feedback spectrum from darker to brighter. Unlike output Tone, the change accumulates around the loop.",
    "Couple energy between left and right feedback paths. Explore together with stereo phase and the selected routing.",
    "Hold the modulation target while audio continues through the stationary phaser. This does not freeze audio energy or create an infinite tail.",
    "Fade into the exact 61-sample aligned dry reference. The DAW's separate bypass uses the same fixed alignment.",
    "Listen only to the processed branch, independently of Mix. A linear allpass branch may change phase without obvious amplitude notches; those emerge when mixed with dry.",
};

// One description per phaser family, in the same order as the family names below.
const char* const kPhaserTypeDescriptions[kNumPhaserTypes] = {
    "A compact first-order ladder with JFET-inspired tuning and optional asymmetric colour.",
    "Symmetric colour with a distinct stage distribution and feedback response.",
    "Staggered, asymmetric control lag gives the sweep a softer optical-inspired response.",
    "Two independently offset banks move against each other. Blend their interaction.",
    "Second-order allpass sections create focused, vocal-like phase motion. Q sets bandwidth.",
    "An octave-grid notch network travels continuously. Direction chooses rise or fall.",
};

// This order is the Phaser Type value order and must agree with the factory presets, whose family
// is their index divided by four: rows 20 to 23 give 5, Barberpole.
const char* const kPhaserTypeNames[kNumPhaserTypes] = {
    "JFET Sweep", "OTA Sweep", "Optical Sweep", "Dual Bank", "Resonant", "Barberpole",
};

// Nine stage choices, not evenly spaced; a Stages value of 3 selects "8".
const char* const kStageTexts[kNumStageChoices] = {
    "2", "4", "6", "8", "10", "12", "16", "20", "24",
};

// Fourteen divisions: seven straight notes, then dotted, triplet and bar lengths; a division value
// of 6, as in Rhythmic Spiral, selects "1/1".
const char* const kNoteDivisionTexts[kNumNoteDivisions] = {
    "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1",
    "1/8 dotted", "1/4 dotted", "1/8 triplet", "1/4 triplet", "2 bars", "4 bars", "8 bars",
};

// Seven waveforms; Rhythmic Spiral picks one through kWaveTriangle rather than a literal index.
const char* const kWaveformNames[kNumWaveforms] = {
    "Sine", "Triangle", "Saw Up", "Saw Down", "Square", "Random Hold", "Smooth Random",
};

// The three routing choices, shown as the Routing parameter's list.
const char* const kRoutingNames[kNumRoutings] = {"Stereo", "Mono input", "Mid-side"};

// Direction 0 runs forward and 1 runs in reverse; Endless Fall sets 1.
const char* const kDirectionTexts[2] = {"Forward", "Reverse"};

// Shared by every toggle parameter: 0 shows off, 1 shows on.
const char* const kToggleTexts[2] = {"off", "on"};

// Returns the choice texts and their count for a list parameter, or a null list with count 0 for a
// continuous one, so callers must check the count before indexing.
ParamListTexts GetParamListTexts(int index)
{
    // The toggle test runs before the switch, so any parameter it accepts gets off and on even if
    // a case below also names it.
    if (IsToggleParam(index))
        return {kToggleTexts, 2};
    switch (index) {
    case kPhaserType: return {kPhaserTypeNames, kNumPhaserTypes};
    case kStages: return {kStageTexts, kNumStageChoices};
    case kNoteDivision: return {kNoteDivisionTexts, kNumNoteDivisions};
    case kWaveform: return {kWaveformNames, kNumWaveforms};
    case kRouting: return {kRoutingNames, kNumRoutings};
    case kDirection: return {kDirectionTexts, 2};
    // Any index not named above and not a toggle lands here, with no list.
    default: return {nullptr, 0};
    }
}
