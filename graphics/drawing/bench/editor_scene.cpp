/*
 * Builds the benchmark's editor scene out of controls that each draw through a stored function
 * given the graphics object, their rect and their level. AddEditorScene adds the backdrop first,
 * then the badge, six panels each followed by four knobs, the sweep, the help box and finally four
 * meters, whose pointers it returns. StepMeters writes new levels into those meters and marks them
 * dirty, so a steady frame redraws only them. It casts each pointer back to SceneControl, so it
 * must only be given what AddEditorScene returned, where an entry is null if its control was
 * refused.
 */
#include "graphics/drawing/bench/editor_scene.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "graphics/offscreen_layer.h"

namespace ikit::igfx::bench {

namespace {

constexpr IColour kText{255, 225, 230, 240};
constexpr IColour kAccent{255, 90, 200, 255};
constexpr IColour kPanel{255, 38, 44, 58};
constexpr IColour kTrack{255, 70, 78, 96};
constexpr float kPi = 3.1415927f;

// A control that draws with a function. Bench thread.
class SceneControl : public IWidget {
public:
  template <class Draw>
  SceneControl(const IRect& bounds, Draw draw) : IWidget(bounds), draw_(draw)
  {
  }
  // Hands the function the control's current rect and level; of the scene's functions only the
  // backdrop's and the meters' take the level, and the backdrop ignores it.
  void Draw(IGfx& g) override { draw_(g, GetRect(), level); }
  // Read only by the meter functions; StepMeters keeps it within 0.05 to 0.95.
  float level = 0.5f;

private:
  std::function<void(IGfx&, const IRect&, float)> draw_;
};

// All scene text uses kText; alignment defaults to centred both ways.
ITextStyle Style(float size, int horizontal = kAlignCentre, int vertical = kVAlignMiddle)
{
  ITextStyle style;
  style.size = size;
  style.textColour = kText;
  style.horizontalAlign = horizontal;
  style.verticalAlign = vertical;
  return style;
}

// Joined to itself and cut, 250 characters for each panel and 600 for the help box, so each box
// gets a fixed amount of text.
const char* kProse =
    "The sweep moves the notches of every stage across the spectrum; more stages bring more notches and a "
    "deeper colour. Feedback sharpens them into resonant peaks, while the envelope follower pushes the sweep "
    "with the level of the input. ";

void DrawBackdrop(IGfx& g, const IRect& r, float)
{
  // Both x coordinates are 0, so the gradient changes only from the rect's top to its bottom.
  const FillPattern shade = FillPattern::MakeLinearGradient(
      0.0f, r.top, 0.0f, r.bottom, {{IColour(255, 28, 32, 44), 0.0f}, {IColour(255, 12, 14, 20), 1.0f}});
  g.PathClear();
  g.PathRect(r);
  g.PathFill(shade, FillOptions(), nullptr);
  g.DrawText(Style(22.0f, kAlignLeft), "QUILLORN  stereo phaser", IRect(20.0f, 8.0f, 600.0f, 48.0f));
}

void DrawPanel(IGfx& g, const IRect& r, bool shadowed, int index)
{
  // Only panels 0 and 1 ask for a shadow.
  if (shadowed) g.DrawBoxShadow(r, r.Padded(14.0f), 5.0f, 8.0f, 10.0f, nullptr);
  g.FillRoundRect(kPanel, r, 8.0f);
  char title[32];
  std::snprintf(title, sizeof(title), "Section %d", index + 1);
  g.DrawText(Style(15.0f, kAlignLeft, kVAlignTop), title, IRect(r.left + 12.0f, r.top + 8.0f, r.right, r.top + 28.0f));
  // Notes under the knobs: the panel's share of the glyphs.
  g.DrawTextBox(Style(11.0f, kAlignLeft, kVAlignTop), (std::string(kProse) + kProse).substr(0, 250).c_str(),
                IRect(r.left + 12.0f, r.bottom - 72.0f, r.right - 12.0f, r.bottom - 6.0f));
}

void DrawKnob(IGfx& g, const IRect& r, float value, int index)
{
  // The disc sits 42 units below the control's top, and both arcs run 6 units outside it at radius
  // 36.
  const float cx = r.CentreX(), cy = r.top + 42.0f, radius = 30.0f;
  const FillPattern disc = FillPattern::MakeLinearGradient(
      cx, cy - radius, cx, cy + radius, {{IColour(255, 96, 104, 124), 0.0f}, {IColour(255, 40, 44, 56), 1.0f}});
  g.PathClear();
  g.PathCircle(cx, cy, radius);
  g.PathFill(disc, FillOptions(), nullptr);
  g.DrawArc(kTrack, cx, cy, radius + 6.0f, -135.0f, 135.0f, nullptr, 3.0f);
  g.DrawArc(kAccent, cx, cy, radius + 6.0f, -135.0f, -135.0f + 270.0f * value, nullptr, 3.0f);
  // Converts the arc's end angle to radians; sin for x and minus cos for y make 0 point straight
  // up, so a value of 0.5 gives angle 0 and a 24-unit pointer going up.
  const float angle = (-135.0f + 270.0f * value) / 180.0f * kPi;
  g.DrawLine(kText, cx, cy, cx + std::sin(angle) * (radius - 6.0f), cy - std::cos(angle) * (radius - 6.0f),
             nullptr, 2.5f);
  char label[32];
  std::snprintf(label, sizeof(label), "Knob %02d", index + 1);
  g.DrawText(Style(12.0f), label, IRect(r.left, cy + radius + 10.0f, r.right, cy + radius + 26.0f));
  // Maps the value onto -12 to +12 dB: 0.5 reads "0.00 dB", 0.1 reads "-9.60 dB".
  std::snprintf(label, sizeof(label), "%.2f dB", value * 24.0f - 12.0f);
  g.DrawText(Style(11.0f), label, IRect(r.left, cy + radius + 26.0f, r.right, cy + radius + 40.0f));
}

void DrawSweep(IGfx& g, const IRect& r)
{
  g.FillRoundRect(IColour(255, 20, 24, 32), r, 6.0f);
  float values[240];
  // Samples stay within 0.1 to 0.9, since 0.5 plus or minus 0.4 times a product of sine and
  // cosine.
  for (int i = 0; i < 240; ++i) values[i] = 0.5f + 0.4f * std::sin(i * 0.11f) * std::cos(i * 0.023f);
  g.DrawData(kAccent, r.Padded(-8.0f), values, 240, nullptr, nullptr, 1.5f);
  for (int i = 0; i < 20; ++i) {
    // Twenty 30-unit arches start 10 units in, each (width - 20) / 20 apart.
    const float x = r.left + 10.0f + i * (r.right - r.left - 20.0f) / 20.0f;
    g.PathClear();
    g.MoveTo(x, r.bottom - 8.0f);
    g.PathCubicBezierTo(x + 8.0f, r.top + 20.0f, x + 22.0f, r.top + 20.0f, x + 30.0f, r.bottom - 8.0f);
    g.PathStroke(FillPattern(IColour(160, 255, 180, 90)), 1.0f, StrokeOptions(), nullptr);
  }
  g.DrawDottedRect(kTrack, r.Padded(-3.0f), nullptr, 1.0f, 4.0f);
}

void DrawMeter(IGfx& g, const IRect& r, float level)
{
  g.FillRect(IColour(255, 16, 18, 24), r);
  // The fill rises from the bottom by the level's share of the height: level 0.75 in a 100-unit
  // meter starts 75 units above the bottom.
  const float top = r.bottom - (r.bottom - r.top) * level;
  g.FillRect(IColour(255, 80, 220, 120), IRect(r.left + 2.0f, top, r.right - 2.0f, r.bottom - 2.0f));
}

void DrawHelp(IGfx& g, const IRect& r)
{
  g.FillRoundRect(kPanel, r, 6.0f);
  g.DrawTextBox(Style(12.0f, kAlignLeft, kVAlignTop), (std::string(kProse) + kProse + kProse).substr(0, 600).c_str(),
                r.Padded(-8.0f));
}

// A badge drawn into a layer, given a soft shadow and drawn back.
void DrawBadge(IGfx& g, const IRect& r)
{
  // The layer is 8 units larger than the badge, room for the shadow's 3-unit offset and 4-unit
  // blur.
  g.BeginOffscreenLayer(nullptr, r.Padded(8.0f));
  g.FillRoundRect(kAccent, r, 10.0f);
  g.DrawText(Style(14.0f), "A / B", r);
  const std::unique_ptr<OffscreenLayer> layer = g.EndOffscreenLayer();
  // Without a layer the badge is not drawn at all.
  if (!layer) return;
  ShadowSpec shadow;
  shadow.pattern = FillPattern(IColour(255, 0, 0, 0));
  shadow.blurSize = 4.0f;
  shadow.offsetX = shadow.offsetY = 3.0f;
  shadow.opacity = 0.6f;
  shadow.keepContent = true;
  g.ApplyShadowBlur(*layer, shadow);
  g.DrawBitmapRegion(BitmapHandle(layer->bitmap.get(), "badge", 1, false), layer->bounds, 0, 0, nullptr);
}

template <class Draw>
SceneControl* Add(IGfx& g, const IRect& bounds, Draw draw)
{
  auto* control = new SceneControl(bounds, draw);
  // A refused control is deleted here, so the caller gets null instead of a pointer.
  if (!g.AddControl(control)) delete control, control = nullptr;
  return control;
}

}  // namespace

std::vector<IWidget*> AddEditorScene(IGfx& g)
{
  Add(g, IRect(0.0f, 0.0f, kSceneWidth, kSceneHeight), [](IGfx& d, const IRect& r, float l) { DrawBackdrop(d, r, l); });
  Add(g, IRect(940.0f, 12.0f, 1060.0f, 44.0f), [](IGfx& d, const IRect& r, float) { DrawBadge(d, r); });
  for (int panel = 0; panel < 6; ++panel) {
    // Three panels to a row, 360 units apart, rows 290 apart: panel 4 has left 380 and top 350.
    const float left = 20.0f + (panel % 3) * 360.0f, top = 60.0f + (panel / 3) * 290.0f;
    const IRect box(left, top, left + 340.0f, top + 275.0f);
    Add(g, box, [panel](IGfx& d, const IRect& r, float) { DrawPanel(d, r, panel < 2, panel); });
    for (int k = 0; k < 4; ++k) {
      const int index = panel * 4 + k;
      // Four 80-unit knobs at 82-unit steps: k = 3 spans 256 to 336 of the 340-unit panel.
      const IRect knob(left + 10.0f + k * 82.0f, top + 34.0f, left + 90.0f + k * 82.0f, top + 164.0f);
      // Knob values rise with the index, from 0.1 for knob 0 to 0.905 for knob 23.
      Add(g, knob, [index](IGfx& d, const IRect& r, float) { DrawKnob(d, r, 0.1f + 0.035f * index, index); });
    }
  }
  Add(g, IRect(20.0f, 650.0f, 700.0f, 750.0f), [](IGfx& d, const IRect& r, float) { DrawSweep(d, r); });
  Add(g, IRect(820.0f, 650.0f, 1080.0f, 750.0f), [](IGfx& d, const IRect& r, float) { DrawHelp(d, r); });
  std::vector<IWidget*> meters;
  for (int m = 0; m < 4; ++m) {
    // Meters are 18 units wide at 24-unit steps from 720, the last ending at 810, between the
    // sweep (ending at 700) and the help box (starting at 820).
    const float left = 720.0f + m * 24.0f;
    meters.push_back(
        Add(g, IRect(left, 650.0f, left + 18.0f, 750.0f), [](IGfx& d, const IRect& r, float l) { DrawMeter(d, r, l); }));
  }
  return meters;
}

void StepMeters(const std::vector<IWidget*>& meters, int frame)
{
  for (size_t m = 0; m < meters.size(); ++m) {
    auto* meter = static_cast<SceneControl*>(meters[m]);
    if (!meter) continue;
    // Adding the meter's index to the phase keeps the four levels apart from one another.
    meter->level = 0.5f + 0.45f * std::sin(frame * 0.2f + m);
    meter->MarkDirty(false);
  }
}

}  // namespace ikit::igfx::bench
