#include "framework/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace ikit {

namespace {

bool IsHexDigit(char c)
{
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "0x" followed by hexadecimal digits, the form strtod reads as hexadecimal.
bool IsHexStart(const char* p)
{
  if (p[0] != '0' || (p[1] != 'x' && p[1] != 'X')) return false;
  return IsHexDigit(p[2]) || (p[2] == '.' && IsHexDigit(p[3]));
}

// The power of ten of the first significant digit of a decimal number (no
// sign), which tells a number too small for a double from one too large.
long long DecimalMagnitude(const char* first, const char* last)
{
  long long integerDigits = 0;
  long long fractionZeros = 0;
  bool significant = false;
  bool fraction = false;
  const char* p = first;
  for (; p < last && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      fraction = true;
    } else if (significant || *p != '0') {
      significant = true;
      if (!fraction) ++integerDigits;
    } else if (fraction) {
      ++fractionZeros;
    }
  }
  long long magnitude = integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1);
  if (p < last) {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    long long exponent = 0;
    for (; p < last && exponent < 1000000000; ++p) exponent = exponent * 10 + (*p - '0');
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

// Ends the text written into out (empty when it did not fit); returns its length.
int Terminate(char* out, const std::to_chars_result& result)
{
  if (result.ec != std::errc()) {
    out[0] = 0;
    return 0;
  }
  *result.ptr = 0;
  return static_cast<int>(result.ptr - out);
}

}  // namespace

int FormatFixed(double value, int decimals, bool plusSign, char* out, int capacity)
{
  if (!out || capacity <= 0) return 0;
  char* first = out;
  char* last = out + capacity - 1;
  if (plusSign && !std::signbit(value) && first < last) *first++ = '+';
  return Terminate(out, std::to_chars(first, last, value, std::chars_format::fixed, decimals));
}

int FormatGeneral(double value, int significantDigits, char* out, int capacity)
{
  if (!out || capacity <= 0) return 0;
  return Terminate(out, std::to_chars(out, out + capacity - 1, value, std::chars_format::general, significantDigits));
}

std::optional<double> ParseLeadingNumber(const char* text)
{
  return ParseLeadingNumber(text, nullptr);
}

std::optional<double> ParseLeadingNumber(const char* text, const char** end)
{
  if (end) *end = text;
  if (!text) return std::nullopt;
  const char* p = text;
  while (*p && std::strchr(" \t\r\n\f\v", *p)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (*p == '+' || *p == '-') return std::nullopt;

  const char* last = p + std::strlen(p);
  double magnitude = 0.0;
  std::from_chars_result result{};
  if (IsHexStart(p)) {
    result = std::from_chars(p + 2, last, magnitude, std::chars_format::hex);
  } else {
    result = std::from_chars(p, last, magnitude, std::chars_format::general);
    // Too small for a double reads as 0, as strtod gives it.
    if (result.ec == std::errc::result_out_of_range && DecimalMagnitude(p, result.ptr) < 0) {
      magnitude = 0.0;
      result.ec = std::errc();
    }
  }
  if (result.ec != std::errc() || !std::isfinite(magnitude)) return std::nullopt;
  if (end) *end = result.ptr;
  return negative ? -magnitude : magnitude;
}

}  // namespace ikit
