#pragma once
// Trace hook: callers pass the qualified method name ("ikit::IKitAPIBase::SetHost"),
// the line and a printf format. It does nothing in the delivered programs.

#include <cstdio>

namespace ikit {

inline void TraceCall(const char* /*method*/, int /*line*/, const char* /*format*/, ...)
  __attribute__((format(__MINGW_PRINTF_FORMAT, 3, 4)));
inline void TraceCall(const char*, int, const char*, ...) {}

}  // namespace ikit
