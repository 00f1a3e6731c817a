#pragma once
// One automatable setting: kind, range, step, default, display rules and the
// current value in real units. Defined once on the UI thread before any host
// call; afterwards only the value changes (one atomic exchange per write, from
// any thread, last writer wins) and every other member is read without locks.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "framework/heap_buffer.h"
#include "framework/heap_string.h"

namespace ikit {

enum ParamKind : uint32_t {
  kKindNone = 0,
  kKindToggle = 1,
  kKindChoice = 3,
  kKindContinuous = 4,
};

enum ParamFlags : uint32_t {
  kFlagCannotAutomate = 1,
  kFlagStepped = 2,
  kFlagNegateDisplay = 4,
  kFlagSignedDisplay = 8,
};

// Unit code every parameter of this system carries.
constexpr uint32_t kParamUnitDefault = 21;
constexpr int kParamTextSize = 32;

struct ValueText {
  double value;
  char text[kParamTextSize];
};

class IParam {
public:
  // Maps between real values and normalised 0..1 values.
  class Shape {
  public:
    virtual ~Shape() = default;
    virtual Shape* CloneShape() const = 0;
    virtual void PrepareShape(const IParam& /*param*/) {}
    virtual int GetDisplayKind() const = 0;
    virtual double MapFromNormalized(double normalized, const IParam& param) const = 0;
    virtual double MapToNormalized(double value, const IParam& param) const = 0;
  };

  class ShapeLinear : public Shape {
  public:
    Shape* CloneShape() const override { return new ShapeLinear(*this); }
    int GetDisplayKind() const override { return 0; }
    double MapFromNormalized(double normalized, const IParam& param) const override;
    double MapToNormalized(double value, const IParam& param) const override;
  };

  // Equal ratios per equal normalised step; a range starting at or below 0 starts at 1e-8.
  class ShapeExp : public Shape {
  public:
    Shape* CloneShape() const override { return new ShapeExp(*this); }
    void PrepareShape(const IParam& param) override;
    int GetDisplayKind() const override { return 1; }
    double MapFromNormalized(double normalized, const IParam& param) const override;
    double MapToNormalized(double value, const IParam& param) const override;

  private:
    double mMultiplier = 1.0;
    double mOffset = 1.0;
  };

  using DisplayFunction = std::function<void(double value, HeapString& text)>;

  IParam();
  ~IParam();
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  // Definition (UI thread, before the host calls in). The first Define call decides the kind.
  void DefineContinuous(const char* name, double defaultValue, double min, double max, double step,
                        const char* label = "", uint32_t flags = 0, const char* group = "",
                        const Shape& shape = ShapeLinear(), uint32_t unit = kParamUnitDefault,
                        const DisplayFunction& displayFunction = nullptr);
  // Reads count texts after firstText when firstText is not null.
  void DefineChoice(const char* name, int defaultIndex, int count, const char* label = "",
                    uint32_t flags = 0, const char* group = "", const char* firstText = nullptr, ...);
  void DefineChoiceFromList(const char* name, int defaultIndex, std::span<const char* const> texts,
                            uint32_t flags = 0, const char* group = "");
  void DefineToggle(const char* name, bool defaultValue, const char* label = "", uint32_t flags = 0,
                    const char* group = "", const char* offText = nullptr, const char* onText = nullptr);
  void AddValueText(double value, const char* text);

  // Conversions and queries (any thread).
  double ClampAndSnap(double value) const;
  double NormalizeValue(double value) const;
  // The real value a normalised one stands for, clamped and snapped; NaN stays NaN.
  double ValueFromNormalized(double normalized) const;
  double GetDefaultValue(bool normalized = false) const;
  // Setters keep the old value when given NaN or an infinity; they return whether they stored.
  bool SetFromNormalized(double normalized);
  bool SetValue(double value);

  // Locale-independent: always a '.' decimal point.
  void FormatValueText(double value, bool normalized, HeapString& out, bool useValueTexts = true) const;
  // A value text first, then a leading number; empty when the text holds neither.
  std::optional<double> ParseValueText(const char* text) const;
  const char* UnitLabel() const;
  const char* ValueTextFor(double value) const;
  int ValueTextCount() const { return mValueTexts.Count(); }
  const ValueText* ValueTextAt(int index) const;

  const char* ParamName() const { return mName; }
  const char* ParamGroup() const { return mGroup; }
  const char* Label() const { return mLabel; }
  ParamKind Kind() const { return static_cast<ParamKind>(mKind); }
  uint32_t Unit() const { return mUnit; }
  double Value() const { return mValue.load(std::memory_order_relaxed); }
  double NormalizedValue() const { return NormalizeValue(Value()); }
  double Min() const { return mMin; }
  double Max() const { return mMax; }
  double Step() const { return mStep; }
  int Precision() const { return static_cast<int>(mPrecision); }
  uint32_t Flags() const { return mFlags; }
  const Shape& GetShape() const { return *mShape; }
  bool HasDisplayFunction() const { return static_cast<bool>(mDisplayFunction); }

private:
  uint32_t mKind = kKindNone;
  uint32_t mUnit = kParamUnitDefault;
  std::atomic<double> mValue{0.0};
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  uint32_t mPrecision = 0;
  uint32_t mFlags = 0;
  char mName[kParamTextSize] = {};
  char mLabel[kParamTextSize] = {};
  char mGroup[kParamTextSize] = {};
  std::unique_ptr<Shape> mShape;
  DisplayFunction mDisplayFunction;
  TypedBuffer<ValueText> mValueTexts{4096};
};

}  // namespace ikit
