#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
  auto r = CommandLine::Parse(Args{});
  ASSERT_TRUE(r.ok);
  const auto& o = r.options;
  EXPECT_FALSE(o.help || o.version || o.headless || o.fullscreen || o.mute);
  EXPECT_FALSE(o.frames.has_value());
  EXPECT_FALSE(o.stage.has_value());
  EXPECT_EQ(o.seed, 1u);
  EXPECT_TRUE(o.screenshot.empty());
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_EQ(o.windowWidth, 0);
}

TEST(CommandLine, EveryFlagIsRead) {
  auto r =
      CommandLine::Parse(Args{"--headless", "--frames", "60", "--screenshot", "out.png", "--seed",
                              "18446744073709551615", "--data-dir", "/tmp/d", "--window=480x720",
                              "--fullscreen", "--mute", "--stage", "12", "--help", "--version"});
  ASSERT_TRUE(r.ok) << r.error;
  const auto& o = r.options;
  EXPECT_TRUE(o.headless && o.fullscreen && o.mute && o.help && o.version);
  EXPECT_EQ(o.frames, 60);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.windowWidth, 480);
  EXPECT_EQ(o.windowHeight, 720);
  EXPECT_EQ(o.stage, 12);
}

TEST(CommandLine, ValuesTakeEitherFormAndTheLastOneWins) {
  auto r = CommandLine::Parse(
      Args{"--frames=5", "--frames", "0", "--window", "640X960", "--screenshot=a b.png"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.options.frames, 0);
  EXPECT_EQ(r.options.windowWidth, 640);
  EXPECT_EQ(r.options.windowHeight, 960);
  EXPECT_EQ(r.options.screenshot, "a b.png");
}

TEST(CommandLine, ServiceSettingsAreGatheredAndTheLastOfAKeyWins) {
  auto r = CommandLine::Parse(Args{"--service", "data_server=https://a.example:8443",
                                   "--service=facebook_app_id=42", "--service",
                                   "empty=", "--service", "data_server=https://b.example"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.options.services,
            (std::map<std::string, std::string>{
                {"data_server", "https://b.example"}, {"facebook_app_id", "42"}, {"empty", ""}}));
}

TEST(CommandLine, BadInputIsRefusedWithAReason) {
  const Args cases[] = {
      {"--bogus"},
      {"-x"},
      {"stray"},
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-1"},
      {"--frames", "+3"},
      {"--frames", "3.5"},
      {"--frames", "99999999999"},
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", ""},
      {"--stage", "0"},
      {"--stage", "x"},
      {"--window", "480"},
      {"--window", "480x"},
      {"--window", "0x720"},
      {"--window", "480x720x3"},
      {"--window", "20000x720"},
      {"--screenshot"},
      {"--screenshot="},
      {"--data-dir", ""},
      {"--headless=yes"},
      {"--mute=0"},
      {"--service"},
      {"--service", "novalue"},
      {"--service", "=x"},
  };
  for (const Args& args : cases) {
    auto r = CommandLine::Parse(args);
    std::string joined;
    for (const auto& a : args) joined += "[" + a + "]";
    EXPECT_FALSE(r.ok) << joined;
    EXPECT_FALSE(r.error.empty()) << joined;
  }
}

TEST(CommandLine, UsageNamesEveryFlag) {
  const std::string usage = CommandLine::Usage();
  for (const char* flag :
       {"--help", "--version", "--headless", "--frames", "--screenshot", "--seed", "--data-dir",
        "--window", "--fullscreen", "--mute", "--stage", "--service"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
