/*
 * Turns a travel position into a whole cell number and moves an array of second-order sections by
 * the cells between two such numbers, keeping each moved section's state and clearing the sections
 * left behind.
 */
#include "engine/barberpole_grid.h"

#include <cmath>

int64_t GridCell(double q)
{
    // Converting NaN, or a double at or beyond 2^63, to int64_t is undefined, hence the checks
    // first.
    constexpr double kTwoPow63 = 9223372036854775808.0;
    const double cell = std::floor(q);
    if (std::isnan(cell))
        return 0;
    if (cell >= kTwoPow63)
        return INT64_MAX;
    if (cell < -kTwoPow63)
        return INT64_MIN;
    return static_cast<int64_t>(cell);
}

void ShiftBarberpoleGrid(SecondOrderSection* sections, int arraySize, int count, int64_t from,
                         int64_t to)
{
    if (from == to)
        return;
    // The distance between any two cells fits in unsigned 64 bits; the signed
    // difference may not.
    const bool up = to > from;
    const uint64_t distance = up ? static_cast<uint64_t>(to) - static_cast<uint64_t>(from)
                                 : static_cast<uint64_t>(from) - static_cast<uint64_t>(to);
    if (distance >= static_cast<uint64_t>(count)) {
        for (int i = 0; i < arraySize; ++i)
            sections[i] = SecondOrderSection{};
        return;
    }
    const int d = static_cast<int>(distance);
    if (up) {
        // Copies run from the top down so that each source is read before it is overwritten. With
        // count 5 and d 2, sections 4, 3 and 2 take 2, 1 and 0, and then 0 and 1 are cleared.
        for (int i = count - 1; i >= d; --i)
            sections[i] = sections[i - d];
        for (int i = 0; i < d; ++i)
            sections[i] = SecondOrderSection{};
    } else {
        // Moving down, copies run bottom up for the same reason.
        for (int i = 0; i + d < count; ++i)
            sections[i] = sections[i + d];
        for (int i = count - d; i < count; ++i)
            sections[i] = SecondOrderSection{};
    }
}
