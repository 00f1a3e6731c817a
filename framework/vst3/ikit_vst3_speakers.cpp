#include "ikit_vst3_speakers.h"

namespace ikit {

vst3::SpeakerArrangement SpeakerArrangementFor(int channels)
{
    switch (channels) {
    case 1: return 0x80000;  // mono
    case 2: return 0x3;      // left, right
    case 3: return 0x7;
    case 4: return 0xF00000;  // first-order ambisonics
    case 5: return 0x37;
    case 6: return 0x3F;
    case 7: return 0xF7;
    case 8: return 0x63F;
    case 9: return 0x7C000F00000;  // second-order ambisonics
    case 10: return 0x300063F;
    case 16: return 0x3FFC000F00000;  // third-order ambisonics
    default: return 0;
    }
}

}  // namespace ikit
