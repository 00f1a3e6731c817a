// Basic types, result codes and 16-byte ids of the VST3 binary interface
// (Windows x64 layout). Declarations only; any thread.
#pragma once

#include <cstdint>
#include <cstring>

// The interfaces use the COM calling convention; on x64 that is the one
// Microsoft convention, so the attribute only documents intent there.
#if defined(_WIN32)
#define VST3_CALL __stdcall
#else
#define VST3_CALL
#endif

namespace vst3 {

using int8 = char;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

using char8 = char;
using char16 = char16_t;
using TChar = char16;
using TBool = uint8;
using tresult = int32;
using TUID = char[16];
using CString = const char8*;
using FIDString = const char8*;
using String128 = TChar[128];

static_assert(sizeof(TChar) == 2 && sizeof(TBool) == 1 && sizeof(tresult) == 4);
static_assert(sizeof(TUID) == 16 && sizeof(String128) == 256);

// Result codes as COM defines them, which Windows hosts expect. Plain
// tresult constants, so that every answer has the one type.
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = kResultOk;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kNoInterface = static_cast<tresult>(0x80004002);
inline constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057);
inline constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001);
inline constexpr tresult kInternalError = static_cast<tresult>(0x80004005);
inline constexpr tresult kNotInitialized = static_cast<tresult>(0x8000FFFF);
inline constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000E);

inline constexpr const char* kVstVersionString = "VST 3.8.1";

// A 16-byte interface or class id, stored in the Windows GUID order: word 1
// little-endian, word 2 as two little-endian halves (high half first), words 3
// and 4 most significant byte first. Converts to the raw TUID pointer that
// the interfaces pass around.
struct Fuid {
  char bytes[16];

  static constexpr Fuid fromWords(uint32 l1, uint32 l2, uint32 l3, uint32 l4) {
    Fuid id{};
    const uint32 order[16][2] = {{0, 0},  {0, 8},  {0, 16}, {0, 24}, {1, 16}, {1, 24},
                                 {1, 0},  {1, 8},  {2, 24}, {2, 16}, {2, 8},  {2, 0},
                                 {3, 24}, {3, 16}, {3, 8},  {3, 0}};
    const uint32 words[4] = {l1, l2, l3, l4};
    for (int i = 0; i < 16; ++i)
      id.bytes[i] = static_cast<char>((words[order[i][0]] >> order[i][1]) & 0xFF);
    return id;
  }

  // The declared word n (1..4) back from the bytes.
  constexpr uint32 word(int n) const {
    auto b = [this](int i) { return static_cast<uint32>(static_cast<uint8>(bytes[i])); };
    switch (n) {
      case 1: return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
      case 2: return b(4) << 16 | b(5) << 24 | b(6) | b(7) << 8;
      case 3: return b(8) << 24 | b(9) << 16 | b(10) << 8 | b(11);
      default: return b(12) << 24 | b(13) << 16 | b(14) << 8 | b(15);
    }
  }

  constexpr operator const char*() const { return bytes; }
};
static_assert(sizeof(Fuid) == 16);

inline bool sameUid(const char* a, const char* b) {
  return a != nullptr && b != nullptr && std::memcmp(a, b, 16) == 0;
}

}  // namespace vst3
