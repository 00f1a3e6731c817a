/*
 * Wraps each IParam as a host parameter object. Its information (steps, default, list and
 * automation flags) is built once from the IParam at construction, and every later text and plain
 * conversion asks the IParam. The bypass switch is a separate two-entry list parameter carrying
 * the host's bypass flag.
 */
#include "ikit_vst3_parameter.h"

#include <cmath>
#include <cstring>

#include "abi/unit_info.h"
#include "base/strings.h"
#include "framework/heap_string.h"
#include "ikit_vst3_ids.h"

namespace ikit {

namespace {

vst3::ParameterInfo InfoFor(const IParam& param, vst3::ParamID id, vst3::UnitID unitId)
{
    const bool continuous = param.Kind() == kKindContinuous;
    // Discrete kinds count their steps as the plain range: Min 0 and Max 4 give 4 steps, which is
    // five values.
    const int steps = continuous ? 0 : static_cast<int>(param.Max() - param.Min());
    int flags = (param.Flags() & kFlagCannotAutomate) ? 0 : vst3::ParameterInfo::kCanAutomate;
    if (param.Kind() == kKindChoice)
        flags |= vst3::ParameterInfo::kIsList;
    return vst3::makeParameterInfo(id, param.ParamName(), param.UnitLabel(), steps, param.GetDefaultValue(true),
                                   unitId, flags);
}

// Type tests compare class names exactly.
bool SameName(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

}  // namespace

IKitVST3Parameter::IKitVST3Parameter(IParam& param, vst3::ParamID paramIndex, vst3::UnitID unitId)
    : vst3::Parameter(InfoFor(param, paramIndex, unitId)), param_(param)
{
    setPrecision(param.Precision());
}

bool IKitVST3Parameter::isTypeOf(const char* name, bool includeBases) const
{
    return SameName(name, "IKitVST3Parameter") || (includeBases && vst3::Parameter::isTypeOf(name, true));
}

void IKitVST3Parameter::toString(vst3::ParamValue valueNormalized, vst3::String128 text) const
{
    // Emptied first, so the host gets an empty text whenever formatting does not reach the copy
    // below.
    text[0] = 0;
    GuardedCall(false, [&] {
        HeapString formatted;
        param_.FormatValueText(valueNormalized, true, formatted, true);
        vst3::toString128(formatted.Get(), text);
        return true;
    });
}

bool IKitVST3Parameter::fromString(const vst3::TChar* text, vst3::ParamValue& valueNormalized) const
{
    if (!text)
        return false;
    return GuardedCall(false, [&] {
        char utf8[512];
        // Reads at most 128 UTF-16 units, the length of a host string, into a bounded UTF-8
        // buffer.
        vst3::utf16ToUtf8(text, 128, utf8, sizeof(utf8));
        const std::optional<double> value = param_.ParseValueText(utf8);
        // Infinite and NaN parses are refused, so NormalizeValue only ever sees finite values.
        if (!value || !std::isfinite(*value))
            return false;
        valueNormalized = param_.NormalizeValue(*value);
        return true;
    });
}

vst3::ParamValue IKitVST3Parameter::toPlain(vst3::ParamValue valueNormalized) const
{
    // NaN reads as 0, as in NormalizeValue.
    const double n = !(valueNormalized > 0.0) ? 0.0 : valueNormalized > 1.0 ? 1.0 : valueNormalized;
    return param_.ValueFromNormalized(n);
}

vst3::ParamValue IKitVST3Parameter::toNormalized(vst3::ParamValue plainValue) const
{
    return param_.NormalizeValue(plainValue);
}

IKitVST3BypassParameter::IKitVST3BypassParameter()
    : vst3::StringListParameter(vst3::makeParameterInfo(
          kBypassParamId, "Bypass", "", 1, 0.0, vst3::kRootUnitId,
          vst3::ParameterInfo::kCanAutomate | vst3::ParameterInfo::kIsList | vst3::ParameterInfo::kIsBypass))
{
    appendString("off");
    appendString("on");
}

bool IKitVST3BypassParameter::isTypeOf(const char* name, bool includeBases) const
{
    return SameName(name, "IKitVST3BypassParameter") ||
           (includeBases && vst3::StringListParameter::isTypeOf(name, true));
}

}  // namespace ikit
