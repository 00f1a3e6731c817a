// The program's start-up failing after its host exists: WinMain answers 1 and
// the host is gone before the process ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "startup_failure_codes.h"
#include "wine_path.h"

namespace {

// Upper bound on the wait for the program. Past it the program counts as hung.
constexpr DWORD kExitWaitMs = 20000;

TEST(StartupFailureTest, EndsWithOneAfterDeletingTheHost)
{
    const std::wstring program = WinePath(L"" STARTUP_FAILURE_PROGRAM_PATH);
    std::wstring line = L"\"" + program + L"\" --no-io";
    // CreateProcessW may write into its command-line buffer, so it gets a writable,
    // null-terminated copy instead of line.c_str().
    std::vector<wchar_t> mutableLine(line.begin(), line.end());
    mutableLine.push_back(0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(program.c_str(), mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    const DWORD waited = WaitForSingleObject(process.hProcess, kExitWaitMs);
    DWORD code = 0;
    // Read before a hung program is terminated. For a program still running this yields
    // STILL_ACTIVE, not its exit code.
    GetExitCodeProcess(process.hProcess, &code);
    if (waited != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Checked only after both handles are closed, so a failed assert leaks nothing.
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "still running";
    // 3 means the plug-in's destructor ran after exit had begun. 1 is the framework's start-up
    // failure code.
    EXPECT_NE(code, static_cast<DWORD>(kDestroyedDuringExit)) << "the host outlived WinMain";
    EXPECT_EQ(code, 1u);
}

}  // namespace
