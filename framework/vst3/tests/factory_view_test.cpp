// The class factory and the view base, as a host uses them.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "abi/component.h"
#include "base/plugin_factory.h"
#include "base/plugin_view.h"
#include "base/strings.h"
#include "testing/plug_frame.h"

namespace vst3 {
namespace {

// Class id registered in SetUp. The failure test flips bits in its first byte to get two further
// ids that differ from this one and from each other.
constexpr Fuid kClassId = Fuid::fromWords(0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978);

// Number of CountedView objects currently alive. The constructor raises it and the destructor
// lowers it, so tests can see exactly when a view is destroyed.
int liveViews = 0;

class CountedView : public PluginView {
 public:
  CountedView() { ++liveViews; }
  ~CountedView() override { --liveViews; }
};

// Creation functions handed to registerClass. One returns a new view through its IPlugView base,
// one returns null and one throws, so each createInstance outcome can be reached.
FUnknown* createView(void*) { return static_cast<IPlugView*>(new CountedView()); }
FUnknown* createNothing(void*) { return nullptr; }
FUnknown* createThrowing(void*) { throw std::runtime_error("construction failed"); }

// Builds the one record registered in SetUp. The plain, extended and wide records read back in
// DescribesItsClassInEveryRecord must all agree with these fields.
PClassInfo2 classInfo() {
  PClassInfo2 info{};
  std::memcpy(info.cid, kClassId.bytes, 16);
  info.cardinality = PClassInfo::kManyInstances;
  copyField(info.category, PClassInfo2::kCategorySize, kVstAudioEffectClass);
  copyField(info.name, PClassInfo2::kNameSize, "Phas\xC3\xA9r");
  info.classFlags = kSimpleModeSupported;
  copyField(info.subCategories, PClassInfo2::kSubCategoriesSize, "Fx|Modulation");
  copyField(info.vendor, PClassInfo2::kVendorSize, "");
  copyField(info.version, PClassInfo2::kVersionSize, "0.1.1");
  copyField(info.sdkVersion, PClassInfo2::kVersionSize, kVstVersionString);
  return info;
}

class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PFactoryInfo info{};
    copyField(info.vendor, PFactoryInfo::kNameSize, "Maker");
    info.flags = PFactoryInfo::kUnicode;
    // adopt takes over the reference that new gives, so the fixture's Ref is the only holder.
    // AnswersAllThreeFactoryInterfaces depends on that when it predicts the count.
    factory = Ref<PluginFactory>::adopt(new PluginFactory(info));
    ASSERT_TRUE(factory->registerClass(classInfo(), createView, nullptr));
  }

  Ref<PluginFactory> factory;
};

TEST_F(FactoryTest, DescribesItsClassInEveryRecord) {
  // A second registration with an id already present is refused and leaves the class count at one.
  EXPECT_FALSE(factory->registerClass(classInfo(), createView, nullptr));  // same id again
  EXPECT_EQ(factory->countClasses(), 1);
  PFactoryInfo factoryInfo{};
  ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
  EXPECT_STREQ(factoryInfo.vendor, "Maker");
  EXPECT_EQ(factoryInfo.flags, PFactoryInfo::kUnicode);

  PClassInfo info{};
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
  EXPECT_TRUE(sameUid(info.cid, kClassId));
  EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);
  EXPECT_STREQ(info.category, "Audio Module Class");
  // Index 1 is one past the single registered class, and the plain record refuses it.
  EXPECT_EQ(factory->getClassInfo(1, &info), kInvalidArgument);

  PClassInfo2 info2{};
  ASSERT_EQ(factory->getClassInfo2(0, &info2), kResultOk);
  EXPECT_EQ(info2.classFlags, static_cast<uint32>(kSimpleModeSupported));
  EXPECT_STREQ(info2.subCategories, "Fx|Modulation");
  EXPECT_STREQ(info2.sdkVersion, "VST 3.8.1");

  PClassInfoW wide{};
  ASSERT_EQ(factory->getClassInfoUnicode(0, &wide), kResultOk);
  EXPECT_TRUE(sameUid(wide.cid, kClassId));
  EXPECT_EQ(std::u16string(wide.name), u"Phas\u00E9r");
  EXPECT_EQ(std::u16string(wide.version), u"0.1.1");
  EXPECT_STREQ(wide.subCategories, "Fx|Modulation");
  // A negative index is refused by the wide record as well.
  EXPECT_EQ(factory->getClassInfoUnicode(-1, &wide), kInvalidArgument);
}

TEST_F(FactoryTest, CreatesInstancesHoldingOnlyTheHostsReference) {
  void* obj = nullptr;
  ASSERT_EQ(factory->createInstance(kClassId, IPlugView::iid, &obj), kResultOk);
  auto* view = static_cast<IPlugView*>(obj);
  EXPECT_EQ(liveViews, 1);
  // The factory keeps no reference of its own. The host's single release returns zero and destroys
  // the view, as liveViews shows.
  EXPECT_EQ(view->release(), 0u);
  EXPECT_EQ(liveViews, 0);

  // Non-null marker, so the test can see createInstance clear the out pointer when it refuses.
  obj = reinterpret_cast<void*>(1);
  // The view is built and then asked for an interface it lacks. The refused object must not
  // linger, which is why liveViews is checked again afterwards.
  EXPECT_EQ(factory->createInstance(kClassId, IComponent::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(liveViews, 0);  // the refused instance is gone again
  // An id that is not registered gives kNoInterface, while a null id gives kInvalidArgument.
  EXPECT_EQ(factory->createInstance(FUnknown::iid, IPlugView::iid, &obj), kNoInterface);
  EXPECT_EQ(factory->createInstance(nullptr, IPlugView::iid, &obj), kInvalidArgument);
}

TEST_F(FactoryTest, FailedConstructionReachesTheHostAsAResult) {
  PClassInfo2 broken = classInfo();
  // XOR with 1 and with 2 gives two ids unlike kClassId and unlike each other, so both
  // registrations below succeed.
  broken.cid[0] ^= 1;
  PClassInfo2 throwing = classInfo();
  throwing.cid[0] ^= 2;
  ASSERT_TRUE(factory->registerClass(broken, createNothing, nullptr));
  ASSERT_TRUE(factory->registerClass(throwing, createThrowing, nullptr));
  // Refused. This record's id is already registered in SetUp and its create function is null, so
  // either rule on its own is enough.
  EXPECT_FALSE(factory->registerClass(classInfo(), nullptr, nullptr));
  void* obj = reinterpret_cast<void*>(1);
  // A create function that returns null maps to kOutOfMemory and one that throws maps to
  // kInternalError. In both cases the out pointer is set to null.
  EXPECT_EQ(factory->createInstance(broken.cid, IPlugView::iid, &obj), kOutOfMemory);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(factory->createInstance(throwing.cid, IPlugView::iid, &obj), kInternalError);
  EXPECT_EQ(obj, nullptr);
}

TEST_F(FactoryTest, AnswersAllThreeFactoryInterfaces) {
  // All four ids answer with the same pointer, the IPluginFactory3 base, and each successful query
  // adds one reference.
  for (const Fuid* iid : {&IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid, &FUnknown::iid}) {
    void* obj = nullptr;
    ASSERT_EQ(factory->queryInterface(*iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IPluginFactory3*>(factory.get()));
  }
  // One reference from adopt plus four from the queries makes five, so addRef returns six. Five
  // releases then bring it back to the fixture's single reference.
  EXPECT_EQ(factory->addRef(), 6u);
  for (int i = 0; i < 5; ++i) factory->release();
  void* obj = nullptr;
  EXPECT_EQ(factory->queryInterface(IComponent::iid, &obj), kNoInterface);
}

TEST(PluginView, KeepsRectParentAndFrame) {
  ViewRect rect{0, 0, 300, 200};
  auto view = Ref<PluginView>::adopt(new PluginView(&rect));
  void* obj = nullptr;
  // queryInterface adds a reference, which is released two lines later; adopt's reference keeps
  // the view alive.
  ASSERT_EQ(view->queryInterface(IPlugView::iid, &obj), kResultOk);
  EXPECT_EQ(obj, static_cast<IPlugView*>(view.get()));
  view->release();
  EXPECT_STREQ(view->className(), "CPluginView");
  EXPECT_TRUE(view->isTypeOf("FObject"));

  ViewRect size{};
  ASSERT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.getWidth(), 300);
  // onSize replaces the stored rect wholesale: left becomes 10 and the height becomes 310 − 10 =
  // 300.
  ViewRect bigger{10, 10, 410, 310};
  ASSERT_EQ(view->onSize(&bigger), kResultOk);
  view->getSize(&size);
  EXPECT_EQ(size.left, 10);
  EXPECT_EQ(size.getHeight(), 300);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);

  int window = 0;
  // attached stores the parent pointer that systemWindow returns, and removed clears it back to
  // null.
  EXPECT_EQ(view->attached(&window, kPlatformTypeHWND), kResultOk);
  EXPECT_EQ(view->systemWindow(), &window);
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(view->systemWindow(), nullptr);

  auto frame = Ref<testing::PlugFrame>::adopt(new testing::PlugFrame());
  view->setFrame(frame.get());
  EXPECT_EQ(view->plugFrame(), frame.get());
  // The count is still the one from adopt, so setFrame took no reference of its own on the frame.
  EXPECT_EQ(frame->referenceCount(), 1u);
  // The base view answers kResultFalse both to the platform type check and to canResize.
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->canResize(), kResultFalse);
}

}  // namespace
}  // namespace vst3
