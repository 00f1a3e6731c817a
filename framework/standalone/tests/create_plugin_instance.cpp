// The tests' product: the pass-through plug-in.
#include "pass_through_plugin.h"

ikit::IKitAPP* ikit::CreatePluginInstance(StandaloneHost* host)
{
    return CreatePluginUnderAppLock<PassThroughPlugin>(host);
}
