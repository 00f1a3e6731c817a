/*
 * Holds the process's one table of UI functions, filled with the system's own at static
 * initialization; replacing it copies the whole table in and hands back the old one by value.
 */
#include "graphics/platform/platform_ui_table.h"

#include <wininet.h>

namespace ikit::igfx {

namespace {

PlatformUiFunctions gPlatformUi = SystemPlatformUi();

}  // namespace

PlatformUiFunctions SystemPlatformUi()
{
    return {MessageBoxW,      GetOpenFileNameW, GetSaveFileNameW, ChooseColorW,
            SHBrowseForFolderW, ShellExecuteW,  InternetGetConnectedState};
}

const PlatformUiFunctions& PlatformUi()
{
    return gPlatformUi;
}

PlatformUiFunctions ReplacePlatformUi(const PlatformUiFunctions& functions)
{
    const PlatformUiFunctions previous = gPlatformUi;
    gPlatformUi = functions;
    return previous;
}

}  // namespace ikit::igfx
