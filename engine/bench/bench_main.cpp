// The one entry point of the engine benchmark program; every bench file registers itself.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
