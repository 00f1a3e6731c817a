// LFO cycle length for the Note Division choices. Pure; any thread.
#pragma once

// Quarter-note beats per LFO cycle for the fixed divisions "1/64" .. "1/4 triplet";
// the three bar choices after them follow the time signature.
inline constexpr double kNoteDivisionBeats[11] = {
    0.0625, 0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 0.75, 1.5, 1.0 / 3.0, 2.0 / 3.0,
};

// Beats per cycle for a Note Division index (clamped to 0..13). "2 bars", "4 bars" and
// "8 bars" count bars of numerator/denominator; a malformed signature counts as 4/4.
double NoteDivisionBeats(int index, int numerator, int denominator);
