// QUILLORN as the standalone program makes it: the plug-in class over the
// standalone API class, constructed under the creation lock, and the names the
// program shows and registers under.
#include "framework/standalone/program_names.h"
#include "plugin/quillorn.h"

ikit::IKitAPP* ikit::CreatePluginInstance(StandaloneHost* host)
{
    return CreatePluginUnderAppLock<Quillorn>(host);
}

const ikit::ProgramNames ikit::kProgramNames = {
    "Quillorn",
    "QUILLORN",
    "QUILLORN, a stereo phaser by VELDRANIX.",
};
