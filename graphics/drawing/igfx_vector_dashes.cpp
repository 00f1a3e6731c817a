// Dashed lines and rectangles, drawn dash by dash as one stroked path.
#include <algorithm>
#include <climits>
#include <cmath>

#include "graphics/drawing/igfx_vector.h"

namespace ikit::igfx {

namespace {

// Moves wait until a line follows them, so the path never ends in a lone point.
// UI thread, within one drawing call.
class DashPen {
public:
  explicit DashPen(IGfx& graphics) : graphics_(graphics) {}

  void Move(float x, float y)
  {
    x_ = x;
    y_ = y;
    movePending_ = true;
  }

  void Line(float x, float y)
  {
    if (movePending_) graphics_.MoveTo(x_, y_);
    movePending_ = false;
    graphics_.LineTo(x, y);
    drawn_ = true;
  }

  bool Drawn() const { return drawn_; }

private:
  IGfx& graphics_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  bool movePending_ = false;
  bool drawn_ = false;
};

// A dash of 0 would never end the walk; a negative or non-finite one has no meaning.
bool UsableDash(float dash) { return dash > 0.0f && std::isfinite(dash); }

// A count of pieces as an int; false for NaN or one beyond an int.
bool PieceCount(float pieces, int& count)
{
  if (!(pieces <= static_cast<float>(INT_MAX))) return false;
  count = pieces > 0.0f ? static_cast<int>(pieces) : 0;
  return true;
}

}  // namespace

void IGfxVector::DrawDottedLine(const IColour& colour, float x1, float y1, float x2, float y2,
                                const BlendSpec* blend, float thickness, float dashLength)
{
  if (!CanDraw() || !UsableDash(dashLength)) return;
  const float dx = x2 - x1, dy = y2 - y1;
  int n = 0;
  // The line is cut into n equal pieces; the even ones are dashes, so it always ends in a gap.
  if (!PieceCount(std::round(std::sqrt(dx * dx + dy * dy) / dashLength), n) || n < 2) return;
  const float step = 1.0f / n;

  PathClear();
  DashPen pen(*this);
  pen.Move(x1, y1);
  for (int i = 1; i < n; i += 2) {
    pen.Line(x1 + dx * (i * step), y1 + dy * (i * step));
    pen.Move(x1 + dx * ((i + 1) * step), y1 + dy * ((i + 1) * step));
  }
  PathStroke(FillPattern(colour), thickness, StrokeOptions(), blend);
}

void IGfxVector::DrawDottedRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend,
                                float thickness, float dashLength)
{
  if (!CanDraw() || !UsableDash(dashLength)) return;
  int nx = 0, ny = 0;
  if (!PieceCount(std::ceil((bounds.right - bounds.left) / (2.0f * dashLength)), nx) ||
      !PieceCount(std::ceil((bounds.bottom - bounds.top) / (2.0f * dashLength)), ny))
    return;
  const auto alongX = [&](float x) { return std::min(bounds.right, std::max(bounds.left, x)); };
  const auto alongY = [&](float y) { return std::min(bounds.bottom, std::max(bounds.top, y)); };

  PathClear();
  DashPen pen(*this);
  float x = bounds.left, y = bounds.top;
  pen.Move(x, y);
  // Right along the top, down the right side, then back along the bottom and up the left.
  for (const float d : {dashLength, -dashLength}) {
    for (int i = 0; i < nx; ++i) {
      const float end = alongX(x + d);
      pen.Line(end, y);
      x = alongX(end + d);
      pen.Move(x, y);
    }
    for (int i = 0; i < ny; ++i) {
      const float end = alongY(y + d);
      pen.Line(x, end);
      y = alongY(end + d);
      pen.Move(x, y);
    }
  }
  if (pen.Drawn()) PathStroke(FillPattern(colour), thickness, StrokeOptions(), blend);
}

}  // namespace ikit::igfx
