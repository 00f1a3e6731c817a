/*
 * Defines every parameter from the table in index order, choosing one of four forms: toggle,
 * choice list, continuous with an exponential shape, or plain continuous; an index with no IParam
 * object is skipped.
 */
#include "plugin/quillorn_params.h"

#include <span>

#include "plugin/parameter_table.h"

void DefineQuillornParams(ikit::IEditorBridge& plugin)
{
    for (int i = 0; i < kNumParams; ++i) {
        ikit::IParam* param = plugin.GetParam(i);
        if (!param)
            continue;
        const ParamListTexts list = GetParamListTexts(i);
        // Toggles are tested before the list texts because GetParamListTexts also returns texts
        // for toggles.
        if (IsToggleParam(i)) {
            param->DefineToggle(kParamNames[i], kParamDefaults[i] != 0.0f, "", 0, "", kToggleTexts[0],
                                kToggleTexts[1]);
        } else if (list.texts) {
            // The default is a whole number used as the choice index, for example the note
            // division default 3.0 selects entry 3.
            param->DefineChoiceFromList(kParamNames[i], static_cast<int>(kParamDefaults[i]),
                                        std::span<const char* const>(list.texts, static_cast<size_t>(list.count)));
        } else if (IsLogScaledParam(i)) {
            param->DefineContinuous(kParamNames[i], kParamDefaults[i], kParamMins[i], kParamMaxs[i], kParamSteps[i],
                                    kParamUnits[i], 0, "", ikit::IParam::ShapeExp());
        } else {
            param->DefineContinuous(kParamNames[i], kParamDefaults[i], kParamMins[i], kParamMaxs[i], kParamSteps[i],
                                    kParamUnits[i]);
        }
    }
}
