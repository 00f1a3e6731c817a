// Breaking text into rows: spaces, newlines in every combination, CJK, words
// wider than a row, the row limit and continuing where a call stopped.
#include <string>
#include <vector>

#include "graphics/vector/tests/vg_text_fixture.h"

namespace ikit::igfx {
namespace {

class VgTextRowsTest : public VgTextFixture {
protected:
  void SetUp() override
  {
    VgTextFixture::SetUp();
    VgFontSize(ctx, 14);
  }

  // Rows as "visible text@offset of next" strings.
  std::vector<std::string> Break(const std::string& text, float width, int maxRows)
  {
    std::vector<VgTextRow> rows(maxRows > 0 ? maxRows : 1);
    const int n = VgTextBreakLines(ctx, text.data(), text.data() + text.size(), width, rows.data(), maxRows);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
      out.push_back(std::string(rows[i].start, rows[i].end) + "@" + std::to_string(rows[i].next - text.data()));
    return out;
  }

  float Width(const char* text) { return VgTextBounds(ctx, 0, 0, text, nullptr, nullptr); }
};

struct BreakCase {
  const char* name;
  const char* text;
  const char* fits;  // the row width is this text's width plus a little; null: wide rows
  int maxRows;
  std::vector<std::string> rows;
};

TEST_F(VgTextRowsTest, BreaksRowsAsText)
{
  // U+4E00..U+4E03: CJK characters, each a word of its own.
  const std::string cjk = "\xE4\xB8\x80\xE4\xB8\x81\xE4\xB8\x82\xE4\xB8\x83";
  const BreakCase cases[] = {
    {"at the space", "hello world", "hello wor", 8, {"hello@6", "world@11"}},
    {"spaces ending a row are not in it", "hello   world", "hello wo", 8, {"hello@8", "world@13"}},
    {"leading spaces are skipped", "  hello", nullptr, 8, {"hello@7"}},
    {"CR LF breaks once", "a\r\nb", nullptr, 8, {"a@3", "b@4"}},
    {"LF CR breaks once", "a\n\rb", nullptr, 8, {"a@3", "b@4"}},
    {"lone CR", "a\rb", nullptr, 8, {"a@2", "b@3"}},
    {"lone LF", "a\nb", nullptr, 8, {"a@2", "b@3"}},
    {"LF CR LF is two breaks", "a\n\r\nb", nullptr, 8, {"a@3", "@4", "b@5"}},
    {"an empty line is an empty row", "a\n\nb", nullptr, 8, {"a@2", "@3", "b@4"}},
    {"next line (133)", "a\xC2\x85" "b", nullptr, 8, {"a@3", "b@4"}},
    {"a word wider than the row is cut", "abcdefgh", "abcd", 8, {"abcd@4", "efgh@8"}},
    {"CJK breaks between characters", cjk.c_str(), "\xE4\xB8\x80\xE4\xB8\x81", 8,
     {"\xE4\xB8\x80\xE4\xB8\x81@6", "\xE4\xB8\x82\xE4\xB8\x83@12"}},
    {"at most the maximum rows", "l1\nl2\nl3\nl4\nl5", nullptr, 3, {"l1@3", "l2@6", "l3@9"}},
    {"no rows asked", "abc", nullptr, 0, {}},
    {"empty text", "", nullptr, 8, {}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float width = c.fits ? Width(c.fits) + 0.5f : 1000.0f;
    EXPECT_EQ(Break(c.text, width, c.maxRows), c.rows);
  }
}

TEST_F(VgTextRowsTest, ContinuingAtNextNeverAddsAnEmptyRow)
{
  // A text box asks for a few rows at a time and goes on at the last next.
  const std::string text = "one\r\ntwo\n\rthree\r\nfour";
  std::vector<std::string> rows;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  VgTextRow batch[1];
  while (int n = VgTextBreakLines(ctx, at, end, 1000.0f, batch, 1)) {
    rows.push_back(std::string(batch[0].start, batch[0].end));
    at = batch[n - 1].next;
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"one", "two", "three", "four"}));
}

}  // namespace
}  // namespace ikit::igfx
