/*
 * Table-driven checks of value text: FormatValueForUnit output for each unit label,
 * ParseValueForUnit results for each unit, the eight-significant-digit form of FormatEntryText,
 * the parameter-level wrappers, and truncation into short buffers. The table checks are plain
 * functions so that the CommaLocale fixture can rerun them under a decimal-comma locale and demand
 * the same results.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "plugin/editor/value_text.h"
#include "plugin/parameter_table.h"

namespace {

struct FormatCase {
    const char* unit;
    double value;
    const char* text;
};

// The unit label chooses the precision. 1000 Hz already shows as kHz, while 999.6 stays in Hz
// because the kHz test runs before rounding, and then rounds to 1000 Hz. Labels not matched
// exactly, such as hz or kHz, get two decimals and no unit.
const FormatCase kFormatCases[] = {
    {"Hz", 1200, "1.20 kHz"},
    {"Hz", 1000, "1.00 kHz"},
    {"Hz", 700, "700 Hz"},
    {"Hz", 0.3, "0.30 Hz"},
    {"Hz", 0.125, "0.12 Hz"},  // ties round to even, as printf does
    {"Hz", 12, "12 Hz"},
    {"Hz", 999.6, "1000 Hz"},  // the kHz test sees the unrounded value
    {"Hz", 9.999, "10.00 Hz"},
    {"Hz", std::numeric_limits<double>::quiet_NaN(), "nan Hz"},
    {"ms", 0.1, "0.1 ms"},
    {"ms", 0.96, "1.0 ms"},
    {"ms", 250, "250 ms"},
    {"s", 1.5, "1.50 s"},
    {"dB", -6, "-6.0 dB"},
    {"dBFS", -24, "-24.0 dBFS"},
    {"deg", 90, "90 deg"},
    {"degrees", 45.4, "45 deg"},
    {"oct", 4, "4.00 oct"},
    {"octaves", 0.35, "0.35 oct"},
    {"x", 2, "2.00 x"},
    {"%", 50, "50 %"},
    {"%", -95, "-95 %"},
    {"st", 3, "+3.0 st"},
    {"st", 0, "+0.0 st"},
    {"st", -2.25, "-2.2 st"},
    {"bits", 24, "24 bits"},
    {"", 0.7, "0.70"},
    {"hz", 700, "700.00"},  // labels are compared exactly
    {"kHz", 1.5, "1.50"},
};

struct ParseCase {
    const char* unit;
    const char* text;
    std::optional<double> value;  // empty: rejected
};

// An empty optional marks a case that must be rejected.
const std::optional<double> kRejected;

// Unit words are expected to match regardless of case and spacing. Hex is accepted, so 0x10 gives
// 16. 1e308k is rejected because multiplying by 1000 overflows, while 1e-400 underflows to an
// accepted 0.
const ParseCase kParseCases[] = {
    {"Hz", "1.2k", 1200},
    {"Hz", " 1.2 kHz ", 1200},
    {"Hz", "1.2KHZ", 1200},
    {"Hz", " 1.2 K h Z\t", 1200},
    {"Hz", "1200hz", 1200},
    {"Hz", "1200", 1200},
    {"Hz", "1.2 kilohertz", kRejected},
    {"Hz", "1 2", kRejected},
    {"Hz", "1.2e", kRejected},
    {"Hz", "0x10", 16},
    {"Hz", "1e308k", kRejected},  // not finite once converted
    {"ms", "0.5s", 500},
    {"ms", "500 ms", 500},
    {"ms", "500 sec", kRejected},
    {"s", "250ms", 0.25},
    {"s", "1.5 S", 1.5},
    {"dB", "-24 db", -24},
    {"dB", "-24dbfs", -24},
    {"dBFS", "-24 dB", -24},
    {"deg", "90 degrees", 90},
    {"deg", "90°", kRejected},
    {"degrees", "45deg", 45},
    {"oct", "2 octaves", 2},
    {"oct", "12%", kRejected},
    {"octaves", "1 octave", 1},
    {"%", "12%", 12},
    {"%", "150", 150},  // the range is not checked here
    {"x", "2x", 2},
    {"st", "-3 semitones", -3},
    {"bits", "16 bit", 16},
    {"", "0.7", 0.7},
    {"", "0.7 x", kRejected},
    {"", "", kRejected},
    {"", "abc", kRejected},
    {"Hz", "Hz", kRejected},
    {"", "nan", kRejected},
    {"", "inf", kRejected},
    {"", "1e999", kRejected},
    {"", "1e-400", 0},
    {"", "1e3", 1000},
    {"", " \t+5", 5},
    {"", "+-5", kRejected},
    {"", ".5", 0.5},
    {"", "5.", 5},
};

std::string Formatted(const char* unit, double value)
{
    char text[64];
    FormatValueForUnit(unit, value, text, sizeof text);
    return text;
}

void CheckFormatTable()
{
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(Formatted(c.unit, c.value), c.text) << "unit \"" << c.unit << "\" value " << c.value;
}

void CheckParseTable()
{
    for (const ParseCase& c : kParseCases) {
        // The value starts at a sentinel and is only compared when the parse accepts.
        double value = -12345.0;
        const bool accepted = ParseValueForUnit(c.unit, c.text, &value);
        EXPECT_EQ(accepted, c.value.has_value()) << "unit \"" << c.unit << "\" text \"" << c.text << "\"";
        // Checking c.value avoids dereferencing an empty optional when a case expected to fail is
        // wrongly accepted; that case has already failed above.
        if (accepted && c.value) {
            EXPECT_EQ(value, *c.value) << "unit \"" << c.unit << "\" text \"" << c.text << "\"";
        }
    }
}

struct EntryCase {
    double value;
    const char* text;
};

// 0.3f widened to double shows its float error at eight digits. 123456785 has nine digits, so the
// tie at the eighth goes to even 8, giving 1.2345678e+08.
const EntryCase kEntryCases[] = {
    {0.3, "0.3"},
    {static_cast<double>(0.3f), "0.30000001"},
    {700, "700"},
    {-24, "-24"},
    {123456785, "1.2345678e+08"},  // a tie at the eighth digit goes to even
    {1e-5, "1e-05"},
};

void CheckEntryTable()
{
    for (const EntryCase& c : kEntryCases) {
        char text[64];
        FormatEntryText(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

// A host may run with a decimal comma; the editor's numbers must not follow it.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the locale is unavailable, the assertion fails the test rather than letting it run
        // under the C locale.
        ASSERT_NE(std::setlocale(LC_ALL, "German_Germany.1252"), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // Restores the C locale so that tests run after this one see a decimal point again.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

}  // namespace

TEST(ValueText, FormatsEveryUnitLabel)
{
    CheckFormatTable();
}

TEST(ValueText, ParsesNumbersWithUnitWords)
{
    CheckParseTable();
}

TEST(ValueText, EntryTextHasEightSignificantDigits)
{
    CheckEntryTable();
}

TEST_F(CommaLocale, FormattingKeepsTheDecimalPoint)
{
    CheckFormatTable();
    CheckEntryTable();
}

TEST_F(CommaLocale, ParsingKeepsTheDecimalPoint)
{
    CheckParseTable();
}

// The parameter id picks the unit: kCenter formats as Hz, kEnvelopeThreshold as dBFS and kQ
// without a label. A null text is rejected.
TEST(ValueText, ParameterUnitsDecide)
{
    char text[64];
    FormatParamValue(kCenter, 1200, text, sizeof text);
    EXPECT_STREQ(text, "1.20 kHz");
    FormatParamValue(kEnvelopeThreshold, -24, text, sizeof text);
    EXPECT_STREQ(text, "-24.0 dBFS");
    FormatParamValue(kQ, 0.7, text, sizeof text);
    EXPECT_STREQ(text, "0.70");

    double value = 0.0;
    EXPECT_TRUE(ParseParamValue(kLowCut, "0.1k", &value));
    EXPECT_EQ(value, 100.0);
    EXPECT_TRUE(ParseParamValue(kDuckRelease, "1.5 s", &value));
    EXPECT_EQ(value, 1500.0);
    EXPECT_FALSE(ParseParamValue(kMix, "50 ms", &value));
    EXPECT_FALSE(ParseParamValue(kCenter, nullptr, &value));
}

TEST(ValueText, ShortBuffersGetCutTerminatedText)
{
    struct CutCase {
        int capacity;
        const char* text;
    };
    // The capacity includes the terminator. A capacity of 9 fits the 8 characters of 1.20 kHz, 8
    // cuts them to 7, and 1 leaves an empty string.
    const CutCase cases[] = {{9, "1.20 kHz"}, {8, "1.20 kH"}, {5, "1.20"}, {2, "1"}, {1, ""}};
    for (const CutCase& c : cases) {
        char buffer[16];
        // Filling with # first lets the check at buffer[capacity] catch any write past the given
        // capacity.
        std::memset(buffer, '#', sizeof buffer);
        FormatValueForUnit("Hz", 1200, buffer, c.capacity);
        EXPECT_STREQ(buffer, c.text) << c.capacity;
        EXPECT_EQ(buffer[c.capacity], '#') << "nothing written past the buffer of " << c.capacity;
    }
}
