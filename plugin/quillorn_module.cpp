// QUILLORN's registration with the module: the maker's factory record and the
// one effect class, created under the module's creation lock.
#include <cstring>

#include "base/strings.h"
#include "module_entry.h"
#include "plugin/quillorn.h"

namespace {

using namespace vst3;

// Four characters as one word, the first in the most significant byte.
constexpr uint32 Word(const char (&text)[5])
{
    return static_cast<uint32>(static_cast<uint8>(text[0])) << 24 |
           static_cast<uint32>(static_cast<uint8>(text[1])) << 16 |
           static_cast<uint32>(static_cast<uint8>(text[2])) << 8 | static_cast<uint32>(static_cast<uint8>(text[3]));
}

// The maker's name split in two, the maker id and the plug-in id.
constexpr Fuid kQuillornClassId = Fuid::fromWords(Word("VELD"), Word("RANI"), Word("Vdrx"), Word("Qlrn"));

FUnknown* CreateQuillornInstance(void* context)
{
    return ikit::CreatePluginUnderLock<Quillorn>(context);
}

}  // namespace

void ikit::DescribeModuleClass(ModuleClass& out)
{
    copyField(out.factoryInfo.vendor, PFactoryInfo::kNameSize, "VELDRANIX");
    copyField(out.factoryInfo.url, PFactoryInfo::kURLSize, "https://www.veldranix.com");
    copyField(out.factoryInfo.email, PFactoryInfo::kEmailSize, "support@veldranix.com");
    out.factoryInfo.flags = PFactoryInfo::kUnicode;

    std::memcpy(out.classInfo.cid, kQuillornClassId.bytes, sizeof out.classInfo.cid);
    out.classInfo.cardinality = PClassInfo::kManyInstances;
    copyField(out.classInfo.category, PClassInfo2::kCategorySize, kVstAudioEffectClass);
    copyField(out.classInfo.name, PClassInfo2::kNameSize, "QUILLORN");
    out.classInfo.classFlags = kSimpleModeSupported;
    copyField(out.classInfo.subCategories, PClassInfo2::kSubCategoriesSize, "Fx|Modulation");
    copyField(out.classInfo.vendor, PClassInfo2::kVendorSize, "");
    copyField(out.classInfo.version, PClassInfo2::kVersionSize, "0.1.1");
    copyField(out.classInfo.sdkVersion, PClassInfo2::kVersionSize, kVstVersionString);
    out.create = &CreateQuillornInstance;
}
