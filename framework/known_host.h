// Host identification from the name the host reports. Pure functions; any thread.
#pragma once

namespace ikit {

// Host ids; those that change behaviour elsewhere are named.
enum KnownHost {
    kHostUninit = -1,
    kHostUnknown = 0,
    kHostReaper = 1,
    kHostStandalone = 24,
    kHostArdour = 28,
    kHostWavelab = 31,
    kHostWavelabElements = 32,
    kHostMixbus = 45,
};

// Id of the first table key found (case-insensitive) in the name; 0 when none.
int LookUpHostId(const char* name);

}  // namespace ikit
