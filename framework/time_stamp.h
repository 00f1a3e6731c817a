// The construction time stamp handed to the trace: local time and its offset
// from UTC, e.g. "20261212 14:05 +0100". Any thread.
#pragma once

#include <ctime>

namespace ikit {

// Local minus UTC in minutes, from the clock fields and the day of the year
// (a year wrap counts as one day).
int UtcOffsetMinutes(const struct tm& local, const struct tm& utc);

// Formats the stamp of the given moment into out; returns out.
const char* FormatTimeStamp(char (&out)[32], const struct tm& local, const struct tm& utc);

}  // namespace ikit
