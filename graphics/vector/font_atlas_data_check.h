#pragma once
// Bounds checks on font bytes before stb_truetype reads them: it trusts the
// collection header, the table directory and the table records. Pure function,
// any thread.

namespace ikit::igfx {

// Offset of face faceIndex in the font data, or -1 when the data is null or
// empty, holds no such face, or its table directory or a table runs past size.
int FontFaceOffset(const unsigned char* data, int size, int faceIndex);

}  // namespace ikit::igfx
