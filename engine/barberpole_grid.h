// The Barberpole grid: sections move by whole cells as the travel position
// crosses cell boundaries, so each keeps its memory while its centre glides on.
// Audio thread only.
#pragma once

#include "engine/allpass_stage.h"

#include <cstdint>

// floor(q) as a 64-bit cell number, saturated at the ends of the range (NaN gives 0).
int64_t GridCell(double q);

// Moves the first count sections by the cells between from and to: each takes
// the state of the section that was that many cells below (above when moving
// down); the sections left behind start cleared. A move of count cells or more
// clears every section of the array.
void ShiftBarberpoleGrid(SecondOrderSection* sections, int arraySize, int count, int64_t from,
                         int64_t to);
