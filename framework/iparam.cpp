/*
 * Defines a parameter and converts its value between real units, normalised 0..1 positions and
 * display text. Choices and toggles delegate to DefineContinuous with a step of 1 and add their
 * value texts afterwards. DefineContinuous fixes the range, snaps the default, derives the display
 * precision from the step, then clones and prepares the shape. Every conversion passes through
 * ClampAndSnap and the shape's two mappings.
 */
#include "framework/iparam.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "framework/number_text.h"
#include "framework/utf8.h"

namespace ikit {

namespace {
// Most decimals a step can call for.
constexpr int kMaxPrecision = 6;
// Steps like 0.3 are not exact in binary; a scaled step this close to whole counts as whole.
constexpr double kWholeTolerance = 1e-6;

void CopyText(char (&field)[kParamTextSize], const char* text)
{
  CopyTextCut(field, kParamTextSize, text);
}

// Scales the step by ten until it is whole within a relative tolerance, at most kMaxPrecision
// times. A step of 0.25 gives 0.25, 2.5, then 25, so the precision is 2. A step of 0 counts as
// whole at once and gives 0, while a step of 1/3 never becomes whole and ends at 6.
uint32_t PrecisionForStep(double step)
{
  uint32_t precision = 0;
  double scaled = std::fabs(step);
  for (int i = 0; i < kMaxPrecision; ++i) {
    if (std::fabs(scaled - std::round(scaled)) <= kWholeTolerance * scaled) break;
    ++precision;
    scaled *= 10.0;
  }
  return precision;
}

double ClampNormalized(double normalized)
{
  return std::clamp(normalized, 0.0, 1.0);
}

// A logarithmic curve cannot reach 0: ranges that start there start just above it.
double LogCurveStart(const IParam& param)
{
  return param.Min() > 0.0 ? param.Min() : 1e-8;
}
}  // namespace

double IParam::ShapeLinear::MapFromNormalized(double normalized, const IParam& param) const
{
  if (normalized >= 1.0) return param.Max();
  if (normalized <= 0.0) return param.Min();
  return (param.Max() - param.Min()) * normalized + param.Min();
}

double IParam::ShapeLinear::MapToNormalized(double value, const IParam& param) const
{
  return (value - param.Min()) / (param.Max() - param.Min());
}

// With Min 20 and Max 20000, mOffset is ln 20 and mMultiplier is ln 1000, about 6.91, so a
// normalised 0.5 maps to about 632, the geometric middle of the range.
void IParam::ShapeExp::PrepareShape(const IParam& param)
{
  const double base = LogCurveStart(param);
  mOffset = std::log(base);
  mMultiplier = std::log(param.Max() / base);
}

double IParam::ShapeExp::MapFromNormalized(double normalized, const IParam& param) const
{
  // The ends are exact: the formula may land an ulp inside a bound, where the clamp cannot help.
  if (normalized >= 1.0) return param.Max();
  if (normalized <= 0.0) return LogCurveStart(param);
  return std::exp(normalized * mMultiplier + mOffset);
}

double IParam::ShapeExp::MapToNormalized(double value, const IParam&) const
{
  return (std::log(value) - mOffset) / mMultiplier;
}

IParam::IParam() : mShape(new ShapeLinear) {}

IParam::~IParam() = default;

void IParam::DefineContinuous(const char* name, double defaultValue, double min, double max, double step,
                              const char* label, uint32_t flags, const char* group, const Shape& shape,
                              uint32_t unit, const DisplayFunction& displayFunction)
{
  // Only the first Define call sets the kind, so toggles and choices, which set theirs before
  // delegating here, keep it.
  if (mKind == kKindNone) mKind = kKindContinuous;
  CopyText(mName, name);
  CopyText(mLabel, label);
  CopyText(mGroup, group);
  mMin = min;
  // The range always spans at least one step: min 0, max 0 and step 1 give Max 1, which is what a
  // one-entry choice gets.
  mMax = std::max(max, min + step);
  mStep = step;
  mDefault = defaultValue;
  mUnit = unit;
  mFlags = flags;
  mDisplayFunction = displayFunction;
  // The stored value is snapped and clamped, and falls back to Min when it is not finite, while
  // mDefault keeps the raw default.
  const double start = ClampAndSnap(defaultValue);
  mValue.exchange(std::isfinite(start) ? start : mMin);
  mPrecision = PrecisionForStep(step);
  // Cloning lets the caller's shape, often the temporary default argument, end with the call;
  // preparing comes last because it reads Min and Max.
  mShape.reset(shape.CloneShape());
  mShape->PrepareShape(*this);
}

void IParam::DefineChoice(const char* name, int defaultIndex, int count, const char* label, uint32_t flags,
                          const char* group, const char* firstText, ...)
{
  if (mKind == kKindNone) mKind = kKindChoice;
  DefineContinuous(name, defaultIndex, 0.0, count - 1.0, 1.0, label, flags | kFlagStepped, group);
  if (!firstText) return;
  AddValueText(0.0, firstText);
  va_list texts;
  va_start(texts, firstText);
  for (int i = 1; i < count; ++i) AddValueText(i, va_arg(texts, const char*));
  va_end(texts);
}

void IParam::DefineChoiceFromList(const char* name, int defaultIndex, std::span<const char* const> texts,
                                  uint32_t flags, const char* group)
{
  if (mKind == kKindNone) mKind = kKindChoice;
  const int count = static_cast<int>(texts.size());
  DefineContinuous(name, defaultIndex, 0.0, count - 1.0, 1.0, "", flags | kFlagStepped, group);
  for (int i = 0; i < count; ++i) AddValueText(i, texts[i]);
}

void IParam::DefineToggle(const char* name, bool defaultValue, const char* label, uint32_t flags,
                          const char* group, const char* offText, const char* onText)
{
  if (mKind == kKindNone) mKind = kKindToggle;
  // No first text is passed, so DefineChoice reads no variadic arguments; the off and on texts are
  // added afterwards, each only when given.
  DefineChoice(name, defaultValue ? 1 : 0, 2, label, flags | kFlagStepped, group);
  if (offText) AddValueText(0.0, offText);
  if (onText) AddValueText(1.0, onText);
}

void IParam::AddValueText(double value, const char* text)
{
  ValueText entry{};
  entry.value = value;
  CopyText(entry.text, text);
  mValueTexts.Add(entry);
}

double IParam::ClampAndSnap(double value) const
{
  // Snapping rounds to multiples of the step counted from zero, not from Min, and comes before the
  // clamp so the result stays in range: step 0.5 turns 1.3 into 1.5, and with Max 1.2 that becomes
  // 1.2.
  if ((mFlags & kFlagStepped) && mStep > 0.0) value = std::round(value / mStep) * mStep;
  if (mMin > value) value = mMin;
  if (mMax < value) value = mMax;
  return value;
}

double IParam::NormalizeValue(double value) const
{
  const double normalized = mShape->MapToNormalized(ClampAndSnap(value), *this);
  return normalized >= 0.0 ? std::min(normalized, 1.0) : 0.0;  // NaN ends at 0 too
}

double IParam::ValueFromNormalized(double normalized) const
{
  return ClampAndSnap(mShape->MapFromNormalized(ClampNormalized(normalized), *this));
}

double IParam::GetDefaultValue(bool normalized) const
{
  return normalized ? NormalizeValue(mDefault) : mDefault;
}

bool IParam::SetFromNormalized(double normalized)
{
  // NaN and infinities are rejected here, before mapping, and SetValue then clamps and snaps the
  // result.
  if (!std::isfinite(normalized)) return false;
  return SetValue(mShape->MapFromNormalized(ClampNormalized(normalized), *this));
}

bool IParam::SetValue(double value)
{
  if (!std::isfinite(value)) return false;
  const double constrained = ClampAndSnap(value);
  if (!std::isfinite(constrained)) return false;
  mValue.exchange(constrained);
  return true;
}

const ValueText* IParam::ValueTextAt(int index) const
{
  return index >= 0 && index < mValueTexts.Count() ? mValueTexts.Get() + index : nullptr;
}

const char* IParam::ValueTextFor(double value) const
{
  // Exact comparison: only a value equal to a stored entry, such as a snapped choice index, finds
  // its text.
  for (int i = 0; i < mValueTexts.Count(); ++i)
    if (mValueTexts.Get()[i].value == value) return mValueTexts.Get()[i].text;
  return "";
}

const char* IParam::UnitLabel() const
{
  // When the truncated current value has a value text, that text is what shows, so no unit label
  // follows it.
  return ValueTextFor(std::trunc(Value()))[0] ? "" : mLabel;
}

void IParam::FormatValueText(double value, bool normalized, HeapString& out, bool useValueTexts) const
{
  if (normalized) value = ValueFromNormalized(value);
  // A display function replaces all other formatting, value texts and the negate flag included.
  if (mDisplayFunction) {
    mDisplayFunction(value, out);
    return;
  }
  if (useValueTexts) {
    const char* text = ValueTextFor(value);
    if (text[0]) {
      out.Set(text, kParamTextSize);
      return;
    }
  }
  double shown = (mFlags & kFlagNegateDisplay) ? -value : value;
  // Whole numbers round halves away from zero.
  if (mPrecision == 0) shown = std::round(shown);
  if (shown == 0.0) shown = 0.0;  // no "-0"
  // Only fractional displays of nonzero values get a plus sign; whole-number displays never do.
  const bool plusSign = mPrecision > 0 && (mFlags & kFlagSignedDisplay) && shown != 0.0;
  char text[kNumberTextSize];
  FormatFixed(shown, static_cast<int>(mPrecision), plusSign, text, sizeof(text));
  out.Set(text, kParamTextSize);
}

std::optional<double> IParam::ParseValueText(const char* text) const
{
  if (!text) return std::nullopt;
  for (int i = 0; i < mValueTexts.Count(); ++i)
    if (std::strcmp(mValueTexts.Get()[i].text, text) == 0) return mValueTexts.Get()[i].value;
  const std::optional<double> number = ParseLeadingNumber(text);
  if (!number) return std::nullopt;
  // Toggles and choices are chosen by their texts, never by typed numbers.
  if (mKind == kKindToggle || mKind == kKindChoice) return 0.0;
  // Typed numbers are in display units, so a negated display is negated back before clamping and
  // snapping.
  return ClampAndSnap((mFlags & kFlagNegateDisplay) ? -*number : *number);
}

}  // namespace ikit
