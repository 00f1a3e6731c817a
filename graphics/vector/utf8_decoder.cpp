#include "graphics/vector/utf8_decoder.h"

#include <array>

namespace ikit::igfx {

namespace {

// Byte classes. A lead byte's class is also how far 0xff shifts right to mask
// its payload bits.
enum ByteClass : uint8_t {
  kAscii = 0,          // 00..7f
  kCont80 = 1,         // 80..8f
  kLead2 = 2,          // c2..df
  kLead3 = 3,          // e1..ec, ee..ef
  kLeadED = 4,         // ed: the next byte stays below a0 (no surrogates)
  kLeadF4 = 5,         // f4: the next byte stays below 90 (nothing above U+10FFFF)
  kLead4 = 6,          // f1..f3
  kContA0 = 7,         // a0..bf
  kInvalid = 8,        // c0, c1 (overlong) and f5..ff
  kCont90 = 9,         // 90..9f
  kLeadE0 = 10,        // e0: the next byte is a0 or more (no overlongs)
  kLeadF0 = 11,        // f0: the next byte is 90 or more (no overlongs)
  kClassCount = 12,
};

// States are multiples of the class count so that state + class indexes the table.
enum State : uint8_t {
  kAccept = 0,
  kReject = 12,
  kNeed1 = 24,         // one continuation byte to go
  kNeed2 = 36,
  kAfterE0 = 48,
  kAfterED = 60,
  kAfterF0 = 72,
  kNeed3 = 84,
  kAfterF4 = 96,
  kStateEnd = 108,
};

constexpr std::array<uint8_t, 256> MakeClasses()
{
  std::array<uint8_t, 256> c{};
  for (int b = 0; b < 256; b++) {
    uint8_t k = kInvalid;
    if (b <= 0x7f) k = kAscii;
    else if (b <= 0x8f) k = kCont80;
    else if (b <= 0x9f) k = kCont90;
    else if (b <= 0xbf) k = kContA0;
    else if (b <= 0xc1) k = kInvalid;
    else if (b <= 0xdf) k = kLead2;
    else if (b == 0xe0) k = kLeadE0;
    else if (b == 0xed) k = kLeadED;
    else if (b <= 0xef) k = kLead3;
    else if (b == 0xf0) k = kLeadF0;
    else if (b <= 0xf3) k = kLead4;
    else if (b == 0xf4) k = kLeadF4;
    c[b] = k;
  }
  return c;
}

// Every move that is not listed rejects.
struct Move {
  uint8_t state, byteClass, next;
};
constexpr Move kMoves[] = {
    {kAccept, kAscii, kAccept},    {kAccept, kLead2, kNeed1},     {kAccept, kLead3, kNeed2},
    {kAccept, kLeadE0, kAfterE0},  {kAccept, kLeadED, kAfterED},  {kAccept, kLeadF0, kAfterF0},
    {kAccept, kLead4, kNeed3},     {kAccept, kLeadF4, kAfterF4},
    {kNeed1, kCont80, kAccept},    {kNeed1, kCont90, kAccept},    {kNeed1, kContA0, kAccept},
    {kNeed2, kCont80, kNeed1},     {kNeed2, kCont90, kNeed1},     {kNeed2, kContA0, kNeed1},
    {kNeed3, kCont80, kNeed2},     {kNeed3, kCont90, kNeed2},     {kNeed3, kContA0, kNeed2},
    {kAfterE0, kContA0, kNeed1},   {kAfterED, kCont80, kNeed1},   {kAfterED, kCont90, kNeed1},
    {kAfterF0, kCont90, kNeed2},   {kAfterF0, kContA0, kNeed2},   {kAfterF4, kCont80, kNeed2},
};

constexpr std::array<uint8_t, kStateEnd> MakeTransitions()
{
  std::array<uint8_t, kStateEnd> t{};
  for (auto& next : t) next = kReject;
  for (const Move& m : kMoves) t[m.state + m.byteClass] = m.next;
  return t;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();
constexpr std::array<uint8_t, kStateEnd> kTransitions = MakeTransitions();

}  // namespace

uint32_t Utf8Decode(uint32_t* state, uint32_t* codepoint, uint32_t byte)
{
  byte &= 0xff;
  const uint32_t type = kClasses[byte];
  *codepoint = *state != kAccept ? (*codepoint << 6) | (byte & 0x3fu) : (0xffu >> type) & byte;
  *state = kTransitions[*state + type];
  return *state;
}

}  // namespace ikit::igfx
