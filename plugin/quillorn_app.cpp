// QUILLORN as the standalone program makes it: the plug-in class over the
// standalone API class, constructed under the creation lock.
#include "plugin/quillorn.h"

ikit::IKitAPP* ikit::CreatePluginInstance(StandaloneHost* host)
{
    return CreatePluginUnderAppLock<Quillorn>(host);
}
