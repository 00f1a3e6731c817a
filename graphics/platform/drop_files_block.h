#pragma once
// The shell's DROPFILES block for one path, as the clipboard and a drag-out
// hand it to other programs. Plain function, any thread.

#include <windows.h>

namespace ikit::igfx {

// Size of the DROPFILES header; the path's UTF-16 units follow it.
constexpr int kDropFilesHeaderBytes = 20;

// A movable, zero-filled block: header (files at offset 20, drop point 0, 0,
// the non-client flag, wide text), the path with its terminator, then
// extraBytes of zeros, which end the list. Null when memory cannot be had.
HGLOBAL MakeDropFilesBlock(const char* path, bool nonClientPoint, int extraBytes);

}  // namespace ikit::igfx
