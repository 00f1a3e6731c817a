/*
 * Holds the bounded text helpers. Two private coders each handle one character. The public
 * converters loop over them and check the room before each character is written, so the output
 * ends on a whole character and is always terminated. The file also has a bounded UTF-16 copy, a
 * zero-padded field copy and the hex form of a 16-byte id.
 */
#include "strings.h"

#include <cstdio>
#include <cstring>

namespace vst3 {

namespace {

// Stands in for malformed UTF-8 and for unpaired surrogates.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at text; returns the bytes it took (0 at the end).
int32 decodeUtf8(const unsigned char* text, char32_t& cp) {
  const unsigned char lead = text[0];
  // Returning 0 at the terminator is what ends the loop in utf8ToUtf16.
  if (lead == 0) return 0;
  if (lead < 0x80) return cp = lead, 1;
  int32 extra = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  // The lead byte's pattern gives the count of continuation bytes and its payload bits. The
  // minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it becomes U+FFFD.
  if ((lead & 0xE0) == 0xC0) extra = 1, value = lead & 0x1F, minimum = 0x80;
  else if ((lead & 0xF0) == 0xE0) extra = 2, value = lead & 0x0F, minimum = 0x800;
  else if ((lead & 0xF8) == 0xF0) extra = 3, value = lead & 0x07, minimum = 0x10000;
  else return cp = kReplacement, 1;
  for (int32 i = 1; i <= extra; ++i) {
    // Returning i consumes only the bytes before the bad one. That byte, which may be the
    // terminator, is read again as a new character: E2 41 gives U+FFFD and then 'A'.
    if ((text[i] & 0xC0) != 0x80) return cp = kReplacement, i;
    value = value << 6 | (text[i] & 0x3F);
  }
  // Surrogate code points and values above 0x10FFFF are replaced too, but all their bytes are
  // still consumed.
  const bool valid = value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  cp = valid ? value : kReplacement;
  return extra + 1;
}

// The value must be at most 0x10FFFF and out must have room for 4 bytes.
int32 encodeUtf8(char32_t cp, char* out) {
  if (cp < 0x80) return out[0] = static_cast<char>(cp), 1;
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | cp >> 6);
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | cp >> 12);
    out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | cp >> 18);
  out[1] = static_cast<char>(0x80 | (cp >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

}  // namespace

// A null text counts as empty.
int32 length16(const TChar* text, int32 maxUnits) {
  int32 n = 0;
  if (text != nullptr)
    while (n < maxUnits && text[n] != 0) ++n;
  return n;
}

int32 utf8ToUtf16(const char* utf8, TChar* out, int32 roomUnits) {
  // Without room even for the terminator, nothing is written.
  if (out == nullptr || roomUnits <= 0) return 0;
  int32 written = 0;
  const auto* in = reinterpret_cast<const unsigned char*>(utf8 != nullptr ? utf8 : "");
  char32_t cp = 0;
  for (int32 used; (used = decodeUtf8(in, cp)) > 0; in += used) {
    const int32 units = cp >= 0x10000 ? 2 : 1;
    // One unit is kept for the terminator, and the loop stops rather than skips, so no later short
    // character follows a dropped one. With roomUnits 3 and "a" followed by U+1F600, 'a' takes 1
    // unit, and 1 + 2 > 2 stops the loop.
    if (written + units > roomUnits - 1) break;
    if (units == 2) {
      // For U+1F600 the offset is 0xF600, which gives 0xD83D here and 0xDE00 below.
      out[written++] = static_cast<TChar>(0xD800 + ((cp - 0x10000) >> 10));
      out[written++] = static_cast<TChar>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out[written++] = static_cast<TChar>(cp);
    }
  }
  out[written] = 0;
  return written;
}

int32 utf16ToUtf8(const TChar* text, int32 maxUnits, char* out, int32 roomBytes) {
  if (out == nullptr || roomBytes <= 0) return 0;
  const int32 length = length16(text, maxUnits);
  int32 written = 0;
  for (int32 i = 0; i < length; ++i) {
    char32_t cp = text[i];
    // A high half counts as a pair only if the next unit is a low half; the ++i then consumes it.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (cp >= 0xD800 && cp <= 0xDFFF)
      cp = kReplacement;
    char bytes[4];
    const int32 n = encodeUtf8(cp, bytes);
    // A character that does not fit is not cut: the loop stops, keeping one byte for the
    // terminator.
    if (written + n > roomBytes - 1) break;
    for (int32 k = 0; k < n; ++k) out[written++] = bytes[k];
  }
  out[written] = 0;
  return written;
}

void copy16(TChar* out, int32 roomUnits, const TChar* text, int32 maxUnits) {
  if (out == nullptr || roomUnits <= 0) return;
  // Reads no further than maxUnits and no further than the room less one for the terminator.
  int32 n = length16(text, maxUnits < roomUnits - 1 ? maxUnits : roomUnits - 1);
  // Never end on the first half of a surrogate pair.
  if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF && n == roomUnits - 1) --n;
  for (int32 i = 0; i < n; ++i) out[i] = text[i];
  out[n] = 0;
}

void copyField(char* field, int32 width, const char* text) {
  if (field == nullptr || width <= 0) return;
  int32 i = 0;
  // Stops at width - 1, so at least the last byte of the field is zero.
  for (; text != nullptr && i < width - 1 && text[i] != 0; ++i) field[i] = text[i];
  // Zero-fills the rest, so no stale bytes stay behind the text.
  for (; i < width; ++i) field[i] = 0;
}

void uidToString(const char* uid, char out[33]) {
  // Read as a GUID: the first three fields come back in their declared order.
  Fuid id{};
  // Exactly 16 bytes are read from uid; out gets 32 digits plus the terminator.
  std::memcpy(id.bytes, uid, 16);
  std::snprintf(out, 33, "%08X%08X%08X%08X", static_cast<unsigned>(id.word(1)), static_cast<unsigned>(id.word(2)),
                static_cast<unsigned>(id.word(3)), static_cast<unsigned>(id.word(4)));
}

}  // namespace vst3
