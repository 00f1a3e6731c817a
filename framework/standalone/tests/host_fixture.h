// A host made for one test (over the tests' pass-through plug-in), with its
// settings in a test folder, destroyed afterwards.
#pragma once

#include <memory>

#include "framework/standalone/standalone_host.h"
#include "test_folder.h"

namespace ikit {

struct HostDeleter {
    void operator()(StandaloneHost* host) const { delete host; }
};
using HostHandle = std::unique_ptr<StandaloneHost, HostDeleter>;

// No audio or MIDI objects unless withDevices.
inline HostHandle MakeHost(bool withDevices)
{
    HostHandle host(StandaloneHost::Create());
    if (host && !withDevices)
        host->SetNoIO(true);
    return host;
}

}  // namespace ikit
