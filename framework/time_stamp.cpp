/*
 * Formats the trace time stamp: the local clock as date and minute, then a signed
 * hours-and-minutes offset that UtcOffsetMinutes derives from the local and UTC broken-down times.
 */
#include "framework/time_stamp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/time_format.h"

namespace ikit {

// Example: local 00:30 with tm_yday 0 against UTC 23:30 with tm_yday 364 gives a clock difference
// of -1380 and a day difference of -364, so 1440 is added and the result is 60.
int UtcOffsetMinutes(const struct tm& local, const struct tm& utc)
{
    int offset = (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
    const int dayDiff = local.tm_yday - utc.tm_yday;
    if (dayDiff == 1 || dayDiff < -1)
        offset += 1440;  // local is a day ahead (the second case across new year)
    else if (dayDiff == -1 || dayDiff > 1)
        offset -= 1440;
    return offset;
}

const char* FormatTimeStamp(char (&out)[32], const struct tm& local, const struct tm& utc)
{
    const int length = FormatTimeUtf8(out, sizeof(out), "%Y%m%d %H:%M ", &local);
    const int offset = UtcOffsetMinutes(local, utc);
    const int magnitude = std::abs(offset);
    // When the format reports no text, the offset is written from the start of out.
    const int used = length > 0 ? static_cast<int>(std::strlen(out)) : 0;
    // The sign and the magnitude are written separately, so -330 becomes "-0530".
    std::snprintf(out + used, sizeof(out) - used, "%c%02d%02d", offset >= 0 ? '+' : '-', magnitude / 60,
                  magnitude % 60);
    return out;
}

}  // namespace ikit
