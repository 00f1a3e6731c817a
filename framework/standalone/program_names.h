// The names the standalone program shows and registers under, given by the
// product next to its CreatePluginInstance. Read on the GUI thread.
#pragma once

namespace ikit {

struct ProgramNames {
    const char* mutexName;    // the single-instance mutex
    const char* windowTitle;  // the main window's title, as its dialog template has it
    const char* makerNotice;  // the About box's first line
};

extern const ProgramNames kProgramNames;

}  // namespace ikit
