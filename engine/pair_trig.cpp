// Wide vectors pass by value only inside functions compiled for their width.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/pair_trig.h"

#include "engine/wide_chains.h"

#include <cstring>

namespace pair_trig {

// Row j: sin(j pi / 64) as a part of 26 bits and the rest, then cos(j pi / 64) alike.
// The rows where either is 0, 1 or -1 hold it exactly.
alignas(16) const double kSinCosTable[128][4] = {
    {0x0p+0, 0x0p+0, 0x1p+0, 0x0p+0},
    {0x1.91f65fp-5, 0x1.0dd813e6ed42fp-33, 0x1.ff621ep-1, 0x1.bcb6bef1d421fp-28},
    {0x1.917a6b8p-4, 0x1.0a6d0af87639dp-30, 0x1.fd88dap-1, 0x1.e89292cf04139p-28},
    {0x1.2c81068p-3, 0x1.a3984e8898005p-29, 0x1.fa75578p-1, 0x1.c22945a85f573p-27},
    {0x1.8f8b838p-3, 0x1.1a6982ad92e64p-29, 0x1.f6297c8p-1, 0x1.fdd72c0ab10b9p-27},
    {0x1.f19f978p-3, 0x1.90af8d57a4222p-30, 0x1.f0a7ef8p-1, 0x1.c9186b952c7aep-28},
    {0x1.2940628p-2, 0x1.b567c16a2d726p-28, 0x1.e9f415p-1, 0x1.b18b769760b1ep-27},
    {0x1.58f9a7p-2, 0x1.6ac7f73f8409p-28, 0x1.e2121p-1, 0x1.3da1b92feb389p-27},
    {0x1.87de2ap-2, 0x1.abaa58b469891p-28, 0x1.d906bc8p-1, 0x1.cca3518a2bf31p-27},
    {0x1.b5d1008p-2, 0x1.e15cc02b66c59p-30, 0x1.ced7afp-1, 0x1.0f31dcbc30929p-27},
    {0x1.e2b5d38p-2, 0x1.bd8ec78362475p-36, 0x1.c38b2fp-1, 0x1.80bdb0d23e9d1p-29},
    {0x1.0738798p-1, 0x1.22ffed9697fafp-29, 0x1.b72834p-1, 0x1.465b8f643960dp-27},
    {0x1.1c73b38p-1, 0x1.ae68c86c9774ap-29, 0x1.a9b6628p-1, 0x1.0ea1a3033ec62p-29},
    {0x1.30ff7f8p-1, 0x1.385c0d3840ce7p-27, 0x1.9b3e04p-1, 0x1.fce1d02cf11d8p-27},
    {0x1.44cf32p-1, 0x1.4247758601da9p-27, 0x1.8bc8068p-1, 0x1.8a8ba05a743dap-28},
    {0x1.57d693p-1, 0x1.233b27e8a8df6p-27, 0x1.7b5df2p-1, 0x1.3557d76f0ac85p-28},
    {0x1.6a09e6p-1, 0x1.9fcef32422cbfp-27, 0x1.6a09e6p-1, 0x1.9fcef32422cbfp-27},
    {0x1.7b5df2p-1, 0x1.3557d76f0ac85p-28, 0x1.57d693p-1, 0x1.233b27e8a8df6p-27},
    {0x1.8bc8068p-1, 0x1.8a8ba05a743dap-28, 0x1.44cf32p-1, 0x1.4247758601da9p-27},
    {0x1.9b3e04p-1, 0x1.fce1d02cf11d8p-27, 0x1.30ff7f8p-1, 0x1.385c0d3840ce7p-27},
    {0x1.a9b6628p-1, 0x1.0ea1a3033ec62p-29, 0x1.1c73b38p-1, 0x1.ae68c86c9774ap-29},
    {0x1.b72834p-1, 0x1.465b8f643960dp-27, 0x1.0738798p-1, 0x1.22ffed9697fafp-29},
    {0x1.c38b2fp-1, 0x1.80bdb0d23e9d1p-29, 0x1.e2b5d38p-2, 0x1.bd8ec78362475p-36},
    {0x1.ced7afp-1, 0x1.0f31dcbc30929p-27, 0x1.b5d1008p-2, 0x1.e15cc02b66c59p-30},
    {0x1.d906bc8p-1, 0x1.cca3518a2bf31p-27, 0x1.87de2ap-2, 0x1.abaa58b469891p-28},
    {0x1.e2121p-1, 0x1.3da1b92feb389p-27, 0x1.58f9a7p-2, 0x1.6ac7f73f8409p-28},
    {0x1.e9f415p-1, 0x1.b18b769760b1ep-27, 0x1.2940628p-2, 0x1.b567c16a2d726p-28},
    {0x1.f0a7ef8p-1, 0x1.c9186b952c7aep-28, 0x1.f19f978p-3, 0x1.90af8d57a4222p-30},
    {0x1.f6297c8p-1, 0x1.fdd72c0ab10b9p-27, 0x1.8f8b838p-3, 0x1.1a6982ad92e64p-29},
    {0x1.fa75578p-1, 0x1.c22945a85f573p-27, 0x1.2c81068p-3, 0x1.a3984e8898005p-29},
    {0x1.fd88dap-1, 0x1.e89292cf04139p-28, 0x1.917a6b8p-4, 0x1.0a6d0af87639dp-30},
    {0x1.ff621ep-1, 0x1.bcb6bef1d421fp-28, 0x1.91f65fp-5, 0x1.0dd813e6ed42fp-33},
    {0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0},
    {0x1.ff621ep-1, 0x1.bcb6bef1d421fp-28, -0x1.91f65fp-5, -0x1.0dd813e6ed42fp-33},
    {0x1.fd88dap-1, 0x1.e89292cf04139p-28, -0x1.917a6b8p-4, -0x1.0a6d0af87639dp-30},
    {0x1.fa75578p-1, 0x1.c22945a85f573p-27, -0x1.2c81068p-3, -0x1.a3984e8898005p-29},
    {0x1.f6297c8p-1, 0x1.fdd72c0ab10b9p-27, -0x1.8f8b838p-3, -0x1.1a6982ad92e64p-29},
    {0x1.f0a7ef8p-1, 0x1.c9186b952c7aep-28, -0x1.f19f978p-3, -0x1.90af8d57a4222p-30},
    {0x1.e9f415p-1, 0x1.b18b769760b1ep-27, -0x1.2940628p-2, -0x1.b567c16a2d726p-28},
    {0x1.e2121p-1, 0x1.3da1b92feb389p-27, -0x1.58f9a7p-2, -0x1.6ac7f73f8409p-28},
    {0x1.d906bc8p-1, 0x1.cca3518a2bf31p-27, -0x1.87de2ap-2, -0x1.abaa58b469891p-28},
    {0x1.ced7afp-1, 0x1.0f31dcbc30929p-27, -0x1.b5d1008p-2, -0x1.e15cc02b66c59p-30},
    {0x1.c38b2fp-1, 0x1.80bdb0d23e9d1p-29, -0x1.e2b5d38p-2, -0x1.bd8ec78362475p-36},
    {0x1.b72834p-1, 0x1.465b8f643960dp-27, -0x1.0738798p-1, -0x1.22ffed9697fafp-29},
    {0x1.a9b6628p-1, 0x1.0ea1a3033ec62p-29, -0x1.1c73b38p-1, -0x1.ae68c86c9774ap-29},
    {0x1.9b3e04p-1, 0x1.fce1d02cf11d8p-27, -0x1.30ff7f8p-1, -0x1.385c0d3840ce7p-27},
    {0x1.8bc8068p-1, 0x1.8a8ba05a743dap-28, -0x1.44cf32p-1, -0x1.4247758601da9p-27},
    {0x1.7b5df2p-1, 0x1.3557d76f0ac85p-28, -0x1.57d693p-1, -0x1.233b27e8a8df6p-27},
    {0x1.6a09e6p-1, 0x1.9fcef32422cbfp-27, -0x1.6a09e6p-1, -0x1.9fcef32422cbfp-27},
    {0x1.57d693p-1, 0x1.233b27e8a8df6p-27, -0x1.7b5df2p-1, -0x1.3557d76f0ac85p-28},
    {0x1.44cf32p-1, 0x1.4247758601da9p-27, -0x1.8bc8068p-1, -0x1.8a8ba05a743dap-28},
    {0x1.30ff7f8p-1, 0x1.385c0d3840ce7p-27, -0x1.9b3e04p-1, -0x1.fce1d02cf11d8p-27},
    {0x1.1c73b38p-1, 0x1.ae68c86c9774ap-29, -0x1.a9b6628p-1, -0x1.0ea1a3033ec62p-29},
    {0x1.0738798p-1, 0x1.22ffed9697fafp-29, -0x1.b72834p-1, -0x1.465b8f643960dp-27},
    {0x1.e2b5d38p-2, 0x1.bd8ec78362475p-36, -0x1.c38b2fp-1, -0x1.80bdb0d23e9d1p-29},
    {0x1.b5d1008p-2, 0x1.e15cc02b66c59p-30, -0x1.ced7afp-1, -0x1.0f31dcbc30929p-27},
    {0x1.87de2ap-2, 0x1.abaa58b469891p-28, -0x1.d906bc8p-1, -0x1.cca3518a2bf31p-27},
    {0x1.58f9a7p-2, 0x1.6ac7f73f8409p-28, -0x1.e2121p-1, -0x1.3da1b92feb389p-27},
    {0x1.2940628p-2, 0x1.b567c16a2d726p-28, -0x1.e9f415p-1, -0x1.b18b769760b1ep-27},
    {0x1.f19f978p-3, 0x1.90af8d57a4222p-30, -0x1.f0a7ef8p-1, -0x1.c9186b952c7aep-28},
    {0x1.8f8b838p-3, 0x1.1a6982ad92e64p-29, -0x1.f6297c8p-1, -0x1.fdd72c0ab10b9p-27},
    {0x1.2c81068p-3, 0x1.a3984e8898005p-29, -0x1.fa75578p-1, -0x1.c22945a85f573p-27},
    {0x1.917a6b8p-4, 0x1.0a6d0af87639dp-30, -0x1.fd88dap-1, -0x1.e89292cf04139p-28},
    {0x1.91f65fp-5, 0x1.0dd813e6ed42fp-33, -0x1.ff621ep-1, -0x1.bcb6bef1d421fp-28},
    {0x0p+0, 0x0p+0, -0x1p+0, 0x0p+0},
    {-0x1.91f65fp-5, -0x1.0dd813e6ed42fp-33, -0x1.ff621ep-1, -0x1.bcb6bef1d421fp-28},
    {-0x1.917a6b8p-4, -0x1.0a6d0af87639dp-30, -0x1.fd88dap-1, -0x1.e89292cf04139p-28},
    {-0x1.2c81068p-3, -0x1.a3984e8898005p-29, -0x1.fa75578p-1, -0x1.c22945a85f573p-27},
    {-0x1.8f8b838p-3, -0x1.1a6982ad92e64p-29, -0x1.f6297c8p-1, -0x1.fdd72c0ab10b9p-27},
    {-0x1.f19f978p-3, -0x1.90af8d57a4222p-30, -0x1.f0a7ef8p-1, -0x1.c9186b952c7aep-28},
    {-0x1.2940628p-2, -0x1.b567c16a2d726p-28, -0x1.e9f415p-1, -0x1.b18b769760b1ep-27},
    {-0x1.58f9a7p-2, -0x1.6ac7f73f8409p-28, -0x1.e2121p-1, -0x1.3da1b92feb389p-27},
    {-0x1.87de2ap-2, -0x1.abaa58b469891p-28, -0x1.d906bc8p-1, -0x1.cca3518a2bf31p-27},
    {-0x1.b5d1008p-2, -0x1.e15cc02b66c59p-30, -0x1.ced7afp-1, -0x1.0f31dcbc30929p-27},
    {-0x1.e2b5d38p-2, -0x1.bd8ec78362475p-36, -0x1.c38b2fp-1, -0x1.80bdb0d23e9d1p-29},
    {-0x1.0738798p-1, -0x1.22ffed9697fafp-29, -0x1.b72834p-1, -0x1.465b8f643960dp-27},
    {-0x1.1c73b38p-1, -0x1.ae68c86c9774ap-29, -0x1.a9b6628p-1, -0x1.0ea1a3033ec62p-29},
    {-0x1.30ff7f8p-1, -0x1.385c0d3840ce7p-27, -0x1.9b3e04p-1, -0x1.fce1d02cf11d8p-27},
    {-0x1.44cf32p-1, -0x1.4247758601da9p-27, -0x1.8bc8068p-1, -0x1.8a8ba05a743dap-28},
    {-0x1.57d693p-1, -0x1.233b27e8a8df6p-27, -0x1.7b5df2p-1, -0x1.3557d76f0ac85p-28},
    {-0x1.6a09e6p-1, -0x1.9fcef32422cbfp-27, -0x1.6a09e6p-1, -0x1.9fcef32422cbfp-27},
    {-0x1.7b5df2p-1, -0x1.3557d76f0ac85p-28, -0x1.57d693p-1, -0x1.233b27e8a8df6p-27},
    {-0x1.8bc8068p-1, -0x1.8a8ba05a743dap-28, -0x1.44cf32p-1, -0x1.4247758601da9p-27},
    {-0x1.9b3e04p-1, -0x1.fce1d02cf11d8p-27, -0x1.30ff7f8p-1, -0x1.385c0d3840ce7p-27},
    {-0x1.a9b6628p-1, -0x1.0ea1a3033ec62p-29, -0x1.1c73b38p-1, -0x1.ae68c86c9774ap-29},
    {-0x1.b72834p-1, -0x1.465b8f643960dp-27, -0x1.0738798p-1, -0x1.22ffed9697fafp-29},
    {-0x1.c38b2fp-1, -0x1.80bdb0d23e9d1p-29, -0x1.e2b5d38p-2, -0x1.bd8ec78362475p-36},
    {-0x1.ced7afp-1, -0x1.0f31dcbc30929p-27, -0x1.b5d1008p-2, -0x1.e15cc02b66c59p-30},
    {-0x1.d906bc8p-1, -0x1.cca3518a2bf31p-27, -0x1.87de2ap-2, -0x1.abaa58b469891p-28},
    {-0x1.e2121p-1, -0x1.3da1b92feb389p-27, -0x1.58f9a7p-2, -0x1.6ac7f73f8409p-28},
    {-0x1.e9f415p-1, -0x1.b18b769760b1ep-27, -0x1.2940628p-2, -0x1.b567c16a2d726p-28},
    {-0x1.f0a7ef8p-1, -0x1.c9186b952c7aep-28, -0x1.f19f978p-3, -0x1.90af8d57a4222p-30},
    {-0x1.f6297c8p-1, -0x1.fdd72c0ab10b9p-27, -0x1.8f8b838p-3, -0x1.1a6982ad92e64p-29},
    {-0x1.fa75578p-1, -0x1.c22945a85f573p-27, -0x1.2c81068p-3, -0x1.a3984e8898005p-29},
    {-0x1.fd88dap-1, -0x1.e89292cf04139p-28, -0x1.917a6b8p-4, -0x1.0a6d0af87639dp-30},
    {-0x1.ff621ep-1, -0x1.bcb6bef1d421fp-28, -0x1.91f65fp-5, -0x1.0dd813e6ed42fp-33},
    {-0x1p+0, 0x0p+0, 0x0p+0, 0x0p+0},
    {-0x1.ff621ep-1, -0x1.bcb6bef1d421fp-28, 0x1.91f65fp-5, 0x1.0dd813e6ed42fp-33},
    {-0x1.fd88dap-1, -0x1.e89292cf04139p-28, 0x1.917a6b8p-4, 0x1.0a6d0af87639dp-30},
    {-0x1.fa75578p-1, -0x1.c22945a85f573p-27, 0x1.2c81068p-3, 0x1.a3984e8898005p-29},
    {-0x1.f6297c8p-1, -0x1.fdd72c0ab10b9p-27, 0x1.8f8b838p-3, 0x1.1a6982ad92e64p-29},
    {-0x1.f0a7ef8p-1, -0x1.c9186b952c7aep-28, 0x1.f19f978p-3, 0x1.90af8d57a4222p-30},
    {-0x1.e9f415p-1, -0x1.b18b769760b1ep-27, 0x1.2940628p-2, 0x1.b567c16a2d726p-28},
    {-0x1.e2121p-1, -0x1.3da1b92feb389p-27, 0x1.58f9a7p-2, 0x1.6ac7f73f8409p-28},
    {-0x1.d906bc8p-1, -0x1.cca3518a2bf31p-27, 0x1.87de2ap-2, 0x1.abaa58b469891p-28},
    {-0x1.ced7afp-1, -0x1.0f31dcbc30929p-27, 0x1.b5d1008p-2, 0x1.e15cc02b66c59p-30},
    {-0x1.c38b2fp-1, -0x1.80bdb0d23e9d1p-29, 0x1.e2b5d38p-2, 0x1.bd8ec78362475p-36},
    {-0x1.b72834p-1, -0x1.465b8f643960dp-27, 0x1.0738798p-1, 0x1.22ffed9697fafp-29},
    {-0x1.a9b6628p-1, -0x1.0ea1a3033ec62p-29, 0x1.1c73b38p-1, 0x1.ae68c86c9774ap-29},
    {-0x1.9b3e04p-1, -0x1.fce1d02cf11d8p-27, 0x1.30ff7f8p-1, 0x1.385c0d3840ce7p-27},
    {-0x1.8bc8068p-1, -0x1.8a8ba05a743dap-28, 0x1.44cf32p-1, 0x1.4247758601da9p-27},
    {-0x1.7b5df2p-1, -0x1.3557d76f0ac85p-28, 0x1.57d693p-1, 0x1.233b27e8a8df6p-27},
    {-0x1.6a09e6p-1, -0x1.9fcef32422cbfp-27, 0x1.6a09e6p-1, 0x1.9fcef32422cbfp-27},
    {-0x1.57d693p-1, -0x1.233b27e8a8df6p-27, 0x1.7b5df2p-1, 0x1.3557d76f0ac85p-28},
    {-0x1.44cf32p-1, -0x1.4247758601da9p-27, 0x1.8bc8068p-1, 0x1.8a8ba05a743dap-28},
    {-0x1.30ff7f8p-1, -0x1.385c0d3840ce7p-27, 0x1.9b3e04p-1, 0x1.fce1d02cf11d8p-27},
    {-0x1.1c73b38p-1, -0x1.ae68c86c9774ap-29, 0x1.a9b6628p-1, 0x1.0ea1a3033ec62p-29},
    {-0x1.0738798p-1, -0x1.22ffed9697fafp-29, 0x1.b72834p-1, 0x1.465b8f643960dp-27},
    {-0x1.e2b5d38p-2, -0x1.bd8ec78362475p-36, 0x1.c38b2fp-1, 0x1.80bdb0d23e9d1p-29},
    {-0x1.b5d1008p-2, -0x1.e15cc02b66c59p-30, 0x1.ced7afp-1, 0x1.0f31dcbc30929p-27},
    {-0x1.87de2ap-2, -0x1.abaa58b469891p-28, 0x1.d906bc8p-1, 0x1.cca3518a2bf31p-27},
    {-0x1.58f9a7p-2, -0x1.6ac7f73f8409p-28, 0x1.e2121p-1, 0x1.3da1b92feb389p-27},
    {-0x1.2940628p-2, -0x1.b567c16a2d726p-28, 0x1.e9f415p-1, 0x1.b18b769760b1ep-27},
    {-0x1.f19f978p-3, -0x1.90af8d57a4222p-30, 0x1.f0a7ef8p-1, 0x1.c9186b952c7aep-28},
    {-0x1.8f8b838p-3, -0x1.1a6982ad92e64p-29, 0x1.f6297c8p-1, 0x1.fdd72c0ab10b9p-27},
    {-0x1.2c81068p-3, -0x1.a3984e8898005p-29, 0x1.fa75578p-1, 0x1.c22945a85f573p-27},
    {-0x1.917a6b8p-4, -0x1.0a6d0af87639dp-30, 0x1.fd88dap-1, 0x1.e89292cf04139p-28},
    {-0x1.91f65fp-5, -0x1.0dd813e6ed42fp-33, 0x1.ff621ep-1, 0x1.bcb6bef1d421fp-28},
};

// Overwrites sine and cosine only in the lanes whose bit is set in slowLanes, bit 0 for lane 0 and
// bit 1 for lane 1. The other lanes keep whatever the caller already holds there. For example,
// slowLanes = 2 recomputes lane 1 alone. Bits above bit 1 are ignored.
void SinCosFromLibrary(SignalPair x, int slowLanes, SignalPair& sine, SignalPair& cosine)
{
    for (int lane = 0; lane < 2; ++lane) {
        if (slowLanes & (1 << lane)) {
            // Both values come from the same argument, so a lane's sine and cosine still belong to
            // one angle when the fast results of the other lane are kept.
            sine[lane] = std::sin(x[lane]);
            cosine[lane] = std::cos(x[lane]);
        }
    }
}

} // namespace pair_trig

namespace {

// AVX-512 runs the sines faster on their own but slowed the whole engine down (the
// clock drops while it is in use), so AVX2 is the widest road taken.
int FindProcessorSineLanes()
{
    // This runs during dynamic initialization, whose order against the runtime's own processor
    // detection is not fixed, so the detection is set up here before the feature query.
    __builtin_cpu_init();
    // Only two widths come back: 4 with AVX2, 2 otherwise. The 4-lane path of SinOfValues is
    // compiled for AVX2 and may run only where this returned 4.
    return __builtin_cpu_supports("avx2") ? 4 : 2;
}

const int processorSineLanes = FindProcessorSineLanes(); // settled while the module loads

// Whether any lane has a bit set.
template <class B>
[[gnu::always_inline]] inline bool AnyBits(B bits)
{
    // A 2-lane vector is tested by ORing its lanes. A 4-lane vector is folded into its halves,
    // lanes 0|2 and 1|3, and the folded pair is then tested the same way.
    if constexpr (sizeof(B) == 16)
        return (bits[0] | bits[1]) != 0;
    else
        return AnyBits(__builtin_shufflevector(bits, bits, 0, 1) | __builtin_shufflevector(bits, bits, 2, 3));
}

// Whole vectors first, then what is left in halves, the last odd value on its own.
// Returns whether any value lies beyond the fast range (or is NaN or inf).
template <int kLanes>
[[gnu::always_inline]] inline bool SineLanesOf(const double* x, double* sine, int count)
{
    // V and B are vectors of kLanes doubles and of their bits; TrigVectors is sized in bytes, 8
    // per double.
    typedef typename pair_trig::TrigVectors<8 * kLanes>::Value V;
    typedef typename pair_trig::TrigVectors<8 * kLanes>::Bits B;
    // Gathers the slow lanes of all whole vectors. It is tested only once, after the loop, so a
    // single slow lane anywhere makes the result true.
    B slow{};
    // With count 0 or negative, neither the loop nor the tail runs: nothing is written and false
    // comes back.
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        V v;
        // Loads and stores go through memcpy, so x and sine need no vector alignment.
        std::memcpy(&v, x + i, sizeof v);
        // Clearing the sign bit gives |v|, and the comparison sets all bits in the lanes that
        // pass. After the ~, a lane is all ones when |v| <= kSinCosFastLimit fails, and NaN always
        // fails it.
        slow |= (B) ~((V)((B)v & ~pair_math::kSignBit) <= pair_trig::kSinCosFastLimit);
        // Every lane goes through the fast kernel, slow ones included. Their stored results are
        // not final: SinOfValues overwrites them when this function returns true.
        v = pair_trig::SineOfFastRange(v);
        std::memcpy(sine + i, &v, sizeof v);
    }
    bool anySlow = AnyBits(slow);
    if constexpr (kLanes > 2) {
        // What is left is fewer than kLanes values, handed down to half the width. With count = 7
        // and 4 lanes, values 0 to 3 go as a quad, 4 and 5 as a pair, and 6 alone.
        if (i < count)
            anySlow |= SineLanesOf<kLanes / 2>(x + i, sine + i, count - i);
    } else if (i < count) {
        // The last odd value fills both lanes of a pair and lane 0 of the result is kept, so
        // nothing past sine[i] is written.
        sine[i] = pair_trig::SineOfFastRange(SignalPair{x[i], x[i]})[0];
        // This is the vector loop's test written with fabs, so a NaN here also reports slow.
        anySlow |= !(std::fabs(x[i]) <= pair_trig::kSinCosFastLimit);
    }
    return anySlow;
}

// The 2-lane path, built for the file's baseline target. SinOfValues uses it for any lanes below
// 4.
bool SinesInPairs(const double* x, double* sine, int count)
{
    return SineLanesOf<2>(x, sine, count);
}

// target("avx2") compiles the always-inlined 4-lane body with AVX2 here, which is where 256-bit
// vectors pass by value. It must be reached only on a processor where FindProcessorSineLanes found
// AVX2.
__attribute__((target("avx2"))) bool SinesInQuads(const double* x, double* sine, int count)
{
    return SineLanesOf<4>(x, sine, count);
}

} // namespace

// Returns the detected width, 4 or 2, whether or not WideChainsAvailable() holds.
int ProcessorSineLanes()
{
    return processorSineLanes;
}

// Falls back to 2 lanes whenever WideChainsAvailable() is false, even on an AVX2 processor;
// otherwise it gives the detected width.
int SineLanes()
{
    return WideChainsAvailable() ? processorSineLanes : 2;
}

// Writes the sines of count values of x into sine. Any lanes of 4 or more take the AVX2 quad path,
// and every smaller value takes the pair path. The fast kernel runs first over all values, and the
// library handles only those it could not serve.
void SinOfValues(const double* x, double* sine, int count, int lanes)
{
    const bool anySlow = lanes >= 4 ? SinesInQuads(x, sine, count) : SinesInPairs(x, sine, count);
    // When every value passed the fast-range test, the kernel results are final and the second
    // pass is skipped.
    if (!anySlow)
        return;
    // Beyond the fast range (and for NaN, inf) the library takes over, through
    // SinPair's own call: the compiler may fuse sin and cos there into one.
    for (int i = 0; i < count; ++i) {
        // The same negated comparison as the vector test, so exactly the values marked slow there,
        // NaN included, are recomputed. Each goes into both lanes of a pair and lane 0 is kept.
        if (!(std::fabs(x[i]) <= pair_trig::kSinCosFastLimit))
            sine[i] = SinPair(SignalPair{x[i], x[i]})[0];
    }
}
