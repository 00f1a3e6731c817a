// The window layer's platform services: cursor, clipboard, drag-out, dialogs,
// message boxes and shell launches, on the service functions of this folder.
#include <cmath>

#include "graphics/platform/clipboard.h"
#include "graphics/platform/colour_dialog.h"
#include "graphics/platform/cursor_shapes.h"
#include "graphics/platform/drag_drop_helpers.h"
#include "graphics/platform/file_dialogs.h"
#include "graphics/platform/igfx_win.h"
#include "graphics/platform/message_box.h"
#include "graphics/platform/shell_services.h"

namespace ikit::igfx {

namespace {

// Completion functions belong to the editor's controls; whatever they throw
// must not cross the window procedure, nor skip the clean-up behind them.
template <typename Function, typename... Args>
void RunCompletion(const Function& completion, const Args&... args) noexcept
{
    if (!completion)
        return;
    try {
        // The completion gets the arguments exactly as the wrapper received them. Any exception is
        // swallowed so that the caller's later steps, such as releasing capture, still run.
        completion(args...);
    } catch (...) {
    }
}

}  // namespace

// Sets the system cursor for the shape straight away, then lets the base class record the shape
// and return its result.
int IGfxWin::SetPlatformCursor(int shape)
{
    SetCursor(LoadCursorW(nullptr, SystemCursorOfShape(shape)));
    return IGfx::SetPlatformCursor(shape);
}

void IGfxWin::HideMouseCursor(bool hide, bool moveBack)
{
    // A repeated request does nothing. This keeps ShowCursor's show/hide counter to one step in
    // each direction.
    if (hide == cursorHidden_)
        return;
    if (hide) {
        // The cursor position is saved in editor units. Unhiding can move back to it, and drag
        // steps are measured from it.
        GetMousePosition(hiddenCursorX_, hiddenCursorY_);
        ShowCursor(FALSE);
        cursorHidden_ = true;
        // A pen or a finger is where it is: the cursor never jumps back under it.
        cursorRestorePosition_ = moveBack && !cursorNoMove_;
    } else {
        // The cursor moves back only if that was asked for when hiding and input was not from a
        // pen or touch.
        if (cursorRestorePosition_)
            MoveMouseCursor(hiddenCursorX_, hiddenCursorY_);
        ShowCursor(TRUE);
        cursorHidden_ = false;
        cursorRestorePosition_ = false;
    }
}

void IGfxWin::MoveMouseCursor(float x, float y)
{
    // cursorNoMove_ is set while mouse messages come from a pen or touch, where moving the cursor
    // would be meaningless.
    if (cursorNoMove_ || !editorWindow_)
        return;
    const float s = TotalScale();
    // Converts editor units to pixels. At a scale of 1.5, x = 10 becomes 15 pixels in the client
    // area.
    POINT point = {static_cast<LONG>(std::roundf(s * x)), static_cast<LONG>(std::roundf(s * y))};
    if (!ClientToScreen(editorWindow_, &point) || !SetCursorPos(point.x, point.y))
        return;
    // The system may keep the cursor inside a clip: store where it really went.
    GetCursorPos(&point);
    ScreenToClient(editorWindow_, &point);
    // Updating lastPointerX_ makes the next drag step's delta start from the cursor's new
    // position, not from the old one.
    lastPointerX_ = hiddenCursorX_ = static_cast<float>(point.x) / s;
    lastPointerY_ = hiddenCursorY_ = static_cast<float>(point.y) / s;
}

bool IGfxWin::GetClipboardText(HeapString& text)
{
    return igfx::GetClipboardText(text);
}

bool IGfxWin::SetClipboardText(const char* text)
{
    // The clipboard is owned by the message-box owner window when one is known, otherwise by the
    // editor window.
    return igfx::SetClipboardText(ownerWindow_ ? ownerWindow_ : editorWindow_, text);
}

bool IGfxWin::SetClipboardFilePath(const char* path)
{
    return igfx::SetClipboardFilePath(ownerWindow_ ? ownerWindow_ : editorWindow_, path);
}

bool IGfxWin::StartFileDragOut(const char* path)
{
    const bool ran = RunFileDragOut(path);
    ReleaseMouseCapture();
    return ran;
}

int IGfxWin::ShowPlatformMessageBox(const char* text, const char* caption, UINT type,
                                    MessageBoxCompletion completion)
{
    // Capture is dropped before the modal box, so the editor does not keep the mouse while the box
    // is up.
    ReleaseMouseCapture();
    // The owner is looked up once and kept for later boxes.
    if (!ownerWindow_)
        ownerWindow_ = FindMessageBoxOwner(parentWindow_, ownerClassName_, ownerProcessId_);
    const int result = ShowMessageBox(ownerWindow_, text, caption, type);
    RunCompletion(completion, result);
    return result;
}

void IGfxWin::ChooseFileDialog(HeapString& fileName, HeapString& path, int action, const char* extensions,
                               FileDialogCompletion completion)
{
    // Without a window there is no dialog: the file name is emptied and the completion is not run.
    if (!editorWindow_) {
        fileName.Set("");
        return;
    }
    igfx::ChooseFileDialog(editorWindow_, fileName, path, action, extensions);
    RunCompletion(completion, fileName, path);
    ReleaseMouseCapture();
}

void IGfxWin::ChooseDirectoryDialog(HeapString& path, FileDialogCompletion completion)
{
    ScopedOle ole;
    igfx::ChooseDirectoryDialog(editorWindow_, path);
    // A directory choice has no file name, so the completion gets an empty one.
    RunCompletion(completion, HeapString(), path);
    ReleaseMouseCapture();
}

bool IGfxWin::ChooseColourDialog(IColour& colour, const char* title, ColourCompletion completion)
{
    ReleaseMouseCapture();
    // When the dialog reports failure or cancel, the completion is skipped and false is returned.
    if (!igfx::ChooseColourDialog(editorWindow_, colour, title))
        return false;
    RunCompletion(completion, colour);
    return true;
}

bool IGfxWin::OpenUrlInBrowser(const char* url, const char* title, const char* confirmation, const char* errorText)
{
    return igfx::OpenUrlInBrowser(editorWindow_, url, title, confirmation, errorText);
}

bool IGfxWin::RevealPathInShell(const char* path, bool select)
{
    return igfx::RevealPathInShell(path, select);
}

}  // namespace ikit::igfx
