/*
 * Builds a phaser core from a structure request, pulling family, stage count and routing into
 * range. It also compares a core with a request after the same pulling in, so an out-of-range
 * request matches the core it would build.
 */
#include "engine/phaser_core.h"

#include <algorithm>

namespace {

int ValidFamily(int family)
{
    return std::clamp(family, 0, kNumPhaserTypes - 1);
}

// Sections come in pairs of stages, so the count stays even.
int ValidStages(int stages)
{
    // Clearing bit 0 rounds odd counts down, so 7 becomes 6.
    return std::clamp(stages, 2, kMaxStages) & ~1;
}

int ValidRouting(int routing)
{
    return std::clamp(routing, 0, kNumRoutings - 1);
}

} // namespace

void BuildPhaserCore(PhaserCore& core, int family, int stages, int routing)
{
    core = PhaserCore{};
    core.family = ValidFamily(family);
    core.stages = ValidStages(stages);
    core.routing = ValidRouting(routing);
    core.firstUpdate = true;
}

bool HasStructure(const PhaserCore& core, int family, int stages, int routing)
{
    return core.family == ValidFamily(family) && core.stages == ValidStages(stages)
        && core.routing == ValidRouting(routing);
}
