#include "framework/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace ikit {

int FormatFixed(double value, int decimals, bool plusSign, char* out, int capacity)
{
  if (!out || capacity <= 0) return 0;
  char* first = out;
  char* last = out + capacity - 1;
  if (plusSign && !std::signbit(value) && first < last) *first++ = '+';
  const std::to_chars_result result = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) {
    out[0] = 0;
    return 0;
  }
  *result.ptr = 0;
  return static_cast<int>(result.ptr - out);
}

std::optional<double> ParseLeadingNumber(const char* text)
{
  if (!text) return std::nullopt;
  while (*text && std::strchr(" \t\r\n\f\v", *text)) ++text;
  if (*text == '+') {
    ++text;
    if (*text == '-') return std::nullopt;
  }
  double value = 0.0;
  const std::from_chars_result result =
    std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace ikit
