/*
 * Builds parameter information records and keeps each parameter's normalised value in 0..1. Text
 * and plain-value conversions go through the virtual toPlain and toNormalized: the base leaves
 * them as identity and the string list maps them to entry indices. A string list stores its
 * entries as UTF-16 and keeps stepCount at entries minus one, so normalised values snap to
 * entries.
 */
#include "parameter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "strings.h"

namespace vst3 {

namespace {

ParamValue clampUnit(ParamValue v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

ParameterInfo makeParameterInfo(ParamID id, const char* title, const char* units, int32 stepCount,
                                ParamValue defaultNormalized, UnitID unitId, int32 flags) {
  ParameterInfo info{};
  info.id = id;
  toString128(title, info.title);
  toString128(title, info.shortTitle);
  toString128(units, info.units);
  // A negative step count becomes 0. A non-finite default becomes 0 and any other default is
  // clamped, so 1.2 is stored as 1.
  info.stepCount = stepCount < 0 ? 0 : stepCount;
  info.defaultNormalizedValue = std::isfinite(defaultNormalized) ? clampUnit(defaultNormalized) : 0;
  info.unitId = unitId;
  info.flags = flags;
  return info;
}

Parameter::Parameter(const ParameterInfo& info) : info_(info) {
  // The record may come from any caller, so its default is made finite and clamped again before it
  // seeds the value.
  if (!std::isfinite(info_.defaultNormalizedValue)) info_.defaultNormalizedValue = 0;
  info_.defaultNormalizedValue = clampUnit(info_.defaultNormalizedValue);
  value_ = info_.defaultNormalizedValue;
}

bool Parameter::isTypeOf(const char* name, bool includeBases) const {
  return sameName(name, "Parameter") || (includeBases && FObject::isTypeOf(name, true));
}

bool Parameter::setNormalized(ParamValue value) {
  if (!std::isfinite(value)) return false;
  value = clampUnit(value);
  // Clamping comes first, so 1.5 on a value already at 1 reports no change.
  if (value == value_) return false;
  value_ = value;
  return true;
}

void Parameter::toString(ParamValue valueNormalized, String128 text) const {
  char buffer[64];
  // setPrecision keeps precision_ in 0..16; with 4 decimals the value 0.5 shows as 0.5000.
  std::snprintf(buffer, sizeof buffer, "%.*f", precision_, toPlain(valueNormalized));
  toString128(buffer, text);
}

bool Parameter::fromString(const TChar* text, ParamValue& valueNormalized) const {
  char buffer[512];
  utf16ToUtf8(text, 128, buffer, sizeof buffer);
  char* end = nullptr;
  const double plain = std::strtod(buffer, &end);
  // strtod skips leading blanks, and only trailing spaces and tabs are allowed after the number.
  // So "0.25 " gives 0.25, "0.25x" is refused, and "2" is clamped to 1.
  if (end == buffer || !std::isfinite(plain)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != 0) return false;
  valueNormalized = clampUnit(toNormalized(plain));
  return true;
}

ParamValue Parameter::toPlain(ParamValue valueNormalized) const { return valueNormalized; }

ParamValue Parameter::toNormalized(ParamValue plainValue) const { return plainValue; }

StringListParameter::StringListParameter(const ParameterInfo& info) : Parameter(info) {
  info_.flags |= ParameterInfo::kIsList;
  info_.stepCount = 0;
}

bool StringListParameter::isTypeOf(const char* name, bool includeBases) const {
  return sameName(name, "StringListParameter") || (includeBases && Parameter::isTypeOf(name, true));
}

bool StringListParameter::appendString(const char* utf8) {
  String128 text;
  const int32 length = toString128(utf8, text);
  try {
    entries_.emplace_back(text, static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // With one entry the step count is 0, which toPlain treats as index 0.
  info_.stepCount = entryCount() - 1;
  return true;
}

void StringListParameter::toString(ParamValue valueNormalized, String128 text) const {
  const auto index = static_cast<size_t>(toPlain(valueNormalized));
  if (index < entries_.size())
    copy16(text, 128, entries_[index].c_str(), 128);
  else
    text[0] = 0;
}

bool StringListParameter::fromString(const TChar* text, ParamValue& valueNormalized) const {
  if (text == nullptr) return false;
  // The typed text, up to 128 units, must match an entry exactly; entries are tried in order and
  // the first match wins.
  const std::u16string_view typed(text, static_cast<size_t>(length16(text, 128)));
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i] == typed) {
      valueNormalized = toNormalized(static_cast<ParamValue>(i));
      return true;
    }
  }
  return false;
}

ParamValue StringListParameter::toPlain(ParamValue valueNormalized) const {
  const int32 steps = info_.stepCount;
  if (steps <= 0 || !std::isfinite(valueNormalized)) return 0;
  // Rounds to the nearest step: with 4 entries (3 steps), 0.5 gives floor(1.5 + 0.5) = 2.
  return std::floor(clampUnit(valueNormalized) * steps + 0.5);
}

ParamValue StringListParameter::toNormalized(ParamValue plainValue) const {
  const int32 steps = info_.stepCount;
  if (steps <= 0 || !std::isfinite(plainValue)) return 0;
  return clampUnit(plainValue / steps);
}

}  // namespace vst3
