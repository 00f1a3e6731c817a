/*
 * Classifies the next UTF-8 sequence by its lead byte, then checks the continuation bytes and
 * decodes the code point. A sequence that is truncated, overlong or out of range becomes a
 * one-byte invalid step, so a caller can always advance.
 */
#include "framework/standalone/utf8_sequence.h"

namespace ikit {

namespace {

bool IsContinuation(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The terminator is not a continuation byte, so the loop stops there and never reads past the
// text.
bool Continues(const unsigned char* text, int count)
{
    for (int i = 1; i <= count; ++i)
        if (!IsContinuation(text[i]))  // the terminator stops the walk here too
            return false;
    return true;
}

}  // namespace

Utf8Step NextUtf8Step(const unsigned char* text)
{
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return {Utf8Step::kAscii, 1, lead};
    int trail = 0;
    uint32_t minimum = 0;
    // Leads 0xC0 and 0xC1 fall through to invalid because every sequence they start is overlong.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        trail = 3;
        minimum = 0x10000;
    } else if (lead >= 0xF8 && lead <= 0xFD) {
        const int longTrail = lead <= 0xFB ? 4 : 5;
        if (Continues(text, longTrail))
            return {Utf8Step::kLongForm, longTrail + 1, '_'};
        return {Utf8Step::kInvalidByte, 1, lead};
    } else {
        return {Utf8Step::kInvalidByte, 1, lead};
    }
    if (!Continues(text, trail))
        return {Utf8Step::kInvalidByte, 1, lead};
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 trail bytes. For
    // example, C4 80 gives (0x04 << 6) | 0x00 = 0x100.
    uint32_t codePoint = lead & (0x3F >> trail);
    for (int i = 1; i <= trail; ++i)
        codePoint = codePoint << 6 | (text[i] & 0x3F);
    // Overlong forms, and code points UTF-16 cannot carry, start no valid sequence.
    if (codePoint < minimum || codePoint > 0x10FFFF)
        return {Utf8Step::kInvalidByte, 1, lead};
    // E0 80 80 decodes to 0, which is below 0x800, and F4 90 80 80 decodes to 0x110000, so both
    // are rejected above.
    return {Utf8Step::kMultiByte, trail + 1, codePoint};
}

}  // namespace ikit
