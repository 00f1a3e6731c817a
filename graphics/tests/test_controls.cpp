/*
 * LoggingControl appends one line per input event or destruction to a log vector supplied by the
 * test, using short text forms for points and buttons. Some handlers also pass the event on to
 * IWidget after logging it. GfxFixture defines four parameters on its delegate before creating the
 * RecordingGfx, and Add builds logging controls bound to one parameter and adds them to that
 * object.
 */
#include "graphics/tests/test_controls.h"

#include <cstdio>

namespace ikit::igfx::testing {

namespace {

// %g writes the shortest form, so (2.5, 3) becomes "2.5,3". 48 bytes hold two such values.
std::string Point(float x, float y)
{
    char text[48];
    std::snprintf(text, sizeof text, "%g,%g", x, y);
    return text;
}

// Only the left and right buttons appear in the text, so with both pressed it reads " L R".
std::string Buttons(const MouseModifiers& mod)
{
    return std::string(mod.left ? " L" : "") + (mod.right ? " R" : "");
}

}  // namespace

LoggingControl::LoggingControl(std::vector<std::string>* log, std::string name, const IRect& bounds,
                               int paramIndex, IActionFunction action)
    : IWidget(bounds, paramIndex, std::move(action)), log_(log), name_(std::move(name))
{
}

LoggingControl::LoggingControl(std::vector<std::string>* log, std::string name, const IRect& bounds,
                               std::initializer_list<int> paramIndices)
    : IWidget(bounds, paramIndices), log_(log), name_(std::move(name))
{
}

LoggingControl::~LoggingControl()
{
    Note("destroyed");
}

// The line is logged before the base handler runs, so anything the base handler triggers is logged
// after it.
void LoggingControl::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
    Note("OnMouseDown " + Point(x, y) + Buttons(mod));
    IWidget::OnMouseDown(x, y, mod);
}

void LoggingControl::OnMouseUp(float x, float y, const MouseModifiers& mod)
{
    Note("OnMouseUp " + Point(x, y) + Buttons(mod));
}

void LoggingControl::OnMouseDrag(float x, float y, float dX, float dY, const MouseModifiers&)
{
    Note("OnMouseDrag " + Point(x, y) + " " + Point(dX, dY));
}

void LoggingControl::OnMouseDblClick(float x, float y, const MouseModifiers& mod)
{
    Note("OnMouseDblClick " + Point(x, y));
    IWidget::OnMouseDblClick(x, y, mod);
}

void LoggingControl::OnMouseWheel(float x, float y, const MouseModifiers&, float delta)
{
    Note("OnMouseWheel " + Point(x, y) + " " + std::to_string(delta));
}

// Returning takesKeys lets a test decide whether the key counts as handled.
bool LoggingControl::OnKeyDown(float, float, const KeyPress& key)
{
    Note(std::string("OnKeyDown ") + key.text);
    return takesKeys;
}

void LoggingControl::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
    Note("OnMouseOver " + Point(x, y));
    IWidget::OnMouseOver(x, y, mod);
}

void LoggingControl::OnMouseOut()
{
    Note("OnMouseOut");
    IWidget::OnMouseOut();
}

// The parameters must exist before the graphics object is built from the delegate. Parameter 3
// runs from 0 to 10 in steps of 2, starting at 4.
GfxFixture::GfxFixture()
{
    delegate.GetParam(0)->DefineContinuous("Gain", 0.5, 0.0, 1.0, 0.001);
    delegate.GetParam(1)->DefineChoice("Mode", 0, 4, "", 0, "", "A", "B", "C", "D");
    delegate.GetParam(2)->DefineToggle("Enabled", false);
    delegate.GetParam(3)->DefineContinuous("Steps", 4.0, 0.0, 10.0, 2.0, "", kFlagStepped);
    gfx = std::make_unique<RecordingGfx>(&delegate);
}

// Resetting gfx in the destructor body frees it before any member is destroyed, so the controls
// can still note their destruction in the log.
GfxFixture::~GfxFixture()
{
    gfx.reset();
}

// The returned pointer lets a test set fields such as takesKeys on a control that is already
// added.
LoggingControl* GfxFixture::Add(const std::string& name, const IRect& bounds, int paramIndex)
{
    auto* control = new LoggingControl(&log, name, bounds, paramIndex);
    gfx->AddControl(control);
    return control;
}

}  // namespace ikit::igfx::testing
