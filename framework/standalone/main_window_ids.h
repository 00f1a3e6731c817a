/* The program's main window resources: dialog, menu, accelerators, icon and commands. */
#pragma once

#define kAcceleratorsMain 40000
#define kDialogMain 40001
#define kIconMain 40003
#define kMenuMain 40004
#define kCommandAbout 40005
#define kCommandPreferences 40006
#define kCommandQuit 40007
#define kCommandReadManual 40008
#define kCommandLiveEdit 40025
#define kCommandShowDrawnArea 40026
#define kCommandShowFPS 40027
#define kCommandShowControlBounds 40028
#define kCommandSaveScreenshot 40029
