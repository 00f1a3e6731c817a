// QUILLORN.exe end to end under wine: settings.ini across starts and after
// Preferences, closing, screenshots from the command line and the keyboard, one
// instance at a time, and a run on the session's null sound device. Every
// launch has a time limit.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "framework/standalone/main_window_ids.h"
#include "framework/standalone/preferences_ids.h"
#include "program_runner.h"

namespace quillorn_test {
namespace {

// Reads one setting straight from settings.ini; an absent key gives "<missing>", which fails any
// comparison with a real value.
std::wstring Stored(const wchar_t* section, const wchar_t* key)
{
    wchar_t text[100] = {};
    GetPrivateProfileStringW(section, key, L"<missing>", text, 100, SettingsPath().c_str());
    return text;
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    // The whole file as bytes; a path that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Sends WM_CLOSE to the main window; the program should end with 0.
long CloseMainWindow(ProgramRunner& program, HWND window)
{
    // Posted rather than sent, so the test does not wait on the program's message loop;
    // WaitForExit then gives the code, or -1 after 20 s.
    PostMessageW(window, WM_CLOSE, 0, 0);
    return program.WaitForExit();
}

struct Setting {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
};

TEST(QuillornProgramTest, AFirstStartWritesSettingsAndClosingEndsIt)
{
    // With the file gone this is a first start, so every value checked was written by the program.
    DeleteFileW(SettingsPath().c_str());
    ProgramRunner program(L"--no-io");
    HWND window = program.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // The file already exists while the window shows, before any close.
    ASSERT_TRUE(FileExists(SettingsPath()));
    const Setting defaults[] = {
        {L"audio", L"driver", L"0"},  {L"audio", L"indev", L"Default Device"}, {L"audio", L"outdev", L"Default Device"},
        {L"audio", L"in1", L"1"},     {L"audio", L"in2", L"2"},                {L"audio", L"out1", L"1"},
        {L"audio", L"out2", L"2"},    {L"audio", L"buffer", L"512"},           {L"audio", L"sr", L"44100"},
        {L"midi", L"indev", L"off"},  {L"midi", L"outdev", L"off"},            {L"midi", L"inchan", L"0"},
        {L"midi", L"outchan", L"0"}};
    for (const Setting& s : defaults)
        EXPECT_EQ(Stored(s.section, s.key), s.value) << s.key;
    EXPECT_EQ(CloseMainWindow(program, window), 0);
}

TEST(QuillornProgramTest, NonDefaultSettingsSurviveARestart)
{
    const Setting chosen[] = {
        {L"audio", L"indev", L"Line In \x00E9"}, {L"audio", L"outdev", L"Speakers"}, {L"audio", L"in1", L"3"},
        {L"audio", L"in2", L"4"},                {L"audio", L"out1", L"5"},          {L"audio", L"out2", L"6"},
        {L"audio", L"buffer", L"256"},           {L"audio", L"sr", L"48000"},        {L"midi", L"indev", L"Keyboard"},
        {L"midi", L"outdev", L"Synth"},          {L"midi", L"inchan", L"3"},         {L"midi", L"outchan", L"16"}};
    // The first run creates the file; the chosen values are then written while no program is
    // running.
    DeleteFileW(SettingsPath().c_str());
    {
        ProgramRunner first(L"--no-io");
        HWND window = first.WaitForMainWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(CloseMainWindow(first, window), 0);
    }
    for (const Setting& s : chosen)
        WritePrivateProfileStringW(s.section, s.key, s.value, SettingsPath().c_str());
    ProgramRunner second(L"--no-io");
    HWND window = second.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CloseMainWindow(second, window), 0);
    // Read after the second program has closed, so the values also held through its start and
    // exit.
    for (const Setting& s : chosen)
        EXPECT_EQ(Stored(s.section, s.key), s.value) << s.key;
}

TEST(QuillornProgramTest, TheScreenshotArgumentSavesAnOpaquePngAndEnds)
{
    // The second name holds non-ASCII characters, so the path must reach the program intact.
    for (const wchar_t* name : {L"quillorn-test-shot.png", L"quillorn-test-shot-\x00E9\x0434.png"}) {
        const std::wstring path = TempFolder() + name;
        DeleteFileW(path.c_str());
        ProgramRunner program(L"--screenshot " + path + L" --no-io");
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(program.WaitForExit(), 0);
        const std::string png = ReadBytes(path);
        ASSERT_FALSE(png.empty()) << "no file at the path given";
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                                &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(width, 1100);
        EXPECT_EQ(height, 760);
        EXPECT_EQ(channels, 4);
        bool opaque = true;
        // Every alpha byte must be 255.
        for (int i = 0; i < width * height; ++i)
            opaque = opaque && pixels[4 * i + 3] == 255;
        EXPECT_TRUE(opaque);
        // The editor is in the picture: its selected BASIC tab has its own fill.
        const stbi_uc* tab = pixels + 4 * (345 * width + 50);
        // Four bytes per pixel, row-major; only the red, green and blue of that pixel are
        // compared.
        EXPECT_EQ((std::vector<int>{tab[0], tab[1], tab[2]}), (std::vector<int>{70, 54, 38}));
        stbi_image_free(pixels);
        DeleteFileW(path.c_str());
    }
}

// Programs that run until their window is closed: "--screenshot" without a
// path (a screenshot run ends after half a second), and a run on the devices.
TEST(QuillornProgramTest, RunsUntilItsWindowIsClosed)
{
    struct Case {
        const wchar_t* arguments;
        DWORD runMs;
    };
    // Each case waits longer than half a second; -1 from WaitForExit means the program is still
    // running.
    for (const Case& c : {Case{L"--no-io --screenshot", 1500}, Case{L"", 3000}}) {
        ProgramRunner program(c.arguments);
        HWND window = program.WaitForMainWindow();
        ASSERT_NE(window, nullptr) << testing::PrintToString(std::wstring(c.arguments));
        EXPECT_EQ(program.WaitForExit(c.runMs), -1) << "ended by itself";
        EXPECT_EQ(CloseMainWindow(program, window), 0);
    }
}

// The main window saves the settings once Preferences ends with OK.
TEST(QuillornProgramTest, PreferencesOkSavesTheChangedSettings)
{
    DeleteFileW(SettingsPath().c_str());
    ProgramRunner program(L"--no-io");
    HWND window = program.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // Posted, so the program can run the Preferences dialog while the test goes on.
    PostMessageW(window, WM_COMMAND, kCommandPreferences, 0);
    HWND dialog = program.WaitForDialog(L"Preferences");
    ASSERT_NE(dialog, nullptr);
    HWND sizes = GetDlgItem(dialog, kComboBufferSize);
    SendMessageW(sizes, CB_SETCURSEL, 4, 0);  // "192"
    // CB_SETCURSEL sends no notification, so the change is reported by hand as the control would
    // report a user's choice.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kComboBufferSize, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
    // Changing the choice alone must not touch the file.
    EXPECT_EQ(Stored(L"audio", L"buffer"), L"512") << "saved before OK";
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    // The save follows the dialog's end on the program's thread.
    for (int waited = 0; waited < 30000 && Stored(L"audio", L"buffer") != L"192"; waited += 20)
        Sleep(20);
    EXPECT_EQ(Stored(L"audio", L"buffer"), L"192");
    // The dialog is gone once OK has been handled.
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(CloseMainWindow(program, window), 0);
}

// A window of the test's own, to take the foreground from the program.
class ForegroundThief {
public:
    ForegroundThief()
        : window_(CreateWindowExW(0, L"STATIC", L"thief", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr))
    {
        SetForegroundWindow(window_);
        // Messages are processed so the new window's activation takes effect.
        Pump();
    }
    ~ForegroundThief() { DestroyWindow(window_); }
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

private:
    HWND window_;
};

TEST(QuillornProgramTest, ASecondInstanceEndsAndBringsTheFirstForward)
{
    ProgramRunner first(L"--no-io");
    HWND window = first.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ForegroundThief thief;
    // The first program must not start in front, or the check below would prove nothing.
    ASSERT_NE(GetForegroundWindow(), window);
    {
        ProgramRunner second(L"--no-io");
        // The second instance ends by itself with 0; its handles close as the scope ends.
        EXPECT_EQ(second.WaitForExit(), 0);
    }
    // Pumping keeps the test's own window answering while up to 2 s pass for the first program to
    // come forward.
    for (int waited = 0; waited < 2000 && GetForegroundWindow() != window; waited += 20) {
        ForegroundThief::Pump();
        Sleep(20);
    }
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(CloseMainWindow(first, window), 0);
}

void PressKeys(const std::vector<WORD>& keys)
{
    std::vector<INPUT> inputs;
    // Key-downs in the given order, then key-ups in reverse, so Ctrl and Shift are held while S
    // goes down.
    for (const WORD key : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    // One SendInput call puts the whole sequence in the input stream without other input between.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST(QuillornProgramTest, CtrlShiftSSavesAScreenshotToTheTempFolder)
{
    ProgramRunner program(L"--no-io");
    HWND window = program.WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    // Keyboard input goes to the foreground window, so the program has to be in front before the
    // keys are sent.
    SetForegroundWindow(window);
    for (int waited = 0; waited < 2000 && GetForegroundWindow() != window; waited += 20)
        Sleep(20);
    PressKeys({VK_CONTROL, VK_SHIFT, 'S'});
    HWND box = program.WaitForDialog(L"Screenshot Saved");
    ASSERT_NE(box, nullptr);
    const std::wstring text = DialogText(box);
    const std::wstring intro = L"Screenshot saved to:\n";
    const size_t start = text.find(intro);
    ASSERT_NE(start, std::wstring::npos) << "box text missing";
    // The path runs from the end of the intro to the next newline that DialogText added.
    const std::wstring path = text.substr(start + intro.size(), text.find(L'\n', start + intro.size()) - start - intro.size());
    // rfind from position 0 returns 0 only when the path starts with that prefix.
    EXPECT_EQ(path.rfind(TempFolder() + L"QUILLORN_screenshot_", 0), 0u);
    EXPECT_TRUE(FileExists(path)) << "no file";
    // The box is dismissed before the main window is closed.
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(CloseMainWindow(program, window), 0);
    DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace quillorn_test
