/*
 * Maps the name a host reports to a numeric host id. The name is lowercased into a local buffer,
 * then each table key is searched for as a substring in table order, and the first hit gives the
 * id.
 */
#include "framework/known_host.h"

#include <cctype>
#include <cstring>

namespace ikit {

namespace {

struct HostKey {
    const char* key;
    int id;
};

// Order matters: the first key found wins, so a longer name that contains a
// shorter one ("wavelab elements") must come before it.
constexpr HostKey kHostKeys[] = {
    {"reaper", 1},       {"protools", 2},       {"cubase", 3},
    {"nuendo", 4},       {"cakewalk", 5},       {"vegas", 6},
    {"fruity", 7},       {"samplitude", 8},     {"live", 9},
    {"tracktion", 10},   {"ntracks", 11},       {"melodyne", 12},
    {"vstmanlib", 13},   {"aulab", 14},         {"forte", 15},
    {"chainer", 16},     {"audition", 17},      {"orion", 18},
    {"bias", 19},        {"sawstudio", 20},     {"logic", 21},
    {"garageband", 22},  {"digital", 23},       {"audiomulch", 25},
    {"presonus", 26},    {"vst3plugintesthost", 27},
    {"ardour", 28},      {"renoise", 29},       {"openmpt", 30},
    {"wavelab elements", 32},                   {"wavelab", 31},
    {"twistedwave", 33}, {"bitwig studio", 34}, {"reason", 36},
    {"gwvst", 37},       {"waveform", 38},      {"audacity", 39},
    {"acoustica", 40},   {"plugindoctor", 41},  {"izotope rx", 42},
    {"savihost", 43},    {"blue cat's vst host", 44},
    {"mixbus", 45},      {"standalone", 24},    {"www", 35},
};

constexpr int kMaxNameBytes = 255;

}  // namespace

int LookUpHostId(const char* name)
{
    if (!name)
        return kHostUnknown;
    // Only the first 255 bytes are lowered and searched, so a longer name is cut rather than
    // refused, and a key not wholly inside those bytes is not found.
    char lower[kMaxNameBytes + 1];
    int n = 0;
    for (; n < kMaxNameBytes && name[n]; ++n)
        lower[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[n])));
    lower[n] = '\0';
    // A name such as "WaveLab Elements" lowers to "wavelab elements", which matches id 32 before
    // the shorter key "wavelab" is tried.
    for (const HostKey& entry : kHostKeys)
        if (std::strstr(lower, entry.key))
            return entry.id;
    return kHostUnknown;
}

}  // namespace ikit
