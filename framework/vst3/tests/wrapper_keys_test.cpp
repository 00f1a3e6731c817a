// Host key codes and characters as the editor's key records.
#include <gtest/gtest.h>

#include <string>

#include "abi/plug_view.h"
#include "ikit_vst3_keys.h"

namespace ikit::testing {
namespace {

TEST(VST3Keys, EveryNamedCodeHasItsWindowsKey)
{
    const struct {
        int code, vk;
    } rows[] = {
        {1, 8},    {2, 9},    {3, 12},   {4, 13},   {5, 19},   {6, 27},   {7, 32},   {8, 34},   {9, 35},
        {10, 36},  {11, 37},  {12, 38},  {13, 39},  {14, 40},  {15, 33},  {16, 34},  {17, 41},  {18, 42},
        {19, 13},  {20, 44},  {21, 45},  {22, 46},  {23, 47},  {24, 96},  {25, 97},  {26, 98},  {27, 99},
        {28, 100}, {29, 101}, {30, 102}, {31, 103}, {32, 104}, {33, 105}, {34, 106}, {35, 107}, {36, 108},
        {37, 109}, {38, 110}, {39, 111}, {40, 112}, {41, 113}, {42, 114}, {43, 115}, {44, 116}, {45, 117},
        {46, 118}, {47, 119}, {48, 120}, {49, 121}, {50, 122}, {51, 123}, {52, 144}, {53, 145}, {54, 16},
        {55, 17},  {56, 18},
        // Codes from 128 carry a character 80 below them.
        {128, 48}, {130, 50}, {255, 175}, {300, 220},
        // No key: the table's gaps and negative codes.
        {58, 0},   {63, 0},   {127, 0},   {-1, 0},   {-200, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(VST3KeyCodeToVK(r.code, 'q'), r.vk) << "code " << r.code;
}

TEST(VST3Keys, CharacterCodesGiveTheBareKeyOfTheCharacter)
{
    // The keyboard layout's shift state never reaches the key: redo (Shift+Z)
    // and the clipboard keys (Ctrl+C sends 0x03) must match their letters.
    const struct {
        int code;
        char text;
        int vk;
    } rows[] = {
        {0, 'a', 'A'}, {57, 'a', 'A'}, {0, 'Z', 'Z'}, {57, '3', '3'}, {0, '\x03', 'C'},
        {0, ' ', ' '}, {0, '\0', 0},   {57, '\0', 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(VST3KeyCodeToVK(r.code, r.text), r.vk) << "code " << r.code << " text " << int(r.text);
}

TEST(VST3Keys, KeyPressesCarryTextKeyAndModifiers)
{
    using vst3::kAlternateKey;
    using vst3::kCommandKey;
    using vst3::kControlKey;
    using vst3::kShiftKey;
    const struct {
        char16_t character;
        int code, modifiers;
        int vk;
        const char* text;
        bool shift, control, alt;
    } rows[] = {
        {u'a', 0, 0, 'A', "a", false, false, false},
        {u'A', 0, kShiftKey, 'A', "A", true, false, false},
        {0, 130, 0, 50, "2", false, false, false},     // character made from the code
        {0, 7, 0, 32, " ", false, false, false},       // space without a character
        {0, 40, kShiftKey | kCommandKey, 112, "", true, true, false},
        {u'\x03', 0, kCommandKey, 'C', "\x03", false, true, false},
        {0, 22, kAlternateKey, 46, "", false, false, true},
        {0, 22, kControlKey, 46, "", false, false, false},  // Control on Windows is the command bit
        {u'\u00e9', 0, 0, 0, "", false, false, false},       // not ASCII: no text, no key
        {u'\u20ac', 57, 0, 0, "", false, false, false},
    };
    for (const auto& r : rows) {
        const igfx::KeyPress key = VST3KeyToKeyPress(r.character, r.code, r.modifiers);
        SCOPED_TRACE(::testing::Message() << "character " << int(r.character) << " code " << r.code);
        EXPECT_EQ(key.key, r.vk);
        EXPECT_EQ(std::string(key.text), r.text);
        EXPECT_EQ(key.shift, r.shift);
        EXPECT_EQ(key.control, r.control);
        EXPECT_EQ(key.alt, r.alt);
    }
}

}  // namespace
}  // namespace ikit::testing
