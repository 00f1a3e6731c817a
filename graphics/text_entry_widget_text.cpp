/*
 * Converts between UTF-8 and the UTF-16 units that the text entry edits. DecodeUtf8Sequence reads
 * one sequence at a time, and where a sequence is bad it takes the single lead byte.
 * TextEntryUtf8ToWide runs it up to the terminator and splits supplementary code points into
 * surrogate pairs. TextEntryWideToUtf8 joins well-formed pairs and writes each code point through
 * AppendUtf8. EncodeUtf8CodePoint writes a single code point, with its terminator, into a caller's
 * fixed buffer, and also uses AppendUtf8.
 */
#include "graphics/text_entry_widget_text.h"

namespace ikit::igfx {

namespace {

// A continuation byte has 10 in its top two bits. A byte at or past available never counts, so a
// sequence cut short by the end fails instead of reading further.
bool IsContinuation(const unsigned char* s, int at, int available)
{
    return at < available && (s[at] & 0xC0) == 0x80;
}

// Checks the count bytes that follow the lead byte.
bool HasContinuations(const unsigned char* s, int count, int available)
{
    for (int i = 1; i <= count; ++i)
        if (!IsContinuation(s, i, available))
            return false;
    return true;
}

// Writes the shortest form for the value's range, and four bytes for any value above 0xFFFF.
void AppendUtf8(std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint <= 0xFFFF) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

int DecodeUtf8Sequence(const char* text, int available, uint32_t& codePoint)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    // An empty range or a zero byte ends the text, and 0 bytes are taken.
    if (available <= 0 || s[0] == 0) {
        codePoint = 0;
        return 0;
    }
    const unsigned char lead = s[0];
    codePoint = lead;
    if (lead < 0x80)
        return 1;
    // The lead byte's top bits choose the length, and the last test refuses overlong forms. For
    // example, C0 80 fails here and falls through, yielding 0xC0 with one byte taken.
    if ((lead & 0xE0) == 0xC0 && HasContinuations(s, 1, available) && (lead & 0x1E) != 0) {
        codePoint = ((lead & 0x1Fu) << 6) | (s[1] & 0x3Fu);
        return 2;
    }
    // A three-byte form is overlong, and refused, when it would decode below 0x800. For example,
    // E2 82 AC decodes to 0x20AC.
    if ((lead & 0xF0) == 0xE0 && HasContinuations(s, 2, available) && ((lead & 0x0F) != 0 || (s[1] & 0x20) != 0)) {
        codePoint = ((lead & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
        return 3;
    }
    // A four-byte form is refused when it would decode below 0x10000.
    if ((lead & 0xF8) == 0xF0 && HasContinuations(s, 3, available) && ((lead & 0x07) != 0 || (s[1] & 0x30) != 0)) {
        codePoint = ((lead & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
        return 4;
    }
    // Forms beyond Unicode: recognised so that their bytes go together, shown as one mark.
    if ((lead & 0xFC) == 0xF8 && HasContinuations(s, 4, available)) {
        codePoint = '_';
        return 5;
    }
    if ((lead & 0xFE) == 0xFC && HasContinuations(s, 5, available)) {
        codePoint = '_';
        return 6;
    }
    // Anything else, a stray continuation byte included, is taken alone as its own byte value.
    return 1;
}

std::u16string TextEntryUtf8ToWide(const char* text)
{
    std::u16string out;
    if (!text)
        return out;
    uint32_t codePoint = 0;
    // Six bytes is the longest sequence; the terminator stops every one earlier.
    for (int used; (used = DecodeUtf8Sequence(text, 6, codePoint)) > 0; text += used) {
        // For example, U+1F600 minus 0x10000 is 0xF600. Its top ten bits give D83D and its low ten
        // bits give DE00.
        if (codePoint >= 0x10000 && codePoint <= 0x10FFFF) {
            out += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(codePoint & 0xFFFF);
        }
    }
    return out;
}

std::string TextEntryWideToUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t codePoint = text[i];
        // A high surrogate is joined only with a low surrogate directly after it, and ++i then
        // skips that low unit.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF)
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[++i] - 0xDC00);
        AppendUtf8(out, codePoint);
    }
    return out;
}

int EncodeUtf8CodePoint(char* buffer, int32_t codePoint, int capacity)
{
    // Below two bytes there is no room for a character and a terminator. A one-byte buffer is set
    // to empty, and 0 is returned.
    if (capacity < 2) {
        if (capacity == 1)
            buffer[0] = 0;
        return 0;
    }
    const uint32_t cp = codePoint < 0 ? 0u : static_cast<uint32_t>(codePoint);
    int bytes = 0;
    // Each length needs one more byte of capacity for the terminator. For example, capacity 3
    // takes code points up to 0x7FF, but 0x800 is written as '_'.
    if (cp < 0x80)
        bytes = 1;
    else if (cp < 0x800 && capacity > 2)
        bytes = 2;
    else if (cp < 0x10000 && capacity > 3)
        bytes = 3;
    else if (cp < 0x200000 && capacity > 4)
        bytes = 4;
    if (bytes == 0) {
        buffer[0] = '_';
        buffer[1] = 0;
        return 1;
    }
    std::string encoded;
    AppendUtf8(encoded, cp);
    // AppendUtf8 writes four bytes for anything above 0xFFFF, which fits the 21 bits kept here.
    for (int i = 0; i < bytes; ++i)
        buffer[i] = encoded[i];
    buffer[bytes] = 0;
    return bytes;
}

}  // namespace ikit::igfx
