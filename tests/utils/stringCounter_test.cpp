/*
 * Checks how a text's weight is counted and which size name commentUtil picks for that weight.
 */
#include "utils/stringCounter.h"

#include <gtest/gtest.h>

#include "utils/commentUtil.h"

namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(StringCounterTest, WeightsAndTheSizesTheyChoose) {
  struct Case {
    std::string text;
    int32_t weight;
    const char* size;
  };
  // Letters, digits and @*_+-./ weigh 0, other ASCII characters here 1, and é or a Japanese
  // character 2: FACEBOOK投稿画面 is 8 x 0 + 4 x 2 = 8. The repeated rows sit on both sides of each
  // size limit: 24 and 26, 70 and 72, 128 and 130, 160 and 162, where the last falls back to
  // normal.
  const Case cases[] = {
      {"FACEBOOK投稿画面", 8, "little"},
      {"通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。", 84, "big2"},
      {"通信エラーが発生しました。電波の良いところで再度試してください", 62, "normal"},
      {"<br>", 2, "little"},
      {"", 0, "little"},
      {"abcXYZ019@*_+-./", 0, "little"},
      {"a b,c!", 3, "little"},
      {"<font color='#FF0000'>", 7, "little"},
      {"é", 2, "little"},
      {repeat("あ", 12), 24, "little"},
      {repeat("あ", 13), 26, "normal"},
      {repeat("あ", 35), 70, "normal"},
      {repeat("あ", 36), 72, "big2"},
      {repeat("あ", 64), 128, "big2"},
      {repeat("あ", 65), 130, "big"},
      {repeat("あ", 80), 160, "big"},
      {repeat("あ", 81), 162, "normal"},
  };
  qwd::stringCounter counter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(counter.xGetCharLength(c.text), c.weight);
    EXPECT_EQ(qwd::commentUtil::sizeForWeight(c.weight), c.size);
  }
}

TEST(StringCounterTest, LineBreaksWeighNothing) {
  qwd::stringCounter counter;
  const std::string plain = "一行目。二行目、three";
  EXPECT_EQ(counter.xGetCharLength("一行目。\n二行目、\r\nthree\r"), counter.xGetCharLength(plain));
}

TEST(StringCounterTest, BrokenUtf8CountsAsWideCharactersWithoutReadingPastTheEnd) {
  qwd::stringCounter counter;
  EXPECT_EQ(counter.xGetCharLength("\xE3\x81"), 2);  // a cut-off character
  // The literal is split because a hex escape takes every hex digit that follows, so an a written
  // directly after \x81 would become part of the escape.
  EXPECT_EQ(counter.xGetCharLength("\x81\x81" "a"), 2);  // stray continuation bytes
}

}  // namespace
