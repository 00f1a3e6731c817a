/*
 * Draws a benchmark scene through the vector context: a background gradient, a grid of shadowed
 * panels, a grid of knobs with value arcs and pointers, text labels, a filled sine curve and four
 * level meters. Every moving value is computed from the frame number alone, so the same frame
 * always draws the same scene. DrawScene paints everything back to front. DrawOneKnob paints only
 * the first knob over a square backing. Every shape starts its own path. Knob sets round line caps
 * and leaves butt caps set when it returns.
 */
#include "graphics/vector/bench/bench_scene.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "graphics/vector/vg_text.h"

namespace ikit::igfx::bench {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Twelve panels in four columns and three rows, each 256 by 150 with 15 between them, starting at
// y 220.
constexpr int kPanelColumns = 4;
constexpr int kPanelRows = 3;
constexpr float kPanelWidth = 256.0f;
constexpr float kPanelHeight = 150.0f;
constexpr float kPanelGap = 15.0f;
constexpr float kPanelTop = 220.0f;
// Knobs in rows of ten. The value arc sits outside the knob body.
constexpr int kKnobColumns = 10;
constexpr float kKnobRadius = 36.0f;
constexpr float kArcRadius = 44.0f;
constexpr int kCurvePoints = 400;
constexpr int kLabels = 120;

// Maps components from 0 to 255 onto 0 to 1. Alpha defaults to opaque.
VgColor Rgba(int r, int g, int b, int a = 255)
{
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Degrees clockwise from 12 o'clock, as the editor gives its angles.
float Radians(float degrees) { return (degrees - 90.0f) * kPi / 180.0f; }

// For example, knob 13 is at column 3, row 1, so its centre is (387, 390).
void KnobCentre(int i, float* cx, float* cy)
{
  *cx = 60.0f + static_cast<float>(i % kKnobColumns) * 109.0f;
  *cy = 275.0f + static_cast<float>(i / kKnobColumns) * 115.0f;
}

float KnobValue(int i, int frame)
{
  // Each knob gets a phase from its index and moves 0.05 radians per frame, so its value stays
  // between 0.05 and 0.95.
  return 0.5f + 0.45f * std::sin(static_cast<float>(i) * 0.7f + static_cast<float>(frame) * 0.05f);
}

// A box shadow as the drawing backend makes it (one rect, a box gradient), then the panel.
void Panel(VgContext* ctx, int i)
{
  // Panels fill left to right, then row by row. For example, panel 5 is at x 286, y 385.
  const float x = kPanelGap + static_cast<float>(i % kPanelColumns) * (kPanelWidth + kPanelGap);
  const float y = kPanelTop + static_cast<float>(i / kPanelColumns) * (kPanelHeight + kPanelGap);
  VgBeginPath(ctx);
  // The shadow rect reaches 12 past each side, 8 above and 16 below, and the gradient is shifted
  // down by 4, so most of the shadow falls under the panel.
  VgRect(ctx, x - 12, y - 8, kPanelWidth + 24, kPanelHeight + 24);
  VgFillPaint(ctx, VgBoxGradient(x, y + 4, kPanelWidth, kPanelHeight, 6, 12, Rgba(0, 0, 0, 128), Rgba(0, 0, 0, 0)));
  VgFill(ctx);

  VgBeginPath(ctx);
  VgRect(ctx, x, y, kPanelWidth, kPanelHeight);
  VgFillPaint(ctx, VgLinearGradient(x, y, x, y + kPanelHeight, Rgba(58, 62, 70), Rgba(44, 47, 54)));
  VgFill(ctx);
}

void Arc(VgContext* ctx, float cx, float cy, float from, float to, VgColor colour)
{
  VgBeginPath(ctx);
  // The arc runs clockwise between the editor angles, converted to screen radians.
  VgArc(ctx, cx, cy, kArcRadius, Radians(from), Radians(to), kVgClockwise);
  VgStrokeColor(ctx, colour);
  VgStroke(ctx);
}

void Knob(VgContext* ctx, float cx, float cy, float value)
{
  VgLineCap(ctx, kVgRound);
  VgStrokeWidth(ctx, 3);
  // A grey track over 276 degrees from -138 to 138, then the value arc from the same start. A
  // value of 0.5 ends at 0, straight up.
  Arc(ctx, cx, cy, -138, 138, Rgba(60, 66, 72));
  Arc(ctx, cx, cy, -138, value * 276 - 138, Rgba(60, 190, 180));

  VgBeginPath(ctx);
  VgArc(ctx, cx, cy, kKnobRadius, 0, 2 * kPi, kVgClockwise);
  VgClosePath(ctx);
  VgFillPaint(ctx, VgLinearGradient(cx, cy - kKnobRadius, cx, cy + kKnobRadius, Rgba(73, 87, 94), Rgba(23, 32, 37)));
  VgFill(ctx);

  // The pointer runs from radius 17 to radius 31 at the value's angle.
  const float a = Radians(value * 276 - 138);
  VgBeginPath(ctx);
  VgMoveTo(ctx, cx + std::cos(a) * 17, cy + std::sin(a) * 17);
  VgLineTo(ctx, cx + std::cos(a) * 31, cy + std::sin(a) * 31);
  VgStrokeColor(ctx, Rgba(60, 190, 180));
  VgStroke(ctx);
  VgLineCap(ctx, kVgButt);
}

// Captions above and values under the knobs, and a status line of short texts.
void Labels(VgContext* ctx, int font, int frame)
{
  static const char* const kWords[] = {"Rate", "Depth", "Feedback", "Stages", "Spread", "Drive",
                                        "Tone", "Mix", "Attack", "Release", "Duck", "Width"};
  VgFontFaceId(ctx, font);
  VgTextAlign(ctx, kVgAlignCenter | kVgAlignBaseline);
  VgFillColor(ctx, Rgba(220, 222, 228));
  char text[48];
  for (int i = 0; i < kLabels; ++i) {
    // Font sizes cycle from 11 to 16.
    VgFontSize(ctx, static_cast<float>(11 + i % 6));
    float x, y;
    // Label i below 2*kKnobs belongs to knob i % kKnobs: the first set goes 48 above its centre,
    // the second 56 below. The rest go 55 apart in rows of 20, switching baseline every 20 labels.
    if (i < 2 * kKnobs) {
      KnobCentre(i % kKnobs, &x, &y);
      y += i < kKnobs ? -48 : 56;
    } else {
      x = 30.0f + static_cast<float>(i % 20) * 55.0f;
      y = i % 40 < 20 ? 732.0f : 752.0f;
    }
    // Knob labels combine a word, a number that changes each frame and a unit. snprintf keeps each
    // label within the 48-byte buffer.
    if (i < 2 * kKnobs)
      std::snprintf(text, sizeof(text), "%s %d.%02d %s", kWords[i % 12], (i + frame) % 10, (i * 37) % 100,
                    i % 3 ? "Hz" : "dB");
    else
      std::snprintf(text, sizeof(text), "%d.%d", (i + frame) % 10, i % 7);
    VgText(ctx, x, y, text, nullptr);
  }
}

void SweepCurve(VgContext* ctx, int frame)
{
  const float left = 20, top = 20, width = 800, height = 180;
  VgBeginPath(ctx);
  VgMoveTo(ctx, left, top + height);
  for (int i = 0; i < kCurvePoints; ++i) {
    // t runs from 0 to 1 across the points. The lines down to the bottom close a region under the
    // curve, which is filled and then stroked along the same path.
    const float t = static_cast<float>(i) / (kCurvePoints - 1);
    const float phase = t * 9 * kPi + static_cast<float>(frame) * 0.1f;
    VgLineTo(ctx, left + t * width, top + height * (0.5f + 0.4f * std::sin(phase) * std::cos(t * 2.3f)));
  }
  VgLineTo(ctx, left + width, top + height);
  VgClosePath(ctx);
  VgFillPaint(ctx, VgLinearGradient(0, top, 0, top + height, Rgba(240, 170, 60, 160), Rgba(240, 170, 60, 20)));
  VgFill(ctx);
  VgStrokeColor(ctx, Rgba(250, 200, 120));
  VgStrokeWidth(ctx, 1.5f);
  VgStroke(ctx);
}

void Meters(VgContext* ctx, int frame)
{
  for (int i = 0; i < 4; ++i) {
    const float x = 850.0f + static_cast<float>(i) * 60.0f;
    // Each level swings between 0.1 and 0.9, and the bar rises from the bottom of the 177-high
    // inner area.
    const float level = 0.5f + 0.4f * std::sin(static_cast<float>(frame) * 0.2f + static_cast<float>(i));
    VgBeginPath(ctx);
    VgRect(ctx, x, 20, 30, 180);
    VgFillColor(ctx, Rgba(20, 22, 26));
    VgFill(ctx);
    VgBeginPath(ctx);
    VgRect(ctx, x + 3, 20 + 177 * (1 - level), 24, 177 * level);
    // The gradient spans the whole meter height, so a taller bar shows more of the top colour.
    VgFillPaint(ctx, VgLinearGradient(0, 20, 0, 200, Rgba(230, 60, 50), Rgba(60, 200, 90)));
    VgFill(ctx);
  }
}

}  // namespace

void DrawScene(VgContext* ctx, int font, int frame)
{
  VgBeginPath(ctx);
  VgRect(ctx, 0, 0, kSceneWidth, kSceneHeight);
  VgFillPaint(ctx, VgLinearGradient(0, 0, 0, kSceneHeight, Rgba(34, 36, 42), Rgba(20, 21, 25)));
  VgFill(ctx);
  // Painted back to front, so the knobs and labels cover the panels.
  for (int i = 0; i < kPanelColumns * kPanelRows; ++i) Panel(ctx, i);
  for (int i = 0; i < kKnobs; ++i) {
    float cx, cy;
    KnobCentre(i, &cx, &cy);
    Knob(ctx, cx, cy, KnobValue(i, frame));
  }
  Labels(ctx, font, frame);
  SweepCurve(ctx, frame);
  Meters(ctx, frame);
}

void DrawOneKnob(VgContext* ctx, int frame)
{
  float cx, cy;
  KnobCentre(0, &cx, &cy);
  // The square covers the arc radius plus 4, since the arc is the knob's outermost part.
  const float r = kArcRadius + 4;
  VgBeginPath(ctx);
  VgRect(ctx, cx - r, cy - r, 2 * r, 2 * r);
  VgFillColor(ctx, Rgba(52, 56, 63));
  VgFill(ctx);
  Knob(ctx, cx, cy, KnobValue(0, frame));
}

}  // namespace ikit::igfx::bench
