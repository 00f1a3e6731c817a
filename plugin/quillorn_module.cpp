// QUILLORN as the module registers it: the maker and the one effect class,
// created under the module's creation lock.
#include "module_entry.h"
#include "plugin/quillorn.h"

namespace {

using namespace vst3;

// Four characters as one word, the first in the most significant byte.
constexpr uint32 Word(const char (&text)[5])
{
    uint32 word = 0;
    for (int i = 0; i < 4; ++i) word = word << 8 | static_cast<uint8>(text[i]);
    return word;
}

// The maker's name split in two, the maker id and the plug-in id.
constexpr Fuid kQuillornClassId = Fuid::fromWords(Word("VELD"), Word("RANI"), Word("Vdrx"), Word("Qlrn"));

FUnknown* CreateQuillornInstance(void* context)
{
    return ikit::CreatePluginUnderLock<Quillorn>(context);
}

}  // namespace

ikit::ModuleDescription ikit::DescribeModule()
{
    return {"VELDRANIX",
            "https://www.veldranix.com",
            "support@veldranix.com",
            kQuillornClassId,
            "QUILLORN",
            "Fx|Modulation",
            "0.1.1",
            &CreateQuillornInstance};
}
