#pragma once
// Times a call: the best of several batches, in nanoseconds per call. Plain
// wall-clock timing for people comparing figures across commits.

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ikit::igfx {

template <class Call>
double BestNanosecondsPerCall(int batches, int callsPerBatch, Call&& call)
{
  double best = 1e300;
  for (int b = 0; b < batches; ++b) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < callsPerBatch; ++i) call();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count() / callsPerBatch);
  }
  return best;
}

inline void PrintFigure(const char* what, double nanoseconds, double targetNanoseconds)
{
  std::printf("%-58s %12.0f ns per call (target under %.0f)\n", what, nanoseconds, targetNanoseconds);
}

}  // namespace ikit::igfx
