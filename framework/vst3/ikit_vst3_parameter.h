// The host's view of the plug-in's parameters: one parameter object per IParam
// (its information, text and plain conversions through the IParam), and the
// host bypass switch. Thread: the host's UI thread.
#pragma once

#include "base/parameter.h"
#include "framework/iparam.h"

namespace ikit {

class IKitVST3Parameter : public vst3::Parameter {
public:
    // The parameter with id paramIndex in the given unit; the IParam outlives it.
    IKitVST3Parameter(IParam& param, vst3::ParamID paramIndex, vst3::UnitID unitId);

    const char* className() const override { return "IKitVST3Parameter"; }
    bool isTypeOf(const char* name, bool includeBases = true) const override;

    void toString(vst3::ParamValue valueNormalized, vst3::String128 text) const override;
    // False when the text is neither one of the value texts nor a number.
    bool fromString(const vst3::TChar* text, vst3::ParamValue& valueNormalized) const override;
    vst3::ParamValue toPlain(vst3::ParamValue valueNormalized) const override;
    vst3::ParamValue toNormalized(vst3::ParamValue plainValue) const override;

    IParam& Param() const { return param_; }

private:
    IParam& param_;
};

class IKitVST3BypassParameter : public vst3::StringListParameter {
public:
    IKitVST3BypassParameter();

    const char* className() const override { return "IKitVST3BypassParameter"; }
    bool isTypeOf(const char* name, bool includeBases = true) const override;
};

}  // namespace ikit
