// The social login's replies, read as the login reads them: only a plain
// code with an https address is used, and the numbers are bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/DeviceLoginSocial.h"

namespace {

using platform::DeviceLoginSocial;

// The interval is held to 1..60 and the expiry to 1..1800: an interval of 0 becomes 1 and
// 99999999999 becomes 60, while an expiry of 1e12 becomes 1800 and -5 becomes 1. A number that is
// absent or of another type gives 5 and 420, and so do the replies refused here.
TEST(DeviceLoginReplies, OnlyAPlainCodeWithAnHttpsAddressIsUsedAndItsTimesAreBounded) {
  // Shared by the cases that are about something else, so the address can't be the reason they are
  // refused.
  const std::string uri = R"("verification_uri":"https://www.facebook.com/device")";
  const struct {
    const char* name;
    // A user code of 17 letters and a code of 513 characters are both over the limit. 2147483648
    // is one more than a 32-bit int holds: cut to 32 bits it would turn negative and be raised to
    // 1, so the expected 60 shows that the bound is applied before narrowing.
    std::string body;
    bool usable;
    int interval;
    int expiry;
  } cases[] = {
      {"good", R"({"code":"c1","user_code":"AB-12",)" + uri + R"(,"interval":5,"expires_in":420})",
       true, 5, 420},
      {"defaults", R"({"code":"c1","user_code":"AB12",)" + uri + "}", true, 5, 420},
      {"plain http", R"({"code":"c1","user_code":"AB12","verification_uri":"http://x.example/"})",
       false, 5, 420},
      {"other scheme", R"({"code":"c1","user_code":"AB12","verification_uri":"file:///etc"})", false,
       5, 420},
      {"code with spaces", R"({"code":"c1","user_code":"AB 12",)" + uri + "}", false, 5, 420},
      {"long user code", R"({"code":"c1","user_code":"ABCDEFGHIJKLMNOPQ",)" + uri + "}", false, 5,
       420},
      {"no code", R"({"user_code":"AB12",)" + uri + "}", false, 5, 420},
      {"code too long", R"({"code":")" + std::string(513, 'c') + R"(","user_code":"AB12",)" + uri +
                            "}",
       false, 5, 420},
      {"polls too fast, lasts too long",
       R"({"code":"c","user_code":"A",)" + uri + R"(,"interval":0,"expires_in":1e12})", true, 1,
       1800},
      {"polls too slow, already expired",
       R"({"code":"c","user_code":"A",)" + uri + R"(,"interval":99999999999,"expires_in":-5})", true,
       60, 1},
      {"past int's range", R"({"code":"c","user_code":"A",)" + uri +
                               R"(,"interval":2147483648,"expires_in":-4294967297})",
       true, 60, 1},
      {"not numbers", R"({"code":"c","user_code":"A",)" + uri + R"(,"interval":"5","expires_in":null})",
       true, 5, 420},
      {"not JSON", "<html>", false, 5, 420},
      {"a list", R"([{"code":"c"}])", false, 5, 420},
  };
  for (const auto& c : cases) {
    const DeviceLoginSocial::LoginCodeReply r = DeviceLoginSocial::ReadLoginCode(c.body);
    EXPECT_EQ(r.usable, c.usable) << c.name;
    EXPECT_EQ(r.interval, c.interval) << c.name;
    EXPECT_EQ(r.expiry, c.expiry) << c.name;
  }
}

// The answer is an optional list: empty when the list could be read but grants nothing, and
// without a value when data is not a list or the body can't be parsed.
TEST(DeviceLoginReplies, PermissionsAreTheGrantedOnesOfAListAndNothingElse) {
  using List = std::vector<std::string>;
  // Of the five entries one counts; the declined one, the one with an empty name, the one with no
  // name and the bare number are passed over without spoiling the rest.
  EXPECT_EQ(DeviceLoginSocial::ReadGrantedPermissions(
                R"({"data":[{"permission":"public_profile","status":"granted"},)"
                R"({"permission":"email","status":"declined"},{"permission":"","status":"granted"},)"
                R"({"status":"granted"},7]})"),
            List{"public_profile"});
  EXPECT_EQ(DeviceLoginSocial::ReadGrantedPermissions(R"({"data":[]})"), List{});
  for (const char* notAList : {R"({"data":{}})", R"({"error":{"code":190}})", "[]", "", "{"})
    EXPECT_FALSE(DeviceLoginSocial::ReadGrantedPermissions(notAList)) << notAList;
  EXPECT_EQ(DeviceLoginSocial::ReadAccessToken(R"({"access_token":"t0k"})"), "t0k");
  // A token of the wrong type is not turned into text but read as absent.
  EXPECT_EQ(DeviceLoginSocial::ReadAccessToken(R"({"access_token":5})"), "");
  EXPECT_EQ(DeviceLoginSocial::ReadUserId(R"({"id":"1234"})"), "1234");
  EXPECT_EQ(DeviceLoginSocial::ReadUserId("not json"), "");
}

}  // namespace
