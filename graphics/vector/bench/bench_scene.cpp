#include "graphics/vector/bench/bench_scene.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "graphics/vector/vg_text.h"

namespace ikit::igfx::bench {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kPanelColumns = 4;
constexpr int kPanelRows = 3;
constexpr float kPanelWidth = 250.0f;
constexpr float kPanelHeight = 160.0f;
constexpr float kPanelGap = 20.0f;
constexpr float kPanelTop = 230.0f;
constexpr float kKnobRadius = 22.0f;
constexpr int kCurvePoints = 400;
constexpr int kLabels = 120;

VgColor Rgba(int r, int g, int b, int a = 255)
{
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void PanelRect(int i, float* x, float* y)
{
  *x = kPanelGap + static_cast<float>(i % kPanelColumns) * (kPanelWidth + kPanelGap + 12.0f);
  *y = kPanelTop + static_cast<float>(i / kPanelColumns) * (kPanelHeight + kPanelGap);
}

void KnobCentre(int i, float* cx, float* cy)
{
  float px, py;
  PanelRect(i / 4 % (kPanelColumns * kPanelRows), &px, &py);
  *cx = px + 35.0f + static_cast<float>(i % 4) * 60.0f;
  *cy = py + 70.0f;
}

void Panel(VgContext* ctx, int i)
{
  float x, y;
  PanelRect(i, &x, &y);
  // Shadow: a feathered box around the panel, the panel itself left out.
  VgBeginPath(ctx);
  VgRect(ctx, x - 12, y - 8, kPanelWidth + 24, kPanelHeight + 24);
  VgRect(ctx, x, y, kPanelWidth, kPanelHeight);
  VgPathWinding(ctx, kVgHole);
  VgFillPaint(ctx, VgBoxGradient(x, y + 4, kPanelWidth, kPanelHeight, 6, 12, Rgba(0, 0, 0, 140), Rgba(0, 0, 0, 0)));
  VgFill(ctx);

  VgBeginPath(ctx);
  VgRect(ctx, x, y, kPanelWidth, kPanelHeight);
  VgFillPaint(ctx, VgLinearGradient(x, y, x, y + kPanelHeight, Rgba(58, 62, 70), Rgba(44, 47, 54)));
  VgFill(ctx);
}

void Knob(VgContext* ctx, float cx, float cy, float value)
{
  VgBeginPath(ctx);
  VgArc(ctx, cx, cy, kKnobRadius, 0, 2 * kPi, kVgClockwise);
  VgClosePath(ctx);
  VgFillPaint(ctx, VgLinearGradient(cx, cy - kKnobRadius, cx, cy + kKnobRadius, Rgba(96, 100, 110), Rgba(40, 42, 48)));
  VgFill(ctx);

  const float start = 0.75f * kPi;
  const float end = start + value * 1.5f * kPi;
  VgLineCap(ctx, kVgRound);
  VgBeginPath(ctx);
  VgArc(ctx, cx, cy, kKnobRadius + 6, start, end, kVgClockwise);
  VgStrokeColor(ctx, Rgba(240, 170, 60));
  VgStrokeWidth(ctx, 3);
  VgStroke(ctx);

  VgBeginPath(ctx);
  VgMoveTo(ctx, cx + std::cos(end) * 6, cy + std::sin(end) * 6);
  VgLineTo(ctx, cx + std::cos(end) * (kKnobRadius - 4), cy + std::sin(end) * (kKnobRadius - 4));
  VgStrokeColor(ctx, Rgba(250, 250, 250));
  VgStrokeWidth(ctx, 2);
  VgStroke(ctx);
  VgLineCap(ctx, kVgButt);
}

float KnobValue(int i, int frame)
{
  return 0.5f + 0.45f * std::sin(static_cast<float>(i) * 0.7f + static_cast<float>(frame) * 0.05f);
}

void Labels(VgContext* ctx, int font)
{
  static const char* const kWords[] = {"Rate", "Depth", "Feedback", "Stages", "Spread", "Drive",
                                        "Tone", "Mix", "Attack", "Release", "Duck", "Width"};
  VgFontFaceId(ctx, font);
  VgTextAlign(ctx, kVgAlignLeft | kVgAlignBaseline);
  VgFillColor(ctx, Rgba(220, 222, 228));
  char text[48];
  for (int i = 0; i < kLabels; ++i) {
    VgFontSize(ctx, static_cast<float>(11 + i % 6));
    std::snprintf(text, sizeof(text), "%s %d.%02d %s", kWords[i % 12], i % 10, (i * 37) % 100,
                  i % 3 ? "Hz" : "dB");
    float x, y;
    PanelRect(i % (kPanelColumns * kPanelRows), &x, &y);
    VgText(ctx, x + 10 + static_cast<float>(i / 12 % 2) * 120, y + 120 + static_cast<float>(i / 24) * 8, text,
           nullptr);
  }
}

void SweepCurve(VgContext* ctx, int frame)
{
  const float left = 20, top = 20, width = 800, height = 180;
  VgBeginPath(ctx);
  VgMoveTo(ctx, left, top + height);
  for (int i = 0; i < kCurvePoints; ++i) {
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
    const float level = 0.5f + 0.4f * std::sin(static_cast<float>(frame) * 0.2f + static_cast<float>(i));
    VgBeginPath(ctx);
    VgRect(ctx, x, 20, 30, 180);
    VgFillColor(ctx, Rgba(20, 22, 26));
    VgFill(ctx);
    VgBeginPath(ctx);
    VgRect(ctx, x + 3, 20 + 177 * (1 - level), 24, 177 * level);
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
  for (int i = 0; i < kPanelColumns * kPanelRows; ++i) Panel(ctx, i);
  for (int i = 0; i < kKnobs; ++i) {
    float cx, cy;
    KnobCentre(i, &cx, &cy);
    Knob(ctx, cx, cy, KnobValue(i, frame));
  }
  Labels(ctx, font);
  SweepCurve(ctx, frame);
  Meters(ctx, frame);
}

void DrawOneKnob(VgContext* ctx, int frame)
{
  float cx, cy;
  KnobCentre(0, &cx, &cy);
  const float r = kKnobRadius + 10;
  VgBeginPath(ctx);
  VgRect(ctx, cx - r, cy - r, 2 * r, 2 * r);
  VgFillColor(ctx, Rgba(52, 56, 63));
  VgFill(ctx);
  Knob(ctx, cx, cy, KnobValue(0, frame));
}

}  // namespace ikit::igfx::bench
