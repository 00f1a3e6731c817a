#include "plugin/editor/value_text.h"

#include <cmath>
#include <cstring>
#include <string>

#include "framework/number_text.h"
#include "plugin/parameter_table.h"

namespace {

bool LabelIs(const char* unit, const char* a, const char* b = nullptr)
{
    return std::strcmp(unit, a) == 0 || (b && std::strcmp(unit, b) == 0);
}

const char* UnitOf(int paramIndex)
{
    return paramIndex >= 0 && paramIndex < kNumParams && kParamUnits[paramIndex] ? kParamUnits[paramIndex] : "";
}

// How a value is shown: fixed decimals, an optional sign, a divisor and the unit text after it.
struct ValueFormat {
    int decimals;
    bool plusSign;
    double divisor;
    const char* suffix;
};

ValueFormat ChooseFormat(const char* unit, double value)
{
    // The kHz test sees the unrounded value, so 999.6 shows as "1000 Hz"; a NaN
    // fails both tests and takes the whole-number form.
    if (LabelIs(unit, "Hz")) {
        if (value >= 1000.0) return {2, false, 1000.0, " kHz"};
        if (value < 10.0) return {2, false, 1.0, " Hz"};
        return {0, false, 1.0, " Hz"};
    }
    if (LabelIs(unit, "ms")) return {value < 1.0 ? 1 : 0, false, 1.0, " ms"};
    if (LabelIs(unit, "s")) return {2, false, 1.0, " s"};
    if (LabelIs(unit, "dB")) return {1, false, 1.0, " dB"};
    if (LabelIs(unit, "dBFS")) return {1, false, 1.0, " dBFS"};
    if (LabelIs(unit, "deg", "degrees")) return {0, false, 1.0, " deg"};
    if (LabelIs(unit, "oct", "octaves")) return {2, false, 1.0, " oct"};
    if (LabelIs(unit, "x")) return {2, false, 1.0, " x"};
    if (LabelIs(unit, "%")) return {0, false, 1.0, " %"};
    if (LabelIs(unit, "st")) return {1, true, 1.0, " st"};
    if (LabelIs(unit, "bits")) return {0, false, 1.0, " bits"};
    return {2, false, 1.0, ""};
}

// The unit words a label accepts after a typed number, and what each does to it.
struct SuffixRule {
    const char* suffix;  // folded: no blanks, lower case
    double multiplier;
    double divisor;
};

struct UnitRules {
    const char* labels[2];
    SuffixRule rules[5];
};

constexpr SuffixRule kEnd = {nullptr, 1.0, 1.0};

const UnitRules kUnitRules[] = {
    {{"Hz"}, {{"", 1, 1}, {"hz", 1, 1}, {"k", 1000, 1}, {"khz", 1000, 1}, kEnd}},
    {{"ms"}, {{"", 1, 1}, {"ms", 1, 1}, {"s", 1000, 1}, kEnd}},
    {{"s"}, {{"", 1, 1}, {"s", 1, 1}, {"ms", 1, 1000}, kEnd}},
    {{"dB", "dBFS"}, {{"", 1, 1}, {"db", 1, 1}, {"dbfs", 1, 1}, kEnd}},
    {{"deg", "degrees"}, {{"", 1, 1}, {"deg", 1, 1}, {"degree", 1, 1}, {"degrees", 1, 1}, kEnd}},
    {{"oct", "octaves"}, {{"", 1, 1}, {"oct", 1, 1}, {"octave", 1, 1}, {"octaves", 1, 1}, kEnd}},
    {{"%"}, {{"", 1, 1}, {"%", 1, 1}, kEnd}},
    {{"x"}, {{"", 1, 1}, {"x", 1, 1}, kEnd}},
    {{"st"}, {{"", 1, 1}, {"st", 1, 1}, {"semitone", 1, 1}, {"semitones", 1, 1}, kEnd}},
    {{"bits"}, {{"", 1, 1}, {"bit", 1, 1}, {"bits", 1, 1}, kEnd}},
};

// Any other label takes a bare number only.
constexpr SuffixRule kBareNumberOnly[] = {{"", 1, 1}, kEnd};

const SuffixRule* RulesFor(const char* unit)
{
    for (const UnitRules& entry : kUnitRules)
        if (LabelIs(unit, entry.labels[0], entry.labels[1]))
            return entry.rules;
    return kBareNumberOnly;
}

bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Blanks dropped wherever they stand and A-Z lowered; every other byte (UTF-8
// included) stays as it is, so a unit like "°" is simply not accepted.
std::string FoldSuffix(const char* text)
{
    std::string folded;
    for (; *text; ++text) {
        const char c = *text;
        if (IsAsciiBlank(c)) continue;
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

// Copies as much of text as fits, terminated.
void CopyCut(const char* text, char*& out, char* last)
{
    while (*text && out < last)
        *out++ = *text++;
    *out = 0;
}

}  // namespace

void FormatValueForUnit(const char* unit, double value, char* out, int capacity)
{
    if (!out || capacity <= 0) return;
    const ValueFormat format = ChooseFormat(unit ? unit : "", value);
    char number[ikit::kNumberTextSize];
    ikit::FormatFixed(value / format.divisor, format.decimals, format.plusSign, number, sizeof number);
    char* end = out;
    char* last = out + capacity - 1;
    CopyCut(number, end, last);
    CopyCut(format.suffix, end, last);
}

void FormatParamValue(int paramIndex, double value, char* out, int capacity)
{
    FormatValueForUnit(UnitOf(paramIndex), value, out, capacity);
}

void FormatEntryText(double value, char* out, int capacity)
{
    ikit::FormatGeneral(value, 8, out, capacity);
}

bool ParseValueForUnit(const char* unit, const char* text, double* out)
{
    if (!text || !out) return false;
    const char* end = text;
    const std::optional<double> number = ikit::ParseLeadingNumber(text, &end);
    if (!number) return false;
    *out = *number;
    const std::string suffix = FoldSuffix(end);
    for (const SuffixRule* rule = RulesFor(unit ? unit : ""); rule->suffix; ++rule) {
        if (suffix == rule->suffix) {
            *out = *out * rule->multiplier / rule->divisor;
            return std::isfinite(*out);
        }
    }
    return false;
}

bool ParseParamValue(int paramIndex, const char* text, double* out)
{
    return ParseValueForUnit(UnitOf(paramIndex), text, out);
}
