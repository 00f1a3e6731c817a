// Breaking text into rows of a given width: at spaces, before CJK characters,
// at newlines, and inside words that are wider than a row.
#include <cstdint>
#include <cstring>

#include "graphics/vector/font_atlas.h"
#include "graphics/vector/vg_text.h"
#include "graphics/vector/vg_text_scale.h"

namespace ikit::igfx {
namespace {

enum class CodeKind { kSpace, kNewline, kChar, kCJK };

bool IsCJK(uint32_t c)
{
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x30FF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1100 && c <= 0x11FF) ||
         (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}

bool IsCharacter(CodeKind kind) { return kind == CodeKind::kChar || kind == CodeKind::kCJK; }

// The walk over one string on the painting thread; rows go to the caller's array
// until it is full.
class RowBreaker {
public:
  RowBreaker(VgTextRow* rows, int maxRows, float rowWidth)
      : mRows(rows), mMaxRows(maxRows), mRowWidth(rowWidth)
  {
  }

  // Takes one code point [at, after) with its pen x and next pen x; false once
  // the rows are full.
  bool Step(CodeKind kind, const char* at, const char* after, float x, float nextX)
  {
    if (kind == CodeKind::kNewline) return EndLine(at, after);
    if (!mRowStart) {
      if (IsCharacter(kind)) StartRow(at, after, x);
    } else if (IsCharacter(kind)) {
      if (mPrevKind == CodeKind::kSpace || kind == CodeKind::kCJK) {
        mWordStart = at;
        mWordStartX = x;
      }
      if (kind == CodeKind::kCJK) mBreak = at;
      mRowEnd = after;
      if (nextX - mRowStartX > mRowWidth && !Overflow(at, after, x)) return false;
    } else if (IsCharacter(mPrevKind)) {
      mBreak = at;  // a space after a word: the row may end here
    }
    mPrevKind = kind;
    return true;
  }

  // Writes the open row, if any; returns the number of rows.
  int Finish(const char* end)
  {
    if (mRowStart && mCount < mMaxRows) mRows[mCount++] = {mRowStart, mRowEnd, end};
    return mCount;
  }

  int Count() const { return mCount; }

private:
  bool Emit(const char* start, const char* end, const char* next)
  {
    mRows[mCount++] = {start, end, next};
    return mCount < mMaxRows;
  }

  void StartRow(const char* at, const char* after, float x)
  {
    mRowStart = mWordStart = mBreak = at;
    mRowStartX = mWordStartX = x;
    mRowEnd = after;
  }

  bool EndLine(const char* at, const char* after)
  {
    const bool more = Emit(mRowStart ? mRowStart : at, mRowEnd ? mRowEnd : at, after);
    mRowStart = mRowEnd = mBreak = nullptr;
    mPrevKind = CodeKind::kNewline;
    return more;
  }

  // The character [at, after) at pen x ran past the row's width.
  bool Overflow(const char* at, const char* after, float x)
  {
    bool more;
    if (!mBreak || mBreak == mRowStart) {
      // One word wider than the row: cut it before this character.
      more = Emit(mRowStart, at, at);
      StartRow(at, after, x);
    } else {
      more = Emit(mRowStart, mBreak, mWordStart);
      mRowStart = mBreak = mWordStart;
      mRowStartX = mWordStartX;
      mRowEnd = after;
    }
    return more;
  }

  VgTextRow* mRows;
  int mMaxRows;
  float mRowWidth;
  int mCount = 0;
  const char* mRowStart = nullptr;
  const char* mRowEnd = nullptr;
  const char* mWordStart = nullptr;
  const char* mBreak = nullptr;
  float mRowStartX = 0.0f;
  float mWordStartX = 0.0f;
  CodeKind mPrevKind = CodeKind::kSpace;
};

}  // namespace

int VgTextBreakLines(VgContext* ctx, const char* string, const char* end, float rowWidth,
                     VgTextRow* rows, int maxRows)
{
  if (!string || !rows || maxRows <= 0) return 0;
  if (!end) end = string + std::strlen(string);
  if (end <= string) return 0;
  VgTextScale s;
  if (!VgBeginText(ctx, &s)) return 0;

  // Measuring only: glyphs are looked up without bitmaps, so the atlas never fills.
  FontAtlasTextIter iter;
  if (!FontAtlasTextIterInit(ctx->fontAtlas, &iter, 0.0f, 0.0f, string, end, kFontAtlasBitmapOptional))
    return 0;
  RowBreaker breaker(rows, maxRows, rowWidth * s.scale);
  FontAtlasQuad q;
  uint32_t prev = 0;
  bool pairOpen = false;  // the previous code point was a CR or LF that may take its partner
  while (FontAtlasTextIterNext(ctx->fontAtlas, &iter, &q)) {
    const uint32_t c = iter.codepoint;
    const char* after = iter.next;
    CodeKind kind = CodeKind::kChar;
    if (c == 9 || c == 11 || c == 12 || c == 32 || c == 160) {
      kind = CodeKind::kSpace;
    } else if (c == 10 || c == 13) {
      const uint32_t partner = c == 10 ? 13 : 10;
      if (pairOpen && prev == partner) {
        kind = CodeKind::kSpace;  // the second byte of CR LF or LF CR
      } else {
        kind = CodeKind::kNewline;
        // A caller continuing at next must not meet the partner alone.
        if (after < end && static_cast<uint32_t>(static_cast<unsigned char>(*after)) == partner) ++after;
      }
    } else if (c == 133) {
      kind = CodeKind::kNewline;
    } else if (IsCJK(c)) {
      kind = CodeKind::kCJK;
    }
    pairOpen = kind == CodeKind::kNewline && (c == 10 || c == 13);
    prev = c;
    if (!breaker.Step(kind, iter.str, after, iter.x, iter.nextx)) return breaker.Count();
  }
  return breaker.Finish(end);
}

}  // namespace ikit::igfx
