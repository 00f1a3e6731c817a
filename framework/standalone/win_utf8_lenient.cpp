// The lenient conversion, the message box that uses it, and the ANSI-road match.
#include <windows.h>

#include <cstdlib>

#include "framework/standalone/utf8_sequence.h"
#include "framework/standalone/win_utf8.h"
#include "framework/utf8.h"

namespace ikit {

namespace {

constexpr int kMessageUnits = 1024;

// Code points above 0xFFFF need a surrogate pair.
int UnitsOf(uint32_t codePoint)
{
    return codePoint > 0xFFFF ? 2 : 1;
}

// Writes the code point if it fits before end; false when it does not.
bool PutCodePoint(uint32_t codePoint, wchar_t*& out, const wchar_t* end)
{
    if (out + UnitsOf(codePoint) > end)
        return false;
    if (codePoint > 0xFFFF) {
        // For example, 0x1F600 becomes 0xF600, which gives the high unit 0xD83D and the low unit
        // 0xDE00.
        codePoint -= 0x10000;
        *out++ = static_cast<wchar_t>(0xD800 + (codePoint >> 10));
        *out++ = static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
        *out++ = static_cast<wchar_t>(codePoint);
    }
    return true;
}

// Converts for a message box: the stack buffer, or a heap one the holder frees.
class MessageText {
public:
    // A null text is converted as empty. A text rejected as unlikely UTF-8, or a failed
    // allocation, leaves Get null.
    explicit MessageText(const char* text) : text_(Utf8ToWideIfLikely(text ? text : "", stack_, sizeof(stack_), 0)) {}
    ~MessageText()
    {
        if (text_ != stack_)
            std::free(text_);
    }
    MessageText(const MessageText&) = delete;
    MessageText& operator=(const MessageText&) = delete;
    const wchar_t* Get() const { return text_; }

private:
    wchar_t stack_[kMessageUnits];
    wchar_t* text_;
};

}  // namespace

wchar_t* Utf8ToWideIfLikely(const char* text, wchar_t* buffer, int bufferBytes, int flags)
{
    if (!text)
        return nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // Long-form steps count as invalid here and are dropped from the output below.
    long long validBytes = 0, invalidBytes = 0, allBytes = 0, units = 0;
    for (const unsigned char* s = bytes; *s;) {
        const Utf8Step step = NextUtf8Step(s);
        allBytes += step.length;
        if (step.kind == Utf8Step::kMultiByte) {
            validBytes += step.length;
            units += UnitsOf(step.codePoint);
        } else if (step.kind == Utf8Step::kAscii) {
            ++units;
        } else {
            invalidBytes += step.length;
        }
        s += step.length;
    }
    // Text is rejected unless multi-byte bytes are at least five times the invalid bytes or at
    // least three quarters of all bytes. For example, "caf" plus a lone 0xE9 gives 0 valid, 1
    // invalid and 4 total, so the result is null. Pure ASCII has 0 of both, so it passes.
    if (!(flags & kUtf8Force) && validBytes < 5 * invalidBytes && validBytes * 4 < allBytes * 3)
        return nullptr;

    wchar_t* out = buffer;
    // One slot more than the counted units leaves room for the terminator, and each unit takes two
    // bytes.
    long long capacity = (units + 1);
    if (!buffer || bufferBytes < capacity * 2) {
        if (buffer && (flags & kUtf8CutToBuffer)) {
            // The cut keeps whole code points: PutCodePoint refuses a surrogate pair that would
            // not fit, and the loop stops there.
            capacity = bufferBytes / 2;
            if (capacity < 1)
                return nullptr;
        } else {
            out = static_cast<wchar_t*>(std::malloc(static_cast<size_t>(capacity) * 2));
            if (!out)
                return nullptr;
        }
    }
    wchar_t* write = out;
    const wchar_t* end = out + capacity - 1;  // room for the terminator
    for (const unsigned char* s = bytes; *s;) {
        const Utf8Step step = NextUtf8Step(s);
        s += step.length;
        // Invalid and long-form steps are skipped, so ANSI bytes simply vanish from the wide text.
        if (step.kind != Utf8Step::kAscii && step.kind != Utf8Step::kMultiByte)
            continue;
        if (!PutCodePoint(step.codePoint, write, end))
            break;
    }
    *write = 0;
    return out;
}

int MessageBoxUtf8(HWND owner, const char* text, const char* caption, UINT type)
{
    // A nonzero CheckUtf8 result for either text tries the wide box. Otherwise, or when either
    // conversion yields null, the narrow call gets the original bytes.
    if (CheckUtf8(text) != 0 || CheckUtf8(caption) != 0) {
        const MessageText wideText(text);
        const MessageText wideCaption(caption);
        if (wideText.Get() && wideCaption.Get())
            return MessageBoxW(owner, wideText.Get(), caption ? wideCaption.Get() : nullptr, type);
    }
    return MessageBoxA(owner, text, caption, type);
}

bool Utf8MatchesAnsiText(const char* utf8, const char* narrow)
{
    // Each UTF-8 step is matched against exactly one narrow byte. An invalid step compares its own
    // byte, and a long form compares '_'.
    const auto* u = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
    const auto* n = reinterpret_cast<const unsigned char*>(narrow ? narrow : "");
    while (*u && *n) {
        const Utf8Step step = NextUtf8Step(u);
        const uint32_t wanted = step.codePoint;
        // For example, "caf" followed by one two-byte character matches "caf?". Both texts must
        // also end together for a match.
        if (wanted != *n && !(wanted >= 128 && *n == '?'))
            return false;
        u += step.length;
        ++n;
    }
    return *u == 0 && *n == 0;
}

}  // namespace ikit
