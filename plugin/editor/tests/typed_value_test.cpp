#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin/editor/tests/editor_test_gfx.h"
#include "plugin/editor/typed_value.h"
#include "plugin/tests/vst3/quillorn_host.h"

using namespace ikit::igfx;
using Kind = vst3::testing::ComponentHandler::Kind;

namespace {

// Stands in for a knob: one slot bound to its parameter.
class KnobPart final : public IWidget {
public:
    using IWidget::IWidget;
    void Draw(IGfx&) override {}
};

struct TypedFixture {
    QuillornHost host;
    EditorTestGfx gfx{&host.plugin()};
    ViewStateRef view = std::make_shared<ViewState>();
    KnobPart* knob = nullptr;
    KnobPart* other = nullptr;

    explicit TypedFixture(int param)
    {
        gfx.AddControl(knob = new KnobPart(IRect(55, 369, 274, 503), param));
        gfx.AddControl(other = new KnobPart(IRect(312, 369, 531, 503), kDepth));
        // Seeds the knob's slot 0 with the plug-in's current normalized value.
        knob->StoreValue(host.plugin().GetParam(param)->NormalizedValue(), 0);
        gfx.MarkAllControlsClean();
        host.handler().clear();
    }

    std::vector<vst3::testing::ComponentHandler::Call> Performed()
    {
        return host.handler().callsOf(Kind::PerformEdit);
    }
};

}  // namespace

TEST(TypedValue, AcceptedTextsReachTheHostClamped)
{
    struct AppliedCase {
        int param;
        const char* text;
        double value;
    };
    // Expected results: 150 on the mix is held at 100, 10 Hz on the centre is raised to 30, and
    // 0.5s on the attack becomes 500 ms.
    const AppliedCase cases[] = {
        {kMix, "150", 100.0},
        {kMix, "12 %", 12.0},
        {kCenter, "1.2 kHz", 1200.0},
        {kEnvelopeAttack, "0.5s", 500.0},
        {kCenter, "10 Hz", 30.0},
    };
    for (const AppliedCase& c : cases) {
        TypedFixture f(c.param);
        ApplyTypedValue(*f.knob, "CAPTION", *f.view, c.text);
        const ikit::IParam& param = *f.host.plugin().GetParam(c.param);
        EXPECT_NEAR(param.Value(), c.value, 1e-9) << c.text;
        ASSERT_EQ(f.Performed().size(), 1u) << c.text;
        EXPECT_EQ(f.Performed()[0].id, static_cast<vst3::ParamID>(c.param));
        EXPECT_DOUBLE_EQ(f.Performed()[0].value, param.NormalizeValue(c.value)) << c.text;
        // An accepted value leaves the help panel alone, so the view keeps its initial heading.
        EXPECT_EQ(f.view->heading, "FOLLOW THE SWEEP") << "the help panel stays";
    }
}

TEST(TypedValue, RejectedTextsLeaveTheValueAndExplain)
{
    // Covers empty, wordless, unit-only, unknown-unit, NaN, overflowing, wrong-unit and null
    // texts; 50 ms is rejected on the mix.
    const char* const texts[] = {"", "abc", "Hz", "1.2 kilohertz", "nan", "1e999", "50 ms", nullptr};
    for (const char* text : texts) {
        TypedFixture f(kMix);
        const double before = f.host.plugin().GetParam(kMix)->Value();
        ApplyTypedValue(*f.knob, "MIX", *f.view, text);
        EXPECT_EQ(f.host.plugin().GetParam(kMix)->Value(), before) << (text ? text : "(null)");
        EXPECT_TRUE(f.host.handler().calls().empty()) << "nothing reaches the host";
        EXPECT_EQ(f.view->heading, "MIX");
        EXPECT_EQ(f.view->text, kTypedValueHint);
        // The second control was clean before the call, so its dirty flag shows that every control
        // was marked, not just the knob.
        EXPECT_TRUE(f.other->IsDirty()) << "every control redraws";
    }
}
