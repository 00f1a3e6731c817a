// A context over the recording back end, in a frame at ratio 1. Test thread only.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "graphics/vector/tests/vg_recording_backend.h"
#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

class VgContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx = VgCreate(backend.Record());
        ASSERT_NE(ctx, nullptr);
        VgBeginFrame(ctx, 200.0f, 100.0f, 1.0f);
    }
    void TearDown() override { VgDelete(ctx); }

    // The flattened points of path i of the cache.
    std::vector<VgPoint> PathPoints(int i) const
    {
        const VgPath& path = ctx->cache.paths[i];
        return {ctx->cache.points + path.first, ctx->cache.points + path.first + path.count};
    }

    RecordingBackend backend;
    VgContext* ctx = nullptr;
};

} // namespace ikit::igfx
