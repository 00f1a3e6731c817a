#include "ikit_vst3_view.h"

#include <cstring>
#include <new>

#include "framework/gfx_surface.h"
#include "framework/known_host.h"
#include "ikit_vst3.h"
#include "ikit_vst3_keys.h"

namespace ikit {

namespace {

bool IsHwndType(vst3::FIDString type)
{
    return type != nullptr && std::strcmp(type, vst3::kPlatformTypeHWND) == 0;
}

}  // namespace

IKitVST3View::IKitVST3View(IKitVST3& owner) : owner_(vst3::Ref<IKitVST3>::share(&owner))
{
    owner.OpeningEditorSize(1.0f, hostWidth_, hostHeight_);
}

IKitVST3View::~IKitVST3View()
{
    // A host that lets go of an attached view still expects the editor gone.
    GuardedCall(0, [&] {
        if (IsAttached())
            owner_->CloseEditorWindow();
        owner_->ForgetView(this);
        return 0;
    });
}

vst3::tresult VST3_CALL IKitVST3View::queryInterface(const vst3::TUID iid, void** obj)
{
    if (!obj)
        return vst3::kInvalidArgument;
    *obj = nullptr;
    if (vst3::offerInterface<vst3::IPlugViewContentScaleSupport>(iid, this, obj) ||
        vst3::offerInterface<vst3::IPlugView>(iid, this, obj))
        return vst3::kResultOk;
    return vst3::PluginView::queryInterface(iid, obj);
}

vst3::tresult VST3_CALL IKitVST3View::isPlatformTypeSupported(vst3::FIDString type)
{
    return owner_->HasEditor() && IsHwndType(type) ? vst3::kResultTrue : vst3::kResultFalse;
}

vst3::tresult VST3_CALL IKitVST3View::attached(void* parent, vst3::FIDString type)
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        if (!owner_->HasEditor() || !IsHwndType(type) || IsAttached())
            return vst3::kResultFalse;
        // The editor opens at this view's factor, not one sent to an earlier view.
        if (contentScale_ > 0.0f)
            owner_->OnScreenScaleChanged(contentScale_);
        else
            owner_->ForgetHostScreenScale();
        if (!owner_->OpenEditorWindow(parent))
            return vst3::kResultFalse;
        vst3::PluginView::attached(parent, type);
        owner_->AdoptAttachedView(this);
        // A size the editor took while it opened (its screen scale) reaches
        // the host now that the view can reach the frame.
        FitHostToEditor();
        return vst3::kResultOk;
    });
}

vst3::tresult VST3_CALL IKitVST3View::removed()
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        // Detached first, so that nothing the closing editor asks of the host
        // reaches its frame any more.
        const bool wasAttached = IsAttached();
        const vst3::tresult result = vst3::PluginView::removed();
        if (wasAttached)
            owner_->CloseEditorWindow();
        return result;
    });
}

vst3::tresult IKitVST3View::ForwardKey(vst3::char16 key, vst3::int16 keyCode, vst3::int16 modifiers, bool isRelease)
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        igfx::KeyPress press;
        if (owner_->HostId() == kHostReaper) {
            // This host sends its own shortcuts through the view; only space
            // (play in the editor's key handler) is taken from it.
            if (keyCode != kVST3SpaceKeyCode)
                return vst3::kResultFalse;
            press = VST3KeyToKeyPress(0, keyCode, modifiers);
        } else {
            press = VST3KeyToKeyPress(key, keyCode, modifiers);
        }
        const bool used = isRelease ? owner_->OnHostKeyUp(press) : owner_->OnHostKeyDown(press);
        return used ? vst3::kResultTrue : vst3::kResultFalse;
    });
}

vst3::tresult VST3_CALL IKitVST3View::onKeyDown(vst3::char16 key, vst3::int16 keyCode, vst3::int16 modifiers)
{
    return ForwardKey(key, keyCode, modifiers, false);
}

vst3::tresult VST3_CALL IKitVST3View::onKeyUp(vst3::char16 key, vst3::int16 keyCode, vst3::int16 modifiers)
{
    return ForwardKey(key, keyCode, modifiers, true);
}

vst3::tresult VST3_CALL IKitVST3View::getSize(vst3::ViewRect* size)
{
    if (!size)
        return vst3::kInvalidArgument;
    if (!owner_->HasEditor())
        return vst3::kResultFalse;
    if (resizingHost_ && !hostSizedDuringRequest_) {
        // Hosts compare this with the size they were asked for to see whether
        // the view has it already; until they call onSize it has theirs.
        *size = {0, 0, hostWidth_, hostHeight_};
        return vst3::kResultOk;
    }
    int width = owner_->EditorWidth();
    int height = owner_->EditorHeight();
    // Hosts size their window from this before attaching.
    if (!IsAttached())
        owner_->OpeningEditorSize(contentScale_ > 0.0f ? contentScale_ : 1.0f, width, height);
    *size = {0, 0, width, height};
    hostWidth_ = width;
    hostHeight_ = height;
    return vst3::kResultOk;
}

vst3::tresult VST3_CALL IKitVST3View::onSize(vst3::ViewRect* newSize)
{
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        if (!newSize || !owner_->HostMayResize())
            return vst3::kResultFalse;
        setRect(*newSize);
        hostWidth_ = newSize->getWidth();
        hostHeight_ = newSize->getHeight();
        if (resizingHost_)
            hostSizedDuringRequest_ = true;
        // An open editor fits itself into the host's size and reports the
        // size it really took, which getSize answers.
        owner_->OnHostResizedEditor(hostWidth_, hostHeight_);
        return vst3::kResultOk;
    });
}

void IKitVST3View::FitHostToEditor()
{
    vst3::IPlugFrame* frame = plugFrame();
    if (!IsAttached() || !frame || resizingHost_)
        return;
    const int width = owner_->EditorWidth();
    const int height = owner_->EditorHeight();
    if (width == hostWidth_ && height == hostHeight_)
        return;
    AskHostFor(*frame, width, height);
    // While the host answered, the editor fitted itself into a size the host
    // gave and took another (a clamped scale, say): that size is asked for
    // once more and never again, so a host that cannot give it starts no loop.
    const int takenWidth = owner_->EditorWidth(), takenHeight = owner_->EditorHeight();
    if ((takenWidth != width || takenHeight != height) && (takenWidth != hostWidth_ || takenHeight != hostHeight_))
        AskHostFor(*frame, takenWidth, takenHeight);
}

void IKitVST3View::AskHostFor(vst3::IPlugFrame& frame, int width, int height)
{
    vst3::ViewRect rect{0, 0, width, height};
    resizingHost_ = true;
    hostSizedDuringRequest_ = false;
    const vst3::tresult result = frame.resizeView(this, &rect);
    resizingHost_ = false;
    // A host that said yes without calling onSize has the size now; one that
    // said no keeps its own.
    if (result == vst3::kResultTrue && !hostSizedDuringRequest_) {
        hostWidth_ = width;
        hostHeight_ = height;
    }
}

vst3::tresult VST3_CALL IKitVST3View::canResize()
{
    return owner_->HasEditor() && owner_->HostMayResize() ? vst3::kResultTrue : vst3::kResultFalse;
}

vst3::tresult VST3_CALL IKitVST3View::checkSizeConstraint(vst3::ViewRect* rect)
{
    if (!rect)
        return vst3::kInvalidArgument;
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        int width = rect->getWidth();
        int height = rect->getHeight();
        if (!owner_->ConstrainEditorSize(width, height)) {
            rect->right = rect->left + width;
            rect->bottom = rect->top + height;
        }
        return vst3::kResultOk;
    });
}

vst3::tresult VST3_CALL IKitVST3View::setContentScaleFactor(ScaleFactor factor)
{
    if (!igfx::IsUsableScreenScale(factor))
        return vst3::kResultFalse;
    contentScale_ = factor;
    return GuardedCall<vst3::tresult>(vst3::kResultFalse, [&] {
        if (IsAttached())
            owner_->OnScreenScaleChanged(factor);
        return vst3::kResultOk;
    });
}

// The plug-in's side of its views.

vst3::IPlugView* VST3_CALL IKitVST3::createView(vst3::FIDString name)
{
    return GuardedCall<vst3::IPlugView*>(nullptr, [&]() -> vst3::IPlugView* {
        if (!HasEditor() || !name || std::strcmp(name, vst3::ViewType::kEditor) != 0)
            return nullptr;
        IKitVST3View* view = new (std::nothrow) IKitVST3View(*this);
        // A host may make another view while one shows the editor (and let
        // it go again); the shown one keeps the editor's size requests.
        if (view && !(view_ && view_->IsAttached()))
            view_ = view;
        return view;
    });
}

void IKitVST3::ForgetView(const IKitVST3View* view)
{
    if (view_ == view)
        view_ = nullptr;
}

bool IKitVST3::ResizeHostView(int width, int height)
{
    if (!HasEditor())
        return true;
    SetEditorSize(width, height);
    if (view_)
        view_->FitHostToEditor();
    return true;
}

}  // namespace ikit
