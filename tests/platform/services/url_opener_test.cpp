#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace {

using platform::UrlOpener;

struct UrlCase {
  const char* url;
  bool allowed;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.url; }

class UrlOpenerTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlOpenerTest, OnlyHttpsAndStoreAddressesAreOpened) {
  std::vector<std::string> opened;
  auto previous = UrlOpener::SetHandler([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  EXPECT_EQ(UrlOpener::Open(GetParam().url), GetParam().allowed);
  EXPECT_EQ(opened.size(), GetParam().allowed ? 1u : 0u);
  UrlOpener::SetHandler(previous);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlOpenerTest,
    ::testing::Values(UrlCase{"https://www.facebook.com/device", true},
                      UrlCase{"HTTPS://example.com/a?b=c", true},
                      UrlCase{"market://details?id=com.brimvale.match3", true},
                      UrlCase{"itms-apps://itunes.apple.com/app/id1", true},
                      UrlCase{"http://example.com", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"https://", false},
                      UrlCase{"https://a.com/ b", false}, UrlCase{"https://a.com/\nb", false},
                      UrlCase{"https://a.com/$(reboot)", true}, UrlCase{"", false},
                      UrlCase{"xdg-open https://a.com", false}));

TEST(UrlOpenerNoHandlerTest, WithoutAHandlerNothingOpens) {
  auto previous = UrlOpener::SetHandler({});
  EXPECT_FALSE(UrlOpener::Open("https://example.com"));
  UrlOpener::SetHandler(previous);
}

}  // namespace
