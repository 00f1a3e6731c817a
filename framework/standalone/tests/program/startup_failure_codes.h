// Exit codes of the start-up failure program beyond the framework's own 0 and 1.
#pragma once

// Its plug-in was destroyed while the process was already ending.
constexpr int kDestroyedDuringExit = 3;
