/*
 * Creates every control, adds it to the graphics object and records in the shared view state which
 * page each page-bound control belongs to. The order of the Add calls is the drawing order: the
 * backdrop first, then each knob directly followed by its value entry. A single view state is
 * shared by every control that reads or writes the page or the help text. The build ends by
 * selecting the Basic page and adding the corner resizer.
 */
#include "plugin/editor/editor_layout.h"

#include <memory>

#include "graphics/igfx.h"
#include "plugin/editor/backdrop.h"
#include "plugin/editor/brand.h"
#include "plugin/editor/button.h"
#include "plugin/editor/context_help.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/enum_menu.h"
#include "plugin/editor/knob.h"
#include "plugin/editor/maker_links.h"
#include "plugin/editor/meters.h"
#include "plugin/editor/preset_menu.h"
#include "plugin/editor/sweep_display.h"
#include "plugin/editor/value_entry.h"

using namespace ikit::igfx;

// Each group lists at most eight parameters, and count says how many cells its page fills, in the
// order PageCellRect numbers them.
const PageGroup kPageGroups[kNumEditorPages] = {
    {kBasicPage, 8, {kRate, kDepth, kCenter, kSweepRange, kFeedback, kMix, kDrive, kWidth}},
    {kMotionPage, 6, {kWaveform, kSkew, kModulationSmoothing, kLFOPhase, kStereoPhase, kDirection}},
    {kSpectrumPage, 6, {kTone, kLowCut, kHighCut, kStageSpread, kQ, kFeedbackTone}},
    {kDynamicsPage, 6,
     {kEnvelopeAmount, kEnvelopeThreshold, kEnvelopeAttack, kEnvelopeRelease, kDucking, kDuckRelease}},
    {kRoutingPage, 7, {kInputTrim, kOutputTrim, kPan, kRouting, kCrossfeed, kBankBalance, kBankOffset}},
};

// Indexed by parameter number, so the order must match the parameter table.
const char* const kControlCaptions[kNumParams] = {
    "PHASER TYPE", "STAGES",        "SYNC",          "RATE",         "DIVISION",     "DEPTH",
    "CENTER",      "SWEEP RANGE",   "FEEDBACK",      "MIX",          "INPUT TRIM",   "OUTPUT TRIM",
    "DRIVE",       "TONE",          "LOW CUT",       "HIGH CUT",     "WAVEFORM",     "SKEW",
    "SMOOTHING",   "LFO PHASE",     "STEREO PHASE",  "STAGE SPREAD", "WIDTH",        "PAN",
    "ROUTING",     "ENVELOPE",      "ENV THRESHOLD", "ENV ATTACK",   "ENV RELEASE",  "DUCK AMOUNT",
    "DUCK RELEASE", "DIRECTION",    "Q",             "BANK BALANCE", "BANK OFFSET",  "FEEDBACK TONE",
    "CROSSFEED",   "HOLD",          "BYPASS",        "WET SOLO",
};

bool IsMenuCell(int paramIndex)
{
    return paramIndex == kWaveform || paramIndex == kRouting || paramIndex == kDirection;
}

// Cells 0 to 3 take the top row and 4 to 7 the bottom one. For example, k = 5 gives x0 = 293 and
// the rect {312, 515, 531, 649}.
IRect PageCellRect(int k)
{
    const float x0 = 36.0f + 257.0f * static_cast<float>(k % 4);
    const float top = k < 4 ? 369.0f : 515.0f;
    return {x0 + 19.0f, top, x0 + 238.0f, top + 134.0f};
}

namespace {

struct Builder {
    IGfx& g;
    EditorPlugin* plugin;
    ViewStateRef view;

    // Adds the control with no parameter binding of its own (-1) and returns the same pointer, so
    // a call can be nested inside another.
    template <class T>
    T* Add(T* control)
    {
        g.AddControl(control, -1, "");
        return control;
    }

    // A control whose visibility follows the page.
    void AddEntry(IWidget* control, int page)
    {
        Add(control);
        view->entries.push_back({control, page});
    }

    void AddButton(const IRect& r, const char* caption, EButtonKind kind, int paramIndex = -1, int page = 0)
    {
        Add(new Button(r, caption, plugin, view, kind, paramIndex, page));
    }

    void AddPageCells()
    {
        for (const PageGroup& group : kPageGroups) {
            for (int k = 0; k < group.count; ++k) {
                const int param = group.params[k];
                // Menu cells get no value entry. Every knob cell gets one.
                if (IsMenuCell(param)) {
                    AddEntry(new EnumMenu(PageCellRect(k), param, plugin, view, kControlCaptions[param]), group.page);
                    continue;
                }
                auto* knob = new Knob(PageCellRect(k), param, kControlCaptions[param], plugin, view);
                AddEntry(knob, group.page);
                // The entry is added right after its knob, so it draws above it. Its callback
                // keeps the raw knob pointer and sends typed text to that knob.
                knob->SetValueEntry(Add(new ValueEntry([knob](const char* text) { knob->ApplyTypedText(text); })));
            }
        }
    }
};

}  // namespace

void BuildEditorLayout(IGfx& graphics, EditorPlugin* plugin)
{
    // The view state is created here and shared by pointer among all controls that take it.
    Builder b{graphics, plugin, std::make_shared<ViewState>()};
    graphics.EnableMouseOver(true);
    graphics.EnableTooltips(true);
    // The window may be scaled from 0.85 to 1.5 times the base size.
    graphics.SetScaleConstraints(0.85f, 1.5f);
    graphics.AddTextEntryControl();
    graphics.LoadFont(kEditorFontId, "Roboto-Regular.ttf");

    // Top bar, sweep display, meters and tabs, in drawing order.
    b.Add(new Backdrop({0, 0, 1100, 760}));
    // When the SVG does not load, Brand draws its name as text instead.
    b.Add(new Brand(graphics.LoadSvg("veldranix_logo.svg", "px", 72.0f), b.view));
    b.Add(new EnumMenu({36, 112, 294, 156}, kPhaserType, plugin, b.view, nullptr));
    b.Add(new EnumMenu({105, 166, 294, 202}, kStages, plugin, b.view, nullptr));
    b.Add(new PresetMenu(plugin, b.view));
    b.AddButton({934, 40, 990, 82}, "A", kABSlot);
    b.AddButton({1002, 40, 1064, 82}, "COPY", kCopySlot);
    b.Add(new SweepDisplay({36, 110, 1064, 313}, plugin));
    b.Add(new Meters({36, 254, 294, 318}, plugin));
    b.AddButton({36, 324, 158, 358}, kPageTabCaptions[kBasicPage], kPageTab, -1, kBasicPage);
    b.AddButton({170, 324, 337, 358}, "ADVANCED", kAdvanced);
    // The four section tabs sit at lefts 390, 561, 732 and 903, each 161 wide. They are page
    // entries on kSectionTabPage, so they appear with the Advanced sections.
    for (int i = 0; i < 4; ++i) {
        const float left = 390.0f + 171.0f * static_cast<float>(i);
        const int page = kMotionPage + i;
        b.AddEntry(new Button({left, 324, left + 161.0f, 358}, kPageTabCaptions[page], plugin, b.view, kPageTab, -1,
                              page),
                   kSectionTabPage);
    }

    b.AddPageCells();

    // Help panel and bottom row.
    b.Add(new ContextHelp({36, 663, 1064, 700}, b.view));
    b.AddButton({36, 714, 155, 750}, kControlCaptions[kModulationHold], kParamToggle, kModulationHold);
    b.AddButton({167, 714, 295, 750}, kControlCaptions[kWetSolo], kParamToggle, kWetSolo);
    b.AddButton({307, 714, 426, 750}, kControlCaptions[kBypass], kParamToggle, kBypass);
    b.AddButton({438, 714, 538, 750}, kControlCaptions[kTempoSync], kParamToggle, kTempoSync);
    // The Note Division menu is bound directly, outside the page groups, so it is visible on every
    // page.
    b.Add(new EnumMenu({550, 714, 827, 750}, kNoteDivision, plugin, b.view, nullptr));
    b.AddButton({850, 714, 1064, 750}, kSupportAddress, kSupport);

    // The Basic page with its texts, then a full redraw.
    SelectPage(*b.view, kBasicPage, graphics);

    // The resizer is added after page selection and after every other control.
    graphics.AddCornerResizer(0, false, kOutlineColour, kTealColour, kAmberColour, 20.0f);
}
