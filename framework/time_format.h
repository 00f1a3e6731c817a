#pragma once

#include <ctime>

namespace ikit {

// strftime with UTF-8 format and result; returns the length written. Any thread.
int FormatTimeUtf8(char* out, int capacity, const char* format, const struct tm* time);

}  // namespace ikit
