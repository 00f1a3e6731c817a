/*
 * Tests IGfxEditorBridge with a fake graphics surface that logs every call into the bridge's own
 * log, so one vector shows the order of bridge hooks and surface calls. The bridge makes a surface
 * through its factory when the editor opens and destroys it on close. It keeps the last size and
 * scale to reopen with and clamps sizes to its limits. It forwards values, messages, MIDI and keys
 * to an open surface, and reads and writes the editor-size record.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/chunk_io.h"
#include "framework/gfx_editor_bridge.h"

namespace ikit::igfx {
namespace {

// Declared ahead because the fake surface calls back into the bridge when its window closes.
class Bridge;

// A graphics object that records what the delegate asks of it.
class FakeSurface : public IGfxSurface {
public:
    FakeSurface(Bridge* owner, std::vector<std::string>* log) : owner_(owner), log_(log) {}
    ~FakeSurface() override { log_->push_back("destroyed"); }

    int Width() const override { return width; }
    int Height() const override { return height; }
    float DrawScale() const override { return scale; }
    float GetPlatformWindowScale() const override { return windowScale; }
    void ResizeEditor(int w, int h, float s, bool platformResize) override
    {
        width = w, height = h, scale = s;
        log_->push_back("resize " + std::to_string(w) + "x" + std::to_string(h) + "@" + std::to_string(s)
                        + (platformResize ? " platform" : ""));
    }
    void ApplyScreenScale(float s) override { log_->push_back("screen " + std::to_string(s)); }
    void* OpenPlatformWindow(void* parent) override
    {
        log_->push_back("open");
        // Hands back the parent, so a test can see the bridge return what the surface opened.
        return parent;
    }
    void CloseEditorPlatformWindow() override;
    // A fixed mouse position, which shows up as 12,34 in key-down lines.
    void GetMousePosition(float& x, float& y) const override { x = 12.0f, y = 34.0f; }
    bool OnKeyDown(float x, float y, const KeyPress& key) override
    {
        log_->push_back("down " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " + key.text);
        return true;
    }
    bool OnKeyUp(float, float, const KeyPress&) override { return false; }
    void DeliverValueToTaggedControl(int tag, double v) override
    {
        log_->push_back("tag " + std::to_string(tag) + " " + std::to_string(v));
    }
    void DeliverMessageToTaggedControl(int tag, int messageTag, int, const void*) override
    {
        log_->push_back("msg " + std::to_string(tag) + " " + std::to_string(messageTag));
    }
    void DeliverMidiToControls(const MidiMessage& m) override { log_->push_back("midi " + std::to_string(m.status)); }
    void DeliverParamValueToControls(int index, double v) override
    {
        log_->push_back("param " + std::to_string(index) + " " + std::to_string(v));
    }

    int width = 1100, height = 760;
    float scale = 1.0f, windowScale = 1.0f;

private:
    Bridge* owner_;
    std::vector<std::string>* log_;
};

class Bridge : public IGfxEditorBridge {
public:
    Bridge() : IGfxEditorBridge(2)
    {
        GetParam(0)->DefineContinuous("Gain", 0.0, -10.0, 10.0, 0.1);
        GetParam(1)->DefineToggle("On", false);
        SetGraphicsFactory([this] { return new FakeSurface(this, &log); });
        // The cases below show these calls clamp width to 366..3300 and height to 253..2280.
        SetEditorSizeLimits(3300, 366, 253, 2280);
    }
    void BeginParamChangeFromUI(int) override {}
    void EndParamChangeFromUI(int) override {}
    void OnEditorClosing() override { log.push_back("closing"); }
    void OnUIParamChange(int index, ParamChangeSource source) override
    {
        log.push_back("ui " + std::to_string(index) + " " + ParamChangeSourceText(source));
    }
    void OnUIMidiMessage(const MidiMessage&) override { log.push_back("ui midi"); }

    std::vector<std::string> log;
};

void FakeSurface::CloseEditorPlatformWindow()
{
    log_->push_back("close window");
    owner_->CloseEditorWindow();  // a window close that reports back must not recurse
}

TEST(EditorBridge, ConstrainsSizesToTheLimits)
{
    Bridge bridge;
    struct Case {
        int w, h, wantW, wantH;
        bool inside;
    };
    const Case cases[] = {
        {5000, 100, 3300, 253, false}, {1100, 760, 1100, 760, true}, {366, 2280, 366, 2280, true},
        {365, 760, 366, 760, false},   {1100, 2281, 1100, 2280, false},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        // Returns true only when the size was already inside the limits; a side out of range is
        // clamped to its nearest limit.
        EXPECT_EQ(bridge.ConstrainEditorSize(w, h), c.inside) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.wantH);
    }
}

TEST(EditorBridge, ReopenedEditorComesBackWithItsSizeAndScale)
{
    Bridge bridge;
    int parent = 0;
    EXPECT_EQ(bridge.OpenEditorWindow(&parent), &parent);
    // The surface's own platform resize is what the bridge applies again at the next open.
    static_cast<FakeSurface*>(bridge.GetGraphics())->ResizeEditor(1650, 1140, 1.5f, true);
    bridge.log.clear();

    bridge.CloseEditorWindow();
    EXPECT_EQ(bridge.GetGraphics(), nullptr);
    // Closing raises the closing hook, then closes the window and destroys the surface. The
    // surface's call back into CloseEditorWindow adds no second closing line.
    EXPECT_EQ(bridge.log, (std::vector<std::string>{"closing", "close window", "destroyed"}));

    bridge.log.clear();
    bridge.OpenEditorWindow(&parent);
    // The remembered size and scale are applied before the window opens.
    EXPECT_EQ(bridge.log, (std::vector<std::string>{"resize 1650x1140@1.500000 platform", "open"}));
    EXPECT_EQ(bridge.GetGraphics()->Width(), 1650);
}

TEST(EditorBridge, OpensNothingWithoutAFactory)
{
    Bridge bridge;
    bridge.SetGraphicsFactory(nullptr);
    int parent = 0;
    EXPECT_EQ(bridge.OpenEditorWindow(&parent), nullptr);
    // With no surface made, closing still raises the closing hook.
    bridge.CloseEditorWindow();
    EXPECT_EQ(bridge.log, (std::vector<std::string>{"closing"}));
}

TEST(EditorBridge, PushesValuesToTheControlsAndAlwaysRaisesTheHook)
{
    Bridge bridge;
    bridge.PushParamValueToControls(0, 5.0, false);
    // With no editor open, nothing reaches the controls, but the hook still runs.
    EXPECT_EQ(bridge.log, (std::vector<std::string>{"ui 0 Editor Delegate"}));

    bridge.OpenEditorWindow(nullptr);
    bridge.log.clear();
    // Gain's 5.0 on -10..10 reaches the surface as 0.75, and the already normalised 1.0 passes
    // unchanged.
    bridge.PushParamValueToControls(0, 5.0, false);  // real value, normalised on the way
    bridge.PushParamValueToControls(1, 1.0, true);
    bridge.PushValueToTaggedControl(7, 0.25);
    bridge.PushMessageToTaggedControl(7, 3, 0, nullptr);
    bridge.PushMidiToControls({0, 0x90, 60, 100});
    EXPECT_EQ(bridge.log, (std::vector<std::string>{"param 0 0.750000", "ui 0 Editor Delegate",
                                                    "param 1 1.000000", "ui 1 Editor Delegate",
                                                    "tag 7 0.250000", "msg 7 3", "midi 144", "ui midi"}));
}

TEST(EditorBridge, RoutesHostKeysAndResizesToTheEditor)
{
    Bridge bridge;
    KeyPress key{32, " "};
    // With no editor open, the key is not taken.
    EXPECT_FALSE(bridge.OnHostKeyDown(key));
    bridge.OpenEditorWindow(nullptr);
    auto* surface = static_cast<FakeSurface*>(bridge.GetGraphics());
    surface->windowScale = 2.0f;
    bridge.log.clear();
    EXPECT_TRUE(bridge.OnHostKeyDown(key));
    EXPECT_FALSE(bridge.OnHostKeyUp(key));
    // With a window scale of 2.0, 2200 x 1521 becomes 1100 x 760 (760.5 truncated) at draw scale
    // 1, and it is not a platform resize.
    bridge.OnHostResizedEditor(2200, 1521);
    bridge.OnScreenScaleChanged(1.5f);
    // The key text is a space, hence two spaces after 12,34. The surface's false answer to key-up
    // comes back without a log line.
    EXPECT_EQ(bridge.log, (std::vector<std::string>{"down 12,34  ", "resize 1100x760@1.000000", "screen 1.500000"}));
}

TEST(EditorBridge, EditorSizeRecordRestoresTheSavedSizeOrRefusesWhole)
{
    Bridge bridge;
    StateChunk chunk;
    ASSERT_TRUE(AppendEditorSizeRecord(chunk, {1320, 912, 1.2f}));
    StateChunk shortChunk;
    PutInt32LE(shortChunk, 1320);
    PutInt32LE(shortChunk, 912);

    // Eight bytes are too short for the twelve-byte record, so the saved width stays 0.
    EXPECT_EQ(bridge.ReadEditorSize(shortChunk, 0), -1);
    EXPECT_EQ(bridge.SavedEditorSize().width, 0);  // nothing taken from a short record

    EXPECT_EQ(bridge.ReadEditorSize(chunk, 0), 12);
    EXPECT_EQ(bridge.SavedEditorSize().height, 912);
    StateChunk written;
    // Writing reproduces the same twelve bytes that were read.
    ASSERT_TRUE(bridge.WriteEditorSize(written));
    EXPECT_EQ(std::vector<uint8_t>(written.Data(), written.Data() + 12),
              std::vector<uint8_t>(chunk.Data(), chunk.Data() + 12));

    // Non-finite or negative scales and negative sides are each refused whole, so the size read
    // earlier stays saved.
    const EditorSize unusable[] = {
        {1320, 912, std::numeric_limits<float>::quiet_NaN()},
        {1320, 912, std::numeric_limits<float>::infinity()},
        {1320, 912, -1.0f},
        {-1320, 912, 1.0f},
        {1320, -912, 1.0f},
    };
    for (const EditorSize& size : unusable) {
        StateChunk bad;
        ASSERT_TRUE(AppendEditorSizeRecord(bad, size));
        EXPECT_EQ(bridge.ReadEditorSize(bad, 0), -1);
    }
    EXPECT_EQ(bridge.SavedEditorSize().width, 1320);
    EXPECT_EQ(bridge.SavedEditorSize().drawScale, 1.2f);

    bridge.OpenEditorWindow(nullptr);
    EXPECT_EQ(bridge.GetGraphics()->Width(), 1320);
    bridge.log.clear();
    EXPECT_EQ(bridge.ReadEditorSize(shortChunk, 0), -1);
    for (const EditorSize& size : unusable) {
        StateChunk bad;
        ASSERT_TRUE(AppendEditorSizeRecord(bad, size));
        EXPECT_EQ(bridge.ReadEditorSize(bad, 0), -1);
    }
    // With the editor open, refused records also leave the surface alone, so no resize is logged.
    EXPECT_TRUE(bridge.log.empty());
}

}  // namespace
}  // namespace ikit::igfx
