// The editor view a VST3 host embeds: opens the editor inside the host's
// window, forwards the host's sizes, content scale and keys to the plug-in's
// editor delegate, and passes the editor's size changes to the host's frame.
// Holds a reference to its plug-in; the plug-in keeps a plain pointer to its
// newest view, which this view clears when it goes.
// Thread: the host's UI thread.
#pragma once

#include "base/plugin_view.h"
#include "base/ref.h"

namespace ikit {

class IKitVST3;

class IKitVST3View : public vst3::PluginView, public vst3::IPlugViewContentScaleSupport {
public:
    explicit IKitVST3View(IKitVST3& owner);
    ~IKitVST3View() override;

    vst3::tresult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override;
    vst3::uint32 VST3_CALL addRef() override { return vst3::PluginView::addRef(); }
    vst3::uint32 VST3_CALL release() override { return vst3::PluginView::release(); }

    vst3::tresult VST3_CALL isPlatformTypeSupported(vst3::FIDString type) override;
    // Only an "HWND" parent, once: the editor must really open.
    vst3::tresult VST3_CALL attached(void* parent, vst3::FIDString type) override;
    vst3::tresult VST3_CALL removed() override;
    vst3::tresult VST3_CALL onKeyDown(vst3::char16 key, vst3::int16 keyCode, vst3::int16 modifiers) override;
    vst3::tresult VST3_CALL onKeyUp(vst3::char16 key, vst3::int16 keyCode, vst3::int16 modifiers) override;
    // Attached, the editor's size; before, the size it will open at for
    // this view's content scale. While a resize request of ours waits for the
    // host's onSize, the size the host still has.
    vst3::tresult VST3_CALL getSize(vst3::ViewRect* size) override;
    vst3::tresult VST3_CALL onSize(vst3::ViewRect* newSize) override;
    vst3::tresult VST3_CALL canResize() override;
    vst3::tresult VST3_CALL checkSizeConstraint(vst3::ViewRect* rect) override;
    // Only usable screen scales. The factor belongs to this view: it reaches
    // the editor when this view attaches, or at once while it is attached.
    vst3::tresult VST3_CALL setContentScaleFactor(ScaleFactor factor) override;

    // The editor is open in a host window.
    bool IsAttached() const { return systemWindow() != nullptr; }
    // While attached, asks the host's frame once to take the editor's size
    // when that differs from the size the host last had from the view, and
    // once more for a size the editor took while the host answered. Not from
    // inside a request, so a host that answers with onSize starts no loop.
    void FitHostToEditor();

private:
    // One resizeView of the host's frame, keeping what the host then has.
    void AskHostFor(vst3::IPlugFrame& frame, int width, int height);
    vst3::tresult ForwardKey(vst3::char16 key, vst3::int16 keyCode, vst3::int16 modifiers, bool isRelease);

    vst3::Ref<IKitVST3> owner_;
    // The host's content scale for this view; 0 while it has sent none.
    float contentScale_ = 0.0f;
    // The size the host last had from getSize, gave with onSize or took on
    // request; at first the size a new view answers.
    int hostWidth_;
    int hostHeight_;
    // A resizeView of ours is in flight, and whether the host has answered
    // it with onSize yet.
    bool resizingHost_ = false;
    bool hostSizedDuringRequest_ = false;
};

}  // namespace ikit
