/*
 * Tests LookUpHostId, which maps a host's name to a numeric id by searching the name for known
 * keys. Matching ignores case. Keys are tried in a fixed order, so the first key in that order
 * that occurs anywhere in the name decides the id. Unknown, empty or null names give 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/known_host.h"

namespace ikit {
namespace {

TEST(KnownHost, IdentifiesHostsByTheFirstKeyFoundIgnoringCase)
{
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"REAPER", 1},
        {"Cockos Reaper x64", 1},
        {"Steinberg Cubase Pro", 3},
        {"Cubase with reaper inside", 1},  // earlier key wins over position in the name
        {"WaveLab Elements 11", 32},       // longer key listed before "wavelab"
        {"WaveLab Pro 11", 31},
        {"Ableton Live 12", 9},
        {"Studio One (PreSonus)", 26},
        {"Audiomulch", 25},
        {"VST3PluginTestHost", 27},
        {"Bitwig Studio", 34},
        {"Blue Cat's VST Host", 44},
        {"Harrison Mixbus", 45},
        {"Ardour 8", 28},
        {"QUILLORN Standalone", 24},
        {"www.example.org", 35},
        {"Mystery Host", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookUpHostId(c.name), c.id) << (c.name ? c.name : "(null)");
}

TEST(KnownHost, ExaminesAtMost255Characters)
{
    std::string name(255, 'x');
    // Only the first 255 characters are searched. A key starting at character 256 is missed, while
    // one ending exactly at 255 (249 + 6) is found.
    EXPECT_EQ(LookUpHostId((name + "reaper").c_str()), 0);
    name.resize(249);
    EXPECT_EQ(LookUpHostId((name + "reaper").c_str()), 1);
}

}  // namespace
}  // namespace ikit
