/*
 * Packs rectangles into a width x height area using a skyline: a list of spans sorted by x that
 * covers the full width, each holding the height used so far under it. SkylineAddRect tries every
 * span as the left edge and keeps the placement with the lowest bottom, or on a tie the narrowest
 * starting span. SkylineAddLevel then inserts a raised span for the rectangle, trims or removes
 * the spans it covers and merges neighbours of equal height. SkylineInit must run first,
 * SkylineReset empties the area without freeing, and SkylineFree releases the span array.
 */
#include "graphics/vector/skyline_packer.h"

#include <cstdlib>
#include <cstring>

namespace ikit::igfx {

namespace {

constexpr int kInitialNodes = 256;

// Top of the used space under a w x h rectangle whose left edge sits at span i,
// or -1 when it runs off the right or bottom edge.
int RectFits(const SkylinePacker* packer, int i, int w, int h)
{
  // Walks right across spans until their widths add up to w, keeping the highest y among them. For
  // example, spans at y 3 (width 4) and y 7 (width 10) give y 7 for a w of 6.
  const int x = packer->nodes[i].x;
  if (x + w > packer->width) return -1;
  int y = packer->nodes[i].y;
  int spaceLeft = w;
  while (spaceLeft > 0) {
    // Running out of spans means the rectangle would extend past the right edge.
    if (i == packer->nnodes) return -1;
    if (packer->nodes[i].y > y) y = packer->nodes[i].y;
    if (y + h > packer->height) return -1;
    spaceLeft -= packer->nodes[i].width;
    ++i;
  }
  return y;
}

void RemoveNode(SkylinePacker* packer, int idx)
{
  std::memmove(&packer->nodes[idx], &packer->nodes[idx + 1],
               sizeof(SkylineNode) * (packer->nnodes - idx - 1));
  packer->nnodes--;
}

}  // namespace

int SkylineInit(SkylinePacker* packer, int width, int height)
{
  std::memset(packer, 0, sizeof(*packer));
  packer->nodes = static_cast<SkylineNode*>(std::malloc(sizeof(SkylineNode) * kInitialNodes));
  if (!packer->nodes) return 0;
  packer->cnodes = kInitialNodes;
  SkylineReset(packer, width, height);
  return 1;
}

void SkylineFree(SkylinePacker* packer)
{
  std::free(packer->nodes);
  std::memset(packer, 0, sizeof(*packer));
}

void SkylineReset(SkylinePacker* packer, int width, int height)
{
  packer->width = width;
  packer->height = height;
  // Coordinates are stored as int16_t, so a width above 32767 does not fit.
  packer->nodes[0] = {0, 0, static_cast<int16_t>(width)};
  packer->nnodes = 1;
}

int SkylineInsertNode(SkylinePacker* packer, int idx, int x, int y, int w)
{
  if (packer->nnodes + 1 > packer->cnodes) {
    const int capacity = packer->cnodes == 0 ? 8 : packer->cnodes * 2;
    void* grown = std::realloc(packer->nodes, sizeof(SkylineNode) * capacity);
    if (!grown) return 0;
    packer->nodes = static_cast<SkylineNode*>(grown);
    packer->cnodes = capacity;
  }
  // Shifts spans idx onward right by one to open the slot.
  std::memmove(&packer->nodes[idx + 1], &packer->nodes[idx], sizeof(SkylineNode) * (packer->nnodes - idx));
  packer->nodes[idx] = {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w)};
  packer->nnodes++;
  return 1;
}

int SkylineAddLevel(SkylinePacker* packer, int idx, int x, int y, int w, int h)
{
  // The new span lies at the rectangle's top, y + h, across its width.
  if (!SkylineInsertNode(packer, idx, x, y + h, w)) return 0;

  SkylineNode* nodes = packer->nodes;
  // Later spans that start before the new span ends are shortened from the left, or removed when
  // fully covered. For example, a new span over 0..6 leaves a span at x 4 with width 10 at x 6
  // with width 8.
  for (int i = idx + 1; i < packer->nnodes; i++) {
    const int prevEnd = nodes[i - 1].x + nodes[i - 1].width;
    if (nodes[i].x >= prevEnd) break;
    const int shrink = prevEnd - nodes[i].x;
    if (nodes[i].width - shrink > 0) {
      nodes[i].x = static_cast<int16_t>(nodes[i].x + shrink);
      nodes[i].width = static_cast<int16_t>(nodes[i].width - shrink);
      break;
    }
    RemoveNode(packer, i);
    i--;
  }

  // Adjacent spans of equal height merge, so a later fit sees one wide span and the list stays
  // short.
  for (int i = 0; i < packer->nnodes - 1; i++) {
    if (nodes[i].y == nodes[i + 1].y) {
      nodes[i].width = static_cast<int16_t>(nodes[i].width + nodes[i + 1].width);
      RemoveNode(packer, i + 1);
      i--;
    }
  }
  return 1;
}

int SkylineAddRect(SkylinePacker* packer, int w, int h, int* x, int* y)
{
  if (w <= 0 || h <= 0) return 0;
  int bestIdx = -1, bestBottom = 0, bestWidth = 0, bestX = 0, bestY = 0;
  for (int i = 0; i < packer->nnodes; i++) {
    const int top = RectFits(packer, i, w, h);
    if (top < 0) continue;
    const int bottom = top + h;
    const int spanWidth = packer->nodes[i].width;
    if (bestIdx < 0 || bottom < bestBottom || (bottom == bestBottom && spanWidth < bestWidth)) {
      bestIdx = i;
      bestBottom = bottom;
      bestWidth = spanWidth;
      bestX = packer->nodes[i].x;
      bestY = top;
    }
  }
  // Returns 0 when no span fits or the span array cannot grow; x and y are written only on
  // success.
  if (bestIdx < 0) return 0;
  if (!SkylineAddLevel(packer, bestIdx, bestX, bestY, w, h)) return 0;
  *x = bestX;
  *y = bestY;
  return 1;
}

}  // namespace ikit::igfx
