// A program on the standalone framework whose start-up fails once its host
// exists: the plug-in throws when it learns its host. Its plug-in must be gone
// before the process tears down its statics (the timer registry among them):
// one destroyed after that ends the process with kDestroyedDuringExit.
#include <cstdlib>
#include <stdexcept>

#include "framework/standalone/program_names.h"
#include "pass_through_plugin.h"
#include "startup_failure_codes.h"

namespace {

bool gExitBegun = false;

void MarkExitBegun()
{
    gExitBegun = true;
}

class HostRefusingPlugin : public ikit::PassThroughPlugin {
public:
    explicit HostRefusingPlugin(ikit::StandaloneHost* host) : PassThroughPlugin(host)
    {
        // Registered after the timer registry was made (by the editor timer of
        // the base), so it runs before the registry is destroyed.
        std::atexit(MarkExitBegun);
    }
    ~HostRefusingPlugin() override
    {
        if (gExitBegun)
            std::_Exit(kDestroyedDuringExit);
    }
    void OnHostSet() override { throw std::runtime_error("no host for this plug-in"); }
};

}  // namespace

ikit::IKitAPP* ikit::CreatePluginInstance(StandaloneHost* host)
{
    return CreatePluginUnderAppLock<HostRefusingPlugin>(host);
}

const ikit::ProgramNames ikit::kProgramNames = {
    "QuillornStartupFailure",
    "Start-up failure",
    "A program whose start-up fails.",
};
