// The module entry points and the class factory of a module loaded from its
// bundle, as a host scans and uses them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "abi/audio_processor.h"
#include "abi/component.h"
#include "base/ref.h"
#include "base/strings.h"
#include "host_test/loaded_module.h"
#include "host_test/test_effect_ids.h"

namespace vst3::host {
namespace {

using FactsEntry = void (*)(HINSTANCE*, HINSTANCE*, const char**, int*);

// What TestModuleFacts reports; liveEffects starts at -1 so a call that never wrote it cannot pass
// for zero.
struct Facts {
    HINSTANCE instance = nullptr;
    HINSTANCE graphics = nullptr;
    std::string directory;
    int liveEffects = -1;
};

std::string Lower(std::string text)
{
    // The unsigned char cast keeps bytes above 127 from reaching tolower as negative values, which
    // it does not accept.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class ModuleEntryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module.loaded()) << "no module at " << VST3_MODULE_PATH; }

    // Calls the module's own TestModuleFacts export; the directory text is copied into the Facts
    // so the result does not rely on the module's pointer staying valid after this call.
    Facts facts()
    {
        Facts f;
        const char* directory = nullptr;
        auto entry =
            reinterpret_cast<FactsEntry>(reinterpret_cast<void*>(GetProcAddress(module.handle(), "TestModuleFacts")));
        entry(&f.instance, &f.graphics, &directory, &f.liveEffects);
        f.directory = directory;
        return f;
    }

    // Declared before module, so it is initialised first and the module's constructor receives a
    // filled path.
    std::wstring path = PathBesideProgram(VST3_MODULE_PATH);
    LoadedModule module{path};
};

TEST_F(ModuleEntryTest, ExportsItsEntryPointsByNameAndOrdinalAndKnowsWhereItLives)
{
    ASSERT_NE(module.getPluginFactory, nullptr);
    ASSERT_NE(module.initDll, nullptr);
    ASSERT_NE(module.exitDll, nullptr);
    EXPECT_TRUE(module.exportsEntryPointsByOrdinal());

    const Facts f = facts();
    EXPECT_EQ(f.instance, module.handle());
    std::string folder(path.begin(), path.end());  // the test tree's paths are ASCII
    // Cuts off the file name, leaving the folder with its trailing backslash, the form compared
    // with the module's directory.
    folder.erase(folder.find_last_of('\\') + 1);
    EXPECT_EQ(Lower(f.directory), Lower(folder));
    // The bundle suffix is 37 characters, so for a 100-character directory rfind must find it at
    // 63, which proves the directory ends in it; Lower makes the match case-insensitive.
    EXPECT_EQ(Lower(f.directory).rfind("\\testeffect.vst3\\contents\\x86_64-win\\"),
              f.directory.size() - std::string("\\TestEffect.vst3\\Contents\\x86_64-win\\").size());
}

TEST_F(ModuleEntryTest, InitAndExitAreCountedAndNeverGoBelowZero)
{
    // ExitDll is counted against InitDll: two inits need two exits, a third exit fails, and once
    // the count is back at zero a new InitDll starts it again.
    EXPECT_FALSE(module.exitDll());  // no InitDll yet
    EXPECT_TRUE(module.initDll());
    // After InitDll the graphics handle is this module's own handle.
    EXPECT_EQ(facts().graphics, module.handle());
    EXPECT_TRUE(module.initDll());
    EXPECT_TRUE(module.exitDll());
    EXPECT_TRUE(module.exitDll());
    EXPECT_FALSE(module.exitDll());
    EXPECT_TRUE(module.initDll());
    EXPECT_TRUE(module.exitDll());
}

TEST_F(ModuleEntryTest, HandsOutOneFactoryByReferenceAndBuildsAnotherAfterTheLastRelease)
{
    IPluginFactory* first = module.getPluginFactory();
    ASSERT_NE(first, nullptr);
    // Each call adds a reference to the same factory: two calls make 2, so addRef gives 3 and
    // three releases bring it to 0.
    IPluginFactory* second = module.getPluginFactory();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->addRef(), 3u);
    EXPECT_EQ(first->release(), 2u);
    EXPECT_EQ(second->release(), 1u);
    EXPECT_EQ(first->release(), 0u);

    // Once the count reached zero a new factory is built, starting again at one reference.
    IPluginFactory* again = module.getPluginFactory();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->countClasses(), 1);
    EXPECT_EQ(again->release(), 0u);
}

TEST_F(ModuleEntryTest, FactoryDescribesItsOneClassInEveryRecordVersion)
{
    auto factory = Ref<IPluginFactory>::adopt(module.getPluginFactory());
    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Test Maker");
    EXPECT_STREQ(info.url, "https://example.invalid");
    EXPECT_STREQ(info.email, "test@example.invalid");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
    ASSERT_EQ(factory->countClasses(), 1);

    auto factory3 = queryRef<IPluginFactory3>(factory.get());
    ASSERT_TRUE(factory3);
    EXPECT_TRUE(queryRef<IPluginFactory2>(factory.get()));
    PClassInfo2 info2{};
    ASSERT_EQ(factory3->getClassInfo2(0, &info2), kResultOk);
    EXPECT_TRUE(sameUid(info2.cid, kTestEffectClassId));
    EXPECT_EQ(info2.cardinality, PClassInfo::kManyInstances);
    EXPECT_STREQ(info2.category, "Audio Module Class");
    EXPECT_STREQ(info2.name, "Test Effect");
    EXPECT_EQ(info2.classFlags, static_cast<uint32>(kSimpleModeSupported));
    EXPECT_STREQ(info2.subCategories, "Fx|Delay");
    // The class record's vendor is empty even though the factory's vendor is set.
    EXPECT_STREQ(info2.vendor, "");
    EXPECT_STREQ(info2.version, "1.2.3");
    EXPECT_STREQ(info2.sdkVersion, "VST 3.8.1");
    PClassInfoW wide{};
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
    EXPECT_EQ(std::u16string(wide.name), u"Test Effect");
    EXPECT_EQ(std::u16string(wide.sdkVersion), u"VST 3.8.1");
    // Only index 0 exists; index 1 is rejected as an invalid argument.
    EXPECT_EQ(factory3->getClassInfo2(1, &info2), kInvalidArgument);
}

TEST_F(ModuleEntryTest, CreatesOnlyItsOwnClassAndCountsReferencesToZero)
{
    auto factory = Ref<IPluginFactory>::adopt(module.getPluginFactory());
    // Non-null on purpose, so the check below shows the failing call wrote nullptr.
    void* obj = reinterpret_cast<void*>(1);
    const Fuid other = Fuid::fromWords(1, 2, 3, 4);
    EXPECT_EQ(factory->createInstance(other, IComponent::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(factory->createInstance(nullptr, IComponent::iid, &obj), kInvalidArgument);
    EXPECT_EQ(factory->createInstance(kTestEffectClassId, IComponent::iid, nullptr), kInvalidArgument);

    // Asking for IAudioProcessor rather than IComponent works too; the live count then follows the
    // one instance to zero on its release.
    ASSERT_EQ(factory->createInstance(kTestEffectClassId, IAudioProcessor::iid, &obj), kResultOk);
    auto* processor = static_cast<IAudioProcessor*>(obj);
    EXPECT_EQ(facts().liveEffects, 1);
    EXPECT_EQ(processor->release(), 0u);
    EXPECT_EQ(facts().liveEffects, 0);
}

TEST_F(ModuleEntryTest, AConstructionThatThrowsFailsTheCallAndLeavesTheLockFree)
{
    using FailEntry = void (*)(bool);
    auto fail = reinterpret_cast<FailEntry>(
        reinterpret_cast<void*>(GetProcAddress(module.handle(), "TestModuleFailConstruction")));
    auto factory = Ref<IPluginFactory>::adopt(module.getPluginFactory());
    fail(true);
    void* obj = reinterpret_cast<void*>(1);
    // fail(true) makes the constructor throw; the call must turn that into an error result and a
    // null out pointer.
    EXPECT_NE(factory->createInstance(kTestEffectClassId, IComponent::iid, &obj), kResultOk);
    EXPECT_EQ(obj, nullptr);
    fail(false);
    // Another thread can still take the creation lock.
    std::thread other(
        [&] { EXPECT_EQ(factory->createInstance(kTestEffectClassId, IComponent::iid, &obj), kResultOk); });
    // Joining first makes obj safe to read here; the thread's call overwrote the null left by the
    // failed one.
    other.join();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(static_cast<IComponent*>(obj)->release(), 0u);
}

TEST_F(ModuleEntryTest, InstancesMadeOnSeveralThreadsAtOnceAreAllComplete)
{
    auto factory = Ref<IPluginFactory>::adopt(module.getPluginFactory());
    // 4 threads making 25 each should leave 100 live instances, and each thread's list exactly 25
    // entries.
    constexpr int kThreads = 4, kEach = 25;
    std::vector<std::vector<IComponent*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                void* obj = nullptr;
                if (factory->createInstance(kTestEffectClassId, IComponent::iid, &obj) == kResultOk)
                    made[t].push_back(static_cast<IComponent*>(obj));
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(facts().liveEffects, kThreads * kEach);
    for (auto& list : made) {
        ASSERT_EQ(list.size(), static_cast<size_t>(kEach));
        for (IComponent* component : list) {
            EXPECT_EQ(component->getBusCount(kAudio, kOutput), 0);  // buses come with initialize
            EXPECT_EQ(component->release(), 0u);
        }
    }
    EXPECT_EQ(facts().liveEffects, 0);
}

TEST_F(ModuleEntryTest, UnloadsOnceEverythingIsReleased)
{
    // Runs the whole host sequence: InitDll, factory, one instance, then the releases in reverse
    // before ExitDll and FreeLibrary.
    ASSERT_TRUE(module.initDll());
    IPluginFactory* factory = module.getPluginFactory();
    void* obj = nullptr;
    ASSERT_EQ(factory->createInstance(kTestEffectClassId, IComponent::iid, &obj), kResultOk);
    EXPECT_EQ(static_cast<IComponent*>(obj)->release(), 0u);
    EXPECT_EQ(factory->release(), 0u);
    EXPECT_TRUE(module.exitDll());
    EXPECT_TRUE(module.unload());
    // A null handle shows the loader dropped the module entirely, so no reference was left holding
    // it.
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
}

}  // namespace
}  // namespace vst3::host
