/*
 * Checks which URLs are handed on and what is logged, with the opener and the log sink replaced by
 * lambdas that record into local vectors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/UrlOpener.h"

namespace {

using platform::UrlOpener;

// Only web and store pages reach the desktop, whole and unquoted.
TEST(UrlOpener, OpensOnlyWebAndStorePages) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.brimvale.match3", true},
      {"market://details?id=com.brimvale.match3", true},
      {"http://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"https://example.com/\";rm -rf ~;\"", false},
      {"https://example.com/`x`", false},
      {"", false},
  };
  std::vector<std::string> opened;
  UrlOpener::Opener previous = UrlOpener::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  std::vector<std::string> lines;
  platform::Log::Sink sink =
      platform::Log::SetSink([&](const std::string& line) { lines.push_back(line); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    EXPECT_EQ(UrlOpener::Open(c.url), c.opens);
    // An accepted URL must arrive once and unchanged; a refused one must not reach the opener at
    // all, whatever Open returns.
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
  }
  // Both lambdas hold references to locals of this test, so the previous handlers must be back
  // before it returns, or a later call would write to dead vectors.
  platform::Log::SetSink(sink);
  UrlOpener::SetOpener(previous);
  EXPECT_EQ(lines.front(),
            "UrlOpener open https://play.google.com/store/apps/details?id=com.brimvale.match3");
  // Index 2 is the third case, so each of the first two calls logged exactly one line.
  EXPECT_EQ(lines[2], "UrlOpener refused http://example.com/");
}

}  // namespace
