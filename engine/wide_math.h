// Our tanh, exp2 and tan (engine/pair_math.h) over arrays, as many lanes at a time
// as the processor offers: 4 with AVX2, otherwise 2. The same
// kernels at every width, so each value gets exactly the bits TanhPair, Exp2Pair
// and TanPair give it. Any thread.
#pragma once

// Lanes of the widest road this processor has: 4 or 2.
int ProcessorMathLanes();

// Lanes of the road the engine takes: the processor's widest, or 2 while the wide
// roads are switched off (EnableWideChains).
int WideMathLanes();

// Each of count values (count even) replaced in place, lanes at a time: 2, or 4
// where the processor has it.
void TanhOfValues(double* values, int count, int lanes = WideMathLanes());
void Exp2OfValues(double* values, int count, int lanes = WideMathLanes());
void TanOfValues(double* values, int count, int lanes = WideMathLanes());
