#pragma once
// Byte-at-a-time UTF-8 decoder driven by a byte-class table and a state
// transition table. It refuses overlong forms, surrogates and code points above
// U+10FFFF; once it refuses it stays refused. Pure function, any thread.

#include <cstdint>

namespace ikit::igfx {

inline constexpr uint32_t kUtf8Accept = 0;
inline constexpr uint32_t kUtf8Reject = 12;

// Feeds one byte. Returns the new state: kUtf8Accept when *codepoint holds a
// complete code point, kUtf8Reject for a refused sequence, else mid-sequence.
uint32_t Utf8Decode(uint32_t* state, uint32_t* codepoint, uint32_t byte);

}  // namespace ikit::igfx
