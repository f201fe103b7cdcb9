/*
 * Checks that LabelText, filled piece by piece with words and numbers, gives the same characters
 * as joining std::to_string results, both when viewed and when written to a string.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ui/game/LabelText.h"

namespace {

// The labels' texts must read exactly as the string arithmetic they
// replace would write them, however long.
TEST(LabelTextTest, ReadsAsTheStringItReplaces) {
  const std::string longWord(100, 'x');
  struct Case {
    const char* name;
    LabelText text;
    std::string expected;
  };
  Case cases[] = {
      {"empty", LabelText(), ""},
      {"pair", LabelText(), std::to_string(7) + "/" + std::to_string(120)},
      {"negative and extremes", LabelText(),
       std::to_string(-45) + " " + std::to_string(LLONG_MIN) + " " + std::to_string(LLONG_MAX)},
      {"past the buffer", LabelText(), "Stage\n" + longWord + std::to_string(12345)},
      {"numbers past the buffer", LabelText(), ""},
  };
  // Num can be followed by <<, so a number and its separator go in as one chain.
  cases[1].text.Num(7) << '/';
  cases[1].text.Num(120);
  cases[2].text.Num(-45) << ' ';
  cases[2].text.Num(LLONG_MIN) << ' ';
  cases[2].text.Num(LLONG_MAX);
  cases[3].text << "Stage\n" << longWord;
  cases[3].text.Num(12345);
  // LLONG_MIN takes 20 characters, so ten of them make 200.
  for (int i = 0; i < 10; ++i) {
    cases[4].text.Num(LLONG_MIN);
    cases[4].expected += std::to_string(LLONG_MIN);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(c.text.view()), c.expected);
    // Starts filled, so a WriteTo that appended or skipped empty text would fail.
    std::string label = "old text";
    c.text.WriteTo(label);
    EXPECT_EQ(label, c.expected);
  }
}

}  // namespace
