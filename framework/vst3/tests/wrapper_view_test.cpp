// The editor view as a host drives it: creation, attaching to a window,
// sizes, content scale, keys, and the plug-in's resize requests to the host's
// frame, over a plug-in whose graphics object is a recording double.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "abi/plug_view.h"
#include "ikit_vst3_view.h"
#include "testing/plug_frame.h"
#include "wrapper_test_plugin.h"

namespace ikit::testing {
namespace {

using vst3::kInvalidArgument;
using vst3::kResultFalse;
using vst3::kResultOk;
using vst3::kResultTrue;
using vst3::ViewRect;

// Each test starts with a plug-in that has an editor, a view made by the "editor" id, and the
// frame set, but nothing attached.
class WrapperView : public ::testing::Test {
protected:
    void SetUp() override { Make({}); }

    void Make(TestPluginOptions options, const char* hostName = "Test Host")
    {
        // Forced on because createView gives null for a plug-in without an editor, as the creation
        // test shows.
        options.editor = true;
        // The old view holds its plug-in, so it is released before a remade plug-in replaces the
        // fixture's one.
        view.reset();
        plugin = MakeInitializedPlugin(options, hostName);
        view = vst3::Ref<vst3::IPlugView>::adopt(plugin->createView("editor"));
        ASSERT_TRUE(view);
        // The frame is set before any attach, so resize requests always have a frame to reach.
        view->setFrame(frame.get());
    }

    void Attach() { ASSERT_EQ(view->attached(&hostWindow, vst3::kPlatformTypeHWND), kResultOk); }

    // The frame has had this many requests, the last for this size and from the view.
    void ExpectLastRequest(size_t count, int width, int height)
    {
        // The count is asserted before back() is called, so an empty request list never reaches
        // back().
        ASSERT_EQ(frame->requests().size(), count);
        EXPECT_EQ(frame->requests().back().view, view.get());
        EXPECT_EQ(frame->requests().back().rect.right, width);
        EXPECT_EQ(frame->requests().back().rect.bottom, height);
    }

    int hostWindow = 0;  // stands for the host's HWND; the double opens "inside" it
    // One frame serves the whole test and survives Make, so request counts run across remade
    // views.
    vst3::Ref<vst3::testing::PlugFrame> frame = vst3::Ref<vst3::testing::PlugFrame>::adopt(new vst3::testing::PlugFrame);
    vst3::Ref<WrapperTestPlugin> plugin;
    vst3::Ref<vst3::IPlugView> view;
};

// The id match is exact and case-sensitive: "Editor" and null are refused. Each view adds one
// reference to its plug-in and gives it up on release. OpenView stays null because nothing was
// attached, and a plug-in without an editor makes no view.
TEST(WrapperViewCreation, OnlyAnEditorOfAPluginWithOneIsMade)
{
    TestPluginOptions options;
    options.editor = true;
    auto plugin = MakeInitializedPlugin(options);
    const vst3::uint32 before = plugin->referenceCount();
    EXPECT_EQ(plugin->createView("other"), nullptr);
    EXPECT_EQ(plugin->createView(nullptr), nullptr);
    EXPECT_EQ(plugin->createView("Editor"), nullptr);

    vst3::IPlugView* view = plugin->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(plugin->referenceCount(), before + 1);  // the view keeps its plug-in
    void* scale = nullptr;
    ASSERT_EQ(view->queryInterface(vst3::IPlugViewContentScaleSupport::iid, &scale), kResultOk);
    // queryInterface added a reference, and it must be released so the count can return to its
    // starting value.
    static_cast<vst3::FUnknown*>(scale)->release();
    view->release();
    EXPECT_EQ(plugin->referenceCount(), before);
    EXPECT_EQ(plugin->OpenView(), nullptr);

    auto bare = MakeInitializedPlugin();
    EXPECT_EQ(bare->createView("editor"), nullptr);
}

TEST_F(WrapperView, OnlyAnHwndParentOpensTheEditorAndOnlyOnce)
{
    EXPECT_EQ(view->isPlatformTypeSupported(vst3::kPlatformTypeHWND), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported("NSView"), kResultFalse);
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);

    EXPECT_EQ(view->attached(&hostWindow, "NSView"), kResultFalse);
    EXPECT_EQ(view->attached(&hostWindow, nullptr), kResultFalse);
    EXPECT_EQ(plugin->surface.opens, 0);

    Attach();
    // A second attach while attached is refused, and the open count stays at 1.
    EXPECT_EQ(view->attached(&hostWindow, vst3::kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(plugin->surface.opens, 1);

    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(plugin->surface.closes, 1);
    Attach();  // the host may attach the same view again
    EXPECT_EQ(plugin->surface.opens, 2);
}

TEST_F(WrapperView, AWindowThatDoesNotOpenIsAFailureAndRemovedClosesNothing)
{
    // The open count of 1 shows an open was tried with a null parent. The failure comes back as
    // false, and removed then has nothing to close.
    EXPECT_EQ(view->attached(nullptr, vst3::kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(plugin->surface.opens, 1);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(plugin->surface.closes, 0);
}

TEST_F(WrapperView, AViewReleasedWhileAttachedClosesTheEditor)
{
    Attach();
    // Dropping the last reference while attached closes the editor, and afterwards the plug-in has
    // no open view.
    view.reset();
    EXPECT_EQ(plugin->surface.closes, 1);
    EXPECT_EQ(plugin->OpenView(), nullptr);
}

TEST_F(WrapperView, SizesAreTheEditorsAndFollowTheHost)
{
    // A null rect is an invalid argument here, not just a false result.
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 1100);
    EXPECT_EQ(size.getHeight(), 760);
    EXPECT_EQ(view->canResize(), kResultTrue);

    Attach();
    EXPECT_EQ(view->onSize(nullptr), kResultFalse);
    // The rect is taken as the host's size: 1330 - 10 = 1320 wide and 932 - 20 = 912 high. It
    // reaches the surface as a host resize, not a platform one, and the frame is never asked
    // because the host already has that size.
    ViewRect host{10, 20, 1330, 932};
    ASSERT_EQ(view->onSize(&host), kResultOk);
    ASSERT_EQ(plugin->surface.resizes.size(), 1u);
    EXPECT_EQ(plugin->surface.resizes[0].width, 1320);
    EXPECT_EQ(plugin->surface.resizes[0].height, 912);
    EXPECT_FALSE(plugin->surface.resizes[0].platformResize);
    ASSERT_EQ(view->getSize(&size), kResultOk);  // a host asking again gets its own size back
    EXPECT_EQ(size.getWidth(), 1320);
    EXPECT_EQ(size.getHeight(), 912);
    EXPECT_TRUE(frame->requests().empty());
}

TEST_F(WrapperView, AHostThatMayNotResizeIsRefused)
{
    TestPluginOptions fixed;
    fixed.hostMayResize = false;
    // Make replaces the plug-in and view that SetUp built, with resizing off.
    Make(fixed);
    EXPECT_EQ(view->canResize(), kResultFalse);
    Attach();
    ViewRect host{0, 0, 1320, 912};
    EXPECT_EQ(view->onSize(&host), kResultFalse);
    EXPECT_TRUE(plugin->surface.resizes.empty());
}

TEST_F(WrapperView, SizeConstraintsClampEachSide)
{
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
    // Only right and bottom move, by clamping width and height; left and top are kept. In row two,
    // width 100 becomes 366, so right is 7 + 366 = 373, and height 3000 becomes 2280, so bottom is
    // 9 + 2280 = 2289. Sizes at the limits pass unchanged.
    const struct {
        ViewRect in, out;
    } rows[] = {
        {{0, 0, 5000, 100}, {0, 0, 3300, 253}},
        {{7, 9, 107, 3009}, {7, 9, 373, 2289}},
        {{0, 0, 366, 2280}, {0, 0, 366, 2280}},
        {{0, 0, 1100, 760}, {0, 0, 1100, 760}},
    };
    for (const auto& r : rows) {
        ViewRect rect = r.in;
        EXPECT_EQ(view->checkSizeConstraint(&rect), kResultOk);
        EXPECT_EQ(rect.left, r.out.left);
        EXPECT_EQ(rect.top, r.out.top);
        EXPECT_EQ(rect.right, r.out.right);
        EXPECT_EQ(rect.bottom, r.out.bottom);
    }
}

TEST_F(WrapperView, OnlyUsableContentScalesAreKeptAndReachTheEditor)
{
    vst3::Ref<vst3::IPlugViewContentScaleSupport> scale = vst3::queryRef<vst3::IPlugViewContentScaleSupport>(view.get());
    ASSERT_TRUE(scale);
    EXPECT_EQ(plugin->HostScreenScale(), 0.0f);
    EXPECT_EQ(scale->setContentScaleFactor(2.0f), kResultOk);  // not attached yet: kept for its opening
    EXPECT_EQ(plugin->HostScreenScale(), 0.0f);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);  // the size the editor will open at
    // The factor is stored on the view: getSize scales the default size, 1100 x 2 = 2200 and 760 x
    // 2 = 1520. HostScreenScale stays 0 until the attach.
    EXPECT_EQ(size.getWidth(), 2200);
    EXPECT_EQ(size.getHeight(), 1520);
    Attach();
    EXPECT_EQ(plugin->HostScreenScale(), 2.0f);
    EXPECT_TRUE(frame->requests().empty());  // the host made its window that size
    // Zero, negative, too small, too large, NaN and infinite factors are all refused; none reaches
    // the surface or changes the kept 2.0.
    const float refused[] = {0.0f, -1.5f, 0.1f, 1e7f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float f : refused)
        EXPECT_EQ(scale->setContentScaleFactor(f), kResultFalse) << f;
    EXPECT_TRUE(plugin->surface.screenScales.empty());
    EXPECT_EQ(plugin->HostScreenScale(), 2.0f);
    EXPECT_EQ(scale->setContentScaleFactor(1.5f), kResultOk);
    ASSERT_EQ(plugin->surface.screenScales.size(), 1u);
    EXPECT_EQ(plugin->surface.screenScales[0], 1.5f);
    EXPECT_EQ(plugin->HostScreenScale(), 1.5f);
    // The accepted 1.5 goes to the surface while attached, and the frame is asked for 1100 x 1.5 =
    // 1650 by 760 x 1.5 = 1140.
    ExpectLastRequest(1, 1650, 1140);
}

TEST_F(WrapperView, AScaleBelongsToTheViewItWasSentTo)
{
    vst3::queryRef<vst3::IPlugViewContentScaleSupport>(view.get())->setContentScaleFactor(1.5f);
    Attach();
    ASSERT_EQ(plugin->HostScreenScale(), 1.5f);
    view->removed();

    // A fresh view starts at 1100 x 760 with no scale, even though the earlier view had 1.5, so a
    // factor never carries over between views.
    view = vst3::Ref<vst3::IPlugView>::adopt(plugin->createView("editor"));
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 1100);
    EXPECT_EQ(size.getHeight(), 760);
    Attach();
    EXPECT_EQ(plugin->HostScreenScale(), 0.0f);  // the window's DPI rules this one
}

TEST_F(WrapperView, KeysReachTheEditorAndSayWhetherItUsedThem)
{
    // With no editor open, no key is reported as used.
    EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);  // no editor open
    Attach();
    EXPECT_EQ(view->onKeyDown(u'a', 0, vst3::kShiftKey), kResultTrue);
    EXPECT_EQ(view->onKeyUp(0, 40, 0), kResultTrue);
    ASSERT_EQ(plugin->surface.keysDown.size(), 1u);
    // The assertions fix how a character with shift arrives: key 'A', text "a" and the shift flag.
    // The key-up call's virtual code is recorded as key 112.
    EXPECT_EQ(plugin->surface.keysDown[0].key, 'A');
    EXPECT_STREQ(plugin->surface.keysDown[0].text, "a");
    EXPECT_TRUE(plugin->surface.keysDown[0].shift);
    ASSERT_EQ(plugin->surface.keysUp.size(), 1u);
    EXPECT_EQ(plugin->surface.keysUp[0].key, 112);

    // When the surface declines keys, the view returns false, so the host keeps the key.
    plugin->surface.takesKeys = false;
    EXPECT_EQ(view->onKeyDown(0, 6, 0), kResultFalse);
}

TEST_F(WrapperView, ThisHostKeepsEveryKeyButSpace)
{
    // For a host with this name, ordinary keys are refused and never reach the surface. Only the
    // two calls below get through; both are recorded as key 32 with text " ", and the command
    // modifier arrives as control.
    Make({}, "REAPER");
    Attach();
    EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
    EXPECT_EQ(view->onKeyDown(0, 13, 0), kResultFalse);
    EXPECT_EQ(view->onKeyUp(u'a', 0, 0), kResultFalse);
    EXPECT_TRUE(plugin->surface.keysDown.empty());
    EXPECT_TRUE(plugin->surface.keysUp.empty());

    EXPECT_EQ(view->onKeyDown(0, 7, vst3::kCommandKey), kResultTrue);
    EXPECT_EQ(view->onKeyDown(u' ', 7, 0), kResultTrue);
    ASSERT_EQ(plugin->surface.keysDown.size(), 2u);
    for (const igfx::KeyPress& key : plugin->surface.keysDown) {
        EXPECT_EQ(key.key, 32);
        EXPECT_STREQ(key.text, " ");
    }
    EXPECT_TRUE(plugin->surface.keysDown[0].control);
}

TEST_F(WrapperView, TheFrameIsAskedOnceForEachSizeTheHostDoesNotHave)
{
    // Before an attach, ResizeHostView stores the size and returns true without asking the frame.
    // The attach then asks for it, because the host's window is still at the new view's default.
    EXPECT_TRUE(plugin->ResizeHostView(1320, 912));  // not attached yet: stored only
    EXPECT_TRUE(frame->requests().empty());

    Attach();  // the host still has the new view's 1100 x 760
    ExpectLastRequest(1, 1320, 912);
    // Asking for the size already requested sends nothing.
    EXPECT_TRUE(plugin->ResizeHostView(1320, 912));  // the same size again
    EXPECT_EQ(frame->requests().size(), 1u);

    EXPECT_TRUE(plugin->ResizeHostView(935, 646));
    ExpectLastRequest(2, 935, 646);
    ViewRect size{};
    view->getSize(&size);
    EXPECT_EQ(size.getWidth(), 935);

    // A size the host gave itself is one it has.
    ViewRect host{0, 0, 1100, 760};
    // onSize records 1100 x 760 as the host's size, so asking for it sends nothing and the count
    // stays at 2.
    ASSERT_EQ(view->onSize(&host), kResultOk);
    EXPECT_TRUE(plugin->ResizeHostView(1100, 760));
    EXPECT_EQ(frame->requests().size(), 2u);

    // After removed, and again after the view is released, sizes are stored and sent nowhere. The
    // last one still becomes the editor's width, 1200.
    view->removed();
    EXPECT_TRUE(plugin->ResizeHostView(1000, 700));
    view.reset();
    EXPECT_TRUE(plugin->ResizeHostView(1200, 800));
    EXPECT_EQ(frame->requests().size(), 2u);
    EXPECT_EQ(plugin->EditorWidth(), 1200);
}

// Hosts ask getSize inside resizeView to see whether the view has the asked
// size already; until they call onSize it has theirs.
TEST_F(WrapperView, WhileARequestWaitsGetSizeAnswersTheHostsSize)
{
    Attach();
    std::vector<ViewRect> answers;
    // The answer runs inside the frame's resize call. It reads getSize before and after its own
    // onSize, catching both the host's old size and the new one.
    frame->answer = [&](vst3::IPlugView* v, const ViewRect& asked) {
        ViewRect size{};
        v->getSize(&size);
        answers.push_back(size);
        ViewRect taken = asked;
        v->onSize(&taken);
        v->getSize(&size);
        answers.push_back(size);
        return kResultTrue;
    };
    EXPECT_TRUE(plugin->ResizeHostView(1320, 912));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].getWidth(), 1100);
    EXPECT_EQ(answers[0].getHeight(), 760);
    EXPECT_EQ(answers[1].getWidth(), 1320);
    EXPECT_EQ(answers[1].getHeight(), 912);

    // A host that refuses keeps its size: going back to it asks nothing.
    frame->answer = [](vst3::IPlugView*, const ViewRect&) { return kResultFalse; };
    EXPECT_TRUE(plugin->ResizeHostView(935, 646));
    EXPECT_TRUE(plugin->ResizeHostView(1320, 912));
    EXPECT_EQ(frame->requests().size(), 2u);
}

TEST_F(WrapperView, ASizeTheEditorTakesWhileTheHostAnswersIsAskedForOnce)
{
    Attach();
    // The host gives a size with onSize, and the editor fits itself into it
    // with another (as a clamped scale does).
    frame->answer = [&](vst3::IPlugView* v, const ViewRect& asked) {
        ViewRect taken = asked;
        v->onSize(&taken);
        plugin->ResizeHostView(1000, 700);
        return kResultTrue;
    };
    EXPECT_TRUE(plugin->ResizeHostView(1320, 912));
    ExpectLastRequest(2, 1000, 700);
    ViewRect size{};
    view->getSize(&size);
    EXPECT_EQ(size.getWidth(), 1000);
    EXPECT_EQ(size.getHeight(), 700);
}

TEST_F(WrapperView, TheAttachedViewKeepsTheEditorsSizeRequests)
{
    Attach();
    // A host that makes another view while the editor shows, and lets it go.
    vst3::IPlugView* other = plugin->createView("editor");
    ASSERT_NE(other, nullptr);
    other->release();
    EXPECT_TRUE(plugin->ResizeHostView(1320, 912));
    ExpectLastRequest(1, 1320, 912);
}

}  // namespace
}  // namespace ikit::testing
