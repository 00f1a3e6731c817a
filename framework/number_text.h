#pragma once
// Numbers to and from text with a '.' decimal point whatever the C locale is
// (hosts may run with a comma-decimal locale). Plain functions, any thread.

#include <optional>

namespace ikit {

// Room for any double in fixed notation with up to 6 decimals.
constexpr int kNumberTextSize = 400;

// Fixed notation with the given decimals (rounded like printf); plusSign puts '+'
// before non-negative numbers. Returns the length written.
int FormatFixed(double value, int decimals, bool plusSign, char* out, int capacity);

// Like printf's "%.*g" with that many significant digits. Returns the length written.
int FormatGeneral(double value, int significantDigits, char* out, int capacity);

// The finite number at the start of text (after blanks; an optional '+' or '-');
// trailing text is ignored. Empty when the text does not start with a number.
std::optional<double> ParseLeadingNumber(const char* text);
// The same, reading as strtod does (hexadecimal too; a value too small for a
// double is 0), with end set just past the number (to text when there is none).
std::optional<double> ParseLeadingNumber(const char* text, const char** end);

}  // namespace ikit
