// A controller parameter as the host sees it: its information record and its
// normalised value, with conversions to text and plain values that derived
// classes refine. Thread: the host's UI thread.
#pragma once

#include <string>
#include <vector>

#include "../abi/edit_controller.h"
#include "fobject.h"

namespace vst3 {

// Builds an information record; texts are UTF-8 and cut to fit.
ParameterInfo makeParameterInfo(ParamID id, const char* title, const char* units, int32 stepCount,
                                ParamValue defaultNormalized, UnitID unitId, int32 flags);

class Parameter : public FObject {
 public:
  // The value starts at the record's default, clamped to 0..1.
  explicit Parameter(const ParameterInfo& info);

  const char* className() const override { return "Parameter"; }
  bool isTypeOf(const char* name, bool includeBases = true) const override;

  const ParameterInfo& getInfo() const { return info_; }
  ParameterInfo& getInfo() { return info_; }
  ParamID getId() const { return info_.id; }
  UnitID getUnitId() const { return info_.unitId; }

  ParamValue getNormalized() const { return value_; }
  // Clamps to 0..1; a non-finite value is refused. Answers whether the value changed.
  virtual bool setNormalized(ParamValue value);

  // The default shows the plain value with `precision` decimals.
  virtual void toString(ParamValue valueNormalized, String128 text) const;
  // Reads a plain number; false (and value untouched) when the text is none.
  virtual bool fromString(const TChar* text, ParamValue& valueNormalized) const;
  // The default plain range is the normalised one.
  virtual ParamValue toPlain(ParamValue valueNormalized) const;
  virtual ParamValue toNormalized(ParamValue plainValue) const;

  int32 getPrecision() const { return precision_; }
  void setPrecision(int32 digits) { precision_ = digits < 0 ? 0 : digits > 16 ? 16 : digits; }

 protected:
  ParameterInfo info_;
  ParamValue value_ = 0;
  int32 precision_ = 4;
};

// A parameter whose steps are named entries: step count = entries - 1, shown
// and typed as the entry texts, flagged as a list.
class StringListParameter : public Parameter {
 public:
  explicit StringListParameter(const ParameterInfo& info);

  const char* className() const override { return "StringListParameter"; }
  bool isTypeOf(const char* name, bool includeBases = true) const override;

  // Appends an entry (UTF-8); false when it cannot be stored.
  bool appendString(const char* utf8);
  int32 entryCount() const { return static_cast<int32>(entries_.size()); }

  void toString(ParamValue valueNormalized, String128 text) const override;
  bool fromString(const TChar* text, ParamValue& valueNormalized) const override;
  ParamValue toPlain(ParamValue valueNormalized) const override;
  ParamValue toNormalized(ParamValue plainValue) const override;

 private:
  std::vector<std::u16string> entries_;
};

}  // namespace vst3
