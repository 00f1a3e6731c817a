// The editor's value texts: the short text in a knob's value box, the text the
// typed-value entry starts with, and reading a typed value back with its unit
// word. Numbers always use '.', whatever locale the host runs in. Units come
// from the parameter table's labels; the formatter and the parser also know a
// few labels no parameter uses. Plain functions, UI thread.
#pragma once

// The value box text of a value in real units for a unit label, cut to the
// buffer and always terminated (nothing is written without room for one byte).
void FormatValueForUnit(const char* unit, double value, char* out, int capacity);
// The same for a parameter, by its unit label.
void FormatParamValue(int paramIndex, double value, char* out, int capacity);

// The typed-value entry's starting text: the value with 8 significant digits.
void FormatEntryText(double value, char* out, int capacity);

// A typed text for a unit label: a leading number, then an optional unit word
// (blanks anywhere, any case) that the unit accepts, which may convert the
// number. True with the finite value in real units in out; the range is not
// checked. On false, out may hold a partial result.
bool ParseValueForUnit(const char* unit, const char* text, double* out);
// The same for a parameter, by its unit label.
bool ParseParamValue(int paramIndex, const char* text, double* out);
