// Controls for the graphics tests: one that logs its hooks and input as text
// ("name OnMouseDown 5,5 L"), a knob over the knob base, and a fixture holding
// a recording delegate with four parameters and a recording graphics object.
// Test thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/knob_widget_base.h"
#include "graphics/tests/recording_delegate.h"
#include "graphics/tests/recording_gfx.h"

namespace ikit::igfx::testing {

class LoggingControl : public IWidget {
public:
    LoggingControl(std::vector<std::string>* log, std::string name, const IRect& bounds, int paramIndex = -1,
                   IActionFunction action = nullptr);
    LoggingControl(std::vector<std::string>* log, std::string name, const IRect& bounds,
                   std::initializer_list<int> paramIndices);
    ~LoggingControl() override;

    void Draw(IGfx&) override {}
    void OnInit() override { Note("OnInit"); }
    void OnResize() override { Note("OnResize"); }
    void OnRescale() override { Note("OnRescale"); }
    void OnAttached() override { Note("OnAttached"); }
    void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
    void OnMouseUp(float x, float y, const MouseModifiers& mod) override;
    void OnMouseDrag(float x, float y, float dX, float dY, const MouseModifiers& mod) override;
    void OnMouseDblClick(float x, float y, const MouseModifiers& mod) override;
    void OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta) override;
    bool OnKeyDown(float x, float y, const KeyPress& key) override;
    void OnMouseOver(float x, float y, const MouseModifiers& mod) override;
    void OnMouseOut() override;
    void OnContextMenuSelection(int tag) override { Note("OnContextMenuSelection " + std::to_string(tag)); }
    void OnDrop(const char* path) override { Note(std::string("OnDrop ") + path); }

    void Note(const std::string& what) { log_->push_back(name_ + " " + what); }
    bool takesKeys = true;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

class TestKnob : public IKnobWidgetBase {
public:
    using IKnobWidgetBase::IKnobWidgetBase;
    void Draw(IGfx&) override {}
    double DragValue() const { return dragValue_; }
};

// Parameters: 0 "Gain" continuous 0..1, 1 "Mode" choice of 4, 2 "Enabled"
// toggle, 3 "Steps" stepped 0..10 by 2.
struct GfxFixture {
    GfxFixture();
    ~GfxFixture();

    // Adds a logging control; its log lines go to log.
    LoggingControl* Add(const std::string& name, const IRect& bounds, int paramIndex = -1);

    std::vector<std::string> log;
    RecordingDelegate delegate;
    std::unique_ptr<RecordingGfx> gfx;
};

}  // namespace ikit::igfx::testing
