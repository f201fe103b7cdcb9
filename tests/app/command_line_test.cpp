/*
 * Passes lists of strings to CommandLine::Parse and checks the ok flag, the options or the error
 * text that comes back. The tests share no state and start no program. They move from single flags
 * and their limits to combinations, where the mode chosen by one flag decides whether another is
 * accepted. The tables that refuse and the tables that accept belong together: a limit or rule
 * changed in the parser has to change on both sides and, where it is printed, in the usage check
 * too.
 */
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
  // Frames and stage are optional values, so a flag left out stays distinct from a given zero,
  // which --frames accepts.
  EXPECT_FALSE(o.frames.has_value());
  EXPECT_FALSE(o.stage.has_value());
  EXPECT_EQ(o.seed, 1u);
  EXPECT_TRUE(o.screenshot.empty());
  EXPECT_TRUE(o.dataDir.empty());
  // A width of 0 means that no size was asked for; it cannot come from the player, since 0x720 is
  // refused.
  EXPECT_EQ(o.windowWidth, 0);
}

TEST(CommandLine, EveryFlagIsRead) {
  // The seed is 2^64 - 1, so it is lost by any parser that passes through a signed or narrower
  // type. Headless with a window size or fullscreen is refused on its own; the list passes here
  // because it also asks for help and the version.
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
  // The joined form gives 5 first and the separate form gives 0 after it, so the result shows both
  // the order and that zero counts as a value.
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
  // An empty value keeps its key, while a setting with no equals sign or no key is refused in the
  // table of bad input.
  EXPECT_EQ(r.options.services,
            (std::map<std::string, std::string>{
                {"data_server", "https://b.example"}, {"facebook_app_id", "42"}, {"empty", ""}}));
}

TEST(CommandLine, BadInputIsRefusedWithAReason) {
  // Several rows sit one step past a limit: 18446744073709551616 is the largest seed plus one, 301
  // follows stage 300 and 216001 follows 216000 frames. A plain switch takes no value, and a sign
  // is refused even on a positive number.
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
      {"--stage", "301"},
      {"--stage", "100000"},
      {"--frames", "216001"},
  };
  for (const Args& args : cases) {
    auto r = CommandLine::Parse(args);
    std::string joined;
    // Brackets keep an empty argument visible in a failure: a seed given as empty text prints as
    // [--seed][].
    for (const auto& a : args) joined += "[" + a + "]";
    EXPECT_FALSE(r.ok) << joined;
    EXPECT_FALSE(r.error.empty()) << joined;
  }
}

// A flag that cannot apply in the mode the others choose is refused, with
// a line that names it.
TEST(CommandLine, FlagsThatCannotApplyAreRefused) {
  const struct {
    Args args;
    // A part of the error that must appear. Where two rules are broken it also fixes which one is
    // reported: --replay with --autoplay and --stage names the pair of modes.
    const char* says;
  } cases[] = {
      {{"--record", "a.rec"}, "--record writes a play of --autoplay"},
      {{"--headless", "--record", "a.rec"}, "--record writes a play of --autoplay"},
      {{"--replay", "a.rec", "--record", "b.rec"}, "--record writes a play of --autoplay"},
      {{"--replay", "a.rec", "--screenshot", "a.png"}, "--screenshot cannot apply with --replay"},
      {{"--replay", "a.rec", "--stage", "3"}, "--stage cannot apply with --replay"},
      {{"--replay", "a.rec", "--seed", "3"}, "--seed cannot apply with --replay"},
      {{"--replay", "a.rec", "--frames", "3"}, "--frames cannot apply with --replay"},
      {{"--replay", "a.rec", "--autoplay", "--stage", "3"}, "--autoplay and --replay"},
      {{"--autoplay"}, "--autoplay needs --stage N"},
      {{"--headless", "--props"}, "--props is a choice of --autoplay's bot"},
      {{"--headless", "--window", "480x720"}, "--window cannot apply with --headless"},
      {{"--headless", "--fullscreen"}, "--fullscreen cannot apply with --headless"},
      {{"--autoplay", "--stage", "2", "--window", "480x720"},
       "--window cannot apply with --autoplay"},
      {{"--replay", "a.rec", "--fullscreen"}, "--fullscreen cannot apply with --replay"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    auto r = CommandLine::Parse(c.args);
    EXPECT_FALSE(r.ok) << joined;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << joined << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
  }
}

TEST(CommandLine, BoundsAndCombinationsThatApplyAreTaken) {
  // The upper limits themselves are taken here, one below the refused values. The last two rows
  // break rules of the table above and pass only because help or the version is asked for.
  const Args cases[] = {
      {"--stage", "300", "--frames", "216000"},
      {"--frames", "0", "--window", "480x720"},
      {"--headless", "--frames", "0"},
      {"--autoplay", "--stage", "1", "--record", "a.rec", "--frames", "10", "--screenshot", "a.png",
       "--data-dir", "d", "--mute", "--headless"},
      {"--replay", "a.rec", "--data-dir", "d", "--mute"},
      {"--autoplay", "--props", "--stage", "4"},
      // Asking for help or the version always works.
      {"--record", "a.rec", "--help"},
      {"--autoplay", "--version"},
  };
  for (const Args& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += "[" + a + "]";
    auto r = CommandLine::Parse(args);
    EXPECT_TRUE(r.ok) << joined << ": " << r.error;
  }
}

TEST(CommandLine, UsageNamesEveryFlag) {
  // The ranges are matched as printed text, so a new limit in the parser must reach the usage text
  // and this list as well.
  const std::string usage = CommandLine::Usage();
  for (const char* flag :
       {"--help", "--version", "--headless", "--frames", "--screenshot", "--seed", "--data-dir",
        "--window", "--fullscreen", "--mute", "--stage", "--service", "--autoplay", "--props",
        "--record", "--replay", "1 to 300", "0 to 216000", "200000 events"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
