/*
 * Drives the whole editor in tests. The constructor lays out every control and then hands each one
 * its parameter's current value. The helpers set values, click, press keys, switch pages and read
 * the help panel by drawing it alone. Members are built in the order they are declared, so the
 * host's plug-in exists before the link and the graphics use it.
 */
#include "plugin/editor/tests/editor_fixture.h"

#include "plugin/editor/context_help.h"

using namespace ikit::igfx;

EditorFixture::EditorFixture()
{
    BuildEditorLayout(gfx, &link);
    for (int i = 0; i < kNumParams; ++i)
        gfx.DeliverParamValueToControls(i, host.plugin().GetParam(i)->NormalizeValue(Value(i)));
}

double EditorFixture::Value(int paramIndex)
{
    return host.plugin().GetParam(paramIndex)->Value();
}

void EditorFixture::SetValue(int paramIndex, double value)
{
    ikit::IParam* param = host.plugin().GetParam(paramIndex);
    param->SetValue(value);
    // Sends the value the parameter now holds rather than the argument, so the controls show what
    // SetValue stored.
    gfx.DeliverParamValueToControls(paramIndex, param->NormalizeValue(param->Value()));
}

void EditorFixture::Click(float x, float y, bool right)
{
    MouseEvent event;
    event.x = x;
    event.y = y;
    event.modifiers.left = !right;
    event.modifiers.right = right;
    gfx.OnMouseDown({event});
    gfx.OnMouseUp({event});
}

void EditorFixture::ClickControl(const IWidget& control)
{
    Click(control.GetRect().CentreX(), control.GetRect().CentreY());
}

bool EditorFixture::Key(int code, bool shift)
{
    KeyPress key;
    key.key = code;
    key.shift = shift;
    return gfx.OnKeyDown(0, 0, key);
}

void EditorFixture::ShowPage(int page)
{
    if (page == kBasicPage) {
        Click(97, 341);  // BASIC
        return;
    }
    Click(253, 341);  // ADVANCED shows the section tabs
    // Section tabs sit 171 apart starting at x 470: page 1 clicks 470 and page 3 clicks 812.
    Click(470.0f + 171.0f * static_cast<float>(page - 1), 341);
}

std::string EditorFixture::HelpText()
{
    ContextHelp* help = Find<ContextHelp>();
    help->NeedsRedraw();
    gfx.DrawOnly(*help);
    const std::vector<std::string> texts = gfx.Texts();
    // Empty unless exactly two texts were drawn; otherwise the two are joined, as in "DEPTH /
    // <help>".
    return texts.size() == 2 ? texts[0] + " / " + texts[1] : "";
}

ITextEntryWidget& EditorFixture::Entry()
{
    return static_cast<ITextEntryWidget&>(*gfx.GetTextEntryControl());
}
