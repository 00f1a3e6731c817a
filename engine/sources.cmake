# Engine sources, shared by the Windows build and the native build (native/).
# Expects `top` to be the repository root.
file(GLOB QUILLORN_ENGINE_SOURCES CONFIGURE_DEPENDS ${top}/engine/*.cpp)
list(APPEND QUILLORN_ENGINE_SOURCES ${top}/plugin/parameter_table.cpp)
file(GLOB QUILLORN_ENGINE_TEST_SOURCES CONFIGURE_DEPENDS ${top}/engine/tests/*.cpp)
file(GLOB QUILLORN_ENGINE_BENCH_SOURCES CONFIGURE_DEPENDS ${top}/engine/bench/*.cpp)

# Never -ffast-math: the sanitising of non-finite values must survive optimisation.
# No contraction either: fused multiply-adds would change the single-precision sums
# the filters are defined with, and the block and one-sample paths would part ways.
set(QUILLORN_ENGINE_FLAGS -ffp-contract=off)
