#pragma once
// Skyline rectangle packer of the glyph atlas: the used space is a row of spans
// along its top edge; each rectangle goes where its bottom stays lowest. Called
// on the thread that owns the atlas.

#include <cstdint>

namespace ikit::igfx {

struct SkylineNode {
  int16_t x, y, width;
};

struct SkylinePacker {
  int width, height;
  SkylineNode* nodes;
  int nnodes;
  int cnodes;
};

// Sizes must lie within 1..32767. Returns 0 when the node array cannot be allocated.
int SkylineInit(SkylinePacker* packer, int width, int height);
void SkylineFree(SkylinePacker* packer);
// Back to one empty span of the new width; never allocates.
void SkylineReset(SkylinePacker* packer, int width, int height);

// Places a w x h rectangle; returns 1 and its top left, or 0 when it does not fit
// or the node array cannot grow.
int SkylineAddRect(SkylinePacker* packer, int w, int h, int* x, int* y);
// Raises span idx to y + h over w from x, trimming or removing the spans it covers.
int SkylineAddLevel(SkylinePacker* packer, int idx, int x, int y, int w, int h);
int SkylineInsertNode(SkylinePacker* packer, int idx, int x, int y, int w);

}  // namespace ikit::igfx
