/*
 * Turns the program's arguments into filled options or a one-line error, in two steps. A loop
 * first reads each flag, checks its value alone and stores it; the checks after the loop then
 * refuse flags that contradict each other, so their order on the command line does not matter
 * there. The first problem found ends the parse and leaves the options partly filled, so a caller
 * must look at `ok` before using them. The frame and stage limits come from shared constants,
 * which the error messages and the usage text print too.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

#include "stages/StageManager.h"

namespace {

// Writes `out` only when the whole text is a decimal number from `min` to `max`, both included; on
// failure `out` keeps its old value.
template <class T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
  // from_chars reads a minus sign for signed types, so without this test "-0" would pass as 0 for
  // --frames.
  if (text.empty() || text[0] == '+' || text[0] == '-') return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text after the digits leaves `end` short, so "12abc" is refused; a number too large for T is
  // reported through `ec`.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < min || value > max) return false;
  out = value;
  return true;
}

// "480x720" splits at index 3 into "480" and "720". A second x stays in the height's text, so
// "480x720x2" fails there. `width` may already be written when the height is refused; the caller
// gives up the parse then.
bool ParseWindow(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), 64, 16384, width) &&
         ParseNumber(text.substr(x + 1), 64, 16384, height);
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program name; with no arguments the list is empty and the
  // defaults stand.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Result result;
  Options& o = result.options;
  // Returns a copy of `result`, so `return fail(...)` sets the error and leaves Parse in one
  // statement.
  auto fail = [&](std::string why) {
    result.ok = false;
    result.error = std::move(why);
    return result;
  };

  // Which flags were given, for the checks of what applies together.
  bool seedGiven = false, windowGiven = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (flag.rfind("--", 0) == 0) {
      // Only the first '=' splits, so "--service=KEY=VALUE" keeps "KEY=VALUE" whole as its value.
      if (auto eq = flag.find('='); eq != std::string::npos) {
        inlineValue = flag.substr(eq + 1);
        flag = flag.substr(0, eq);
      }
    }
    auto isSwitch = [&](const char* name) { return flag == name; };
    // A new switch belongs here as well as in the chain below: left out of this list, "--mute=1"
    // would be accepted and its value dropped.
    const bool takesNoValue = isSwitch("--help") || isSwitch("-h") || isSwitch("--version") ||
                              isSwitch("--headless") || isSwitch("--fullscreen") ||
                              isSwitch("--mute") || isSwitch("--autoplay") ||
                              isSwitch("--connect") || isSwitch("--props");
    if (takesNoValue && inlineValue) return fail(flag + " takes no value");
    // Without an inline value this takes the next argument and moves `i` onto it, so the loop does
    // not read it again as a flag. An empty value counts as found; each caller decides whether to
    // refuse it.
    auto takeValue = [&](std::string& value) {
      if (inlineValue) {
        value = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };

    if (isSwitch("--help") || isSwitch("-h")) {
      o.help = true;
    } else if (isSwitch("--version")) {
      o.version = true;
    } else if (isSwitch("--headless")) {
      o.headless = true;
    } else if (isSwitch("--fullscreen")) {
      o.fullscreen = true;
    } else if (isSwitch("--mute")) {
      o.mute = true;
    } else if (isSwitch("--autoplay")) {
      o.autoplay = true;
    } else if (isSwitch("--connect")) {
      o.connect = true;
    } else if (isSwitch("--props")) {
      o.props = true;
    } else if (isSwitch("--service")) {
      std::string value;
      if (!takeValue(value)) return fail("--service needs KEY=VALUE");
      const auto eq = value.find('=');
      // An empty key is refused, but "KEY=" is stored with an empty value. A key given twice keeps
      // the last value.
      if (eq == std::string::npos || eq == 0)
        return fail("--service wants KEY=VALUE, not '" + value + "'");
      o.services[value.substr(0, eq)] = value.substr(eq + 1);
    } else if ((isSwitch("--record") || isSwitch("--replay"))) {
      std::string value;
      // An empty name must not get through, because the checks after the loop read an empty string
      // as the flag not being given.
      if (!takeValue(value) || value.empty()) return fail(flag + " needs a file");
      (flag == "--record" ? o.record : o.replay) = value;
    } else if (isSwitch("--frames") || isSwitch("--seed") || isSwitch("--stage") ||
               isSwitch("--window") || isSwitch("--screenshot") || isSwitch("--data-dir")) {
      std::string value;
      if (!takeValue(value)) return fail(flag + " needs a value");
      if (flag == "--frames") {
        int frames = 0;
        if (!ParseNumber(value, 0, kMaxFrames, frames))
          return fail("--frames wants a whole number of frames from 0 to " +
                      std::to_string(kMaxFrames) + ", not '" + value + "'");
        o.frames = frames;
      } else if (flag == "--seed") {
        if (!ParseNumber(value, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                         o.seed))
          return fail("--seed wants a non-negative whole number, not '" + value + "'");
        // The seed has a default, so its value alone cannot tell whether the flag was used.
        seedGiven = true;
      } else if (flag == "--stage") {
        int stage = 0;
        if (!ParseNumber(value, 1, StageManager::STAGE_NUM, stage))
          return fail("--stage wants a stage from 1 to " + std::to_string(StageManager::STAGE_NUM) +
                      ", not '" + value + "'");
        o.stage = stage;
      } else if (flag == "--window") {
        if (!ParseWindow(value, o.windowWidth, o.windowHeight))
          return fail("--window wants WIDTHxHEIGHT (64 to 16384 each), not '" + value + "'");
        windowGiven = true;
      } else if (value.empty()) {
        // Of the flags in this group, only --screenshot and --data-dir get here; the numeric ones
        // have already refused an empty value.
        return fail(flag + " needs a value");
      } else if (flag == "--screenshot") {
        o.screenshot = value;
      } else {
        o.dataDir = value;
      }
    } else {
      // Quotes the argument as typed, since `flag` has lost any "=value" part.
      return fail("unknown option '" + args[i] + "'");
    }
  }
  // Skips the checks of combinations, so --help works beside flags that clash. An unknown flag or
  // bad value has already failed in the loop.
  if (o.help || o.version) {
    result.ok = true;
    return result;
  }

  // Flags that cannot apply in the mode the others choose.
  if (o.autoplay && !o.replay.empty())
    return fail("--autoplay and --replay cannot be used together");
  // This also keeps --record and --replay apart: with --autoplay the check above refuses the pair,
  // without it this one does.
  if (!o.record.empty() && !o.autoplay)
    return fail("--record writes a play of --autoplay and cannot apply without it");
  if (!o.replay.empty()) {
    // Tests whether the options are present, not their values, so "--frames 0" counts as given.
    const char* own = o.stage ? "--stage" : seedGiven ? "--seed" : o.frames ? "--frames" : nullptr;
    if (own)
      return fail(std::string(own) +
                  " cannot apply with --replay: the replay names its own stage, seed and frames");
    if (!o.screenshot.empty()) return fail("--screenshot cannot apply with --replay");
  }
  if (o.autoplay && !o.stage) return fail("--autoplay needs --stage N");
  if (o.connect && !o.autoplay)
    return fail("--connect is a way for --autoplay to play and cannot apply without it");
  if (o.connect && !o.record.empty())
    return fail("--record cannot apply with --connect: a replay plays the swapping mode");
  if (o.props && !o.autoplay) return fail("--props is a choice of --autoplay's bot");
  const char* windowFlag = windowGiven ? "--window" : o.fullscreen ? "--fullscreen" : nullptr;
  // Bot play and replays have no window even without --headless, so each is tested; with several
  // given, the message names the first in this order.
  const char* noWindow = o.autoplay          ? "--autoplay"
                         : !o.replay.empty() ? "--replay"
                         : o.headless        ? "--headless"
                                             : nullptr;
  if (windowFlag && noWindow)
    return fail(std::string(windowFlag) + " cannot apply with " + noWindow +
                ", which runs without a window");
  result.ok = true;
  return result;
}

std::string CommandLine::Usage() {
  const std::string stages = std::to_string(StageManager::STAGE_NUM);
  const std::string frames = std::to_string(kMaxFrames);
  return "Usage: brimvale [options]\n"
         "\n"
         "A match-3 puzzle game.\n"
         "\n"
         "Options:\n"
         "  --help              show this text and exit\n"
         "  --version           show the version and exit\n"
         "  --fullscreen        start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --window WxH        window size in pixels, e.g. 480x720\n"
         "  --mute              start with sound and music off\n"
         "  --data-dir DIR      keep the player's data in DIR\n"
         "  --seed N            seed of the random generator (default 1)\n"
         "  --stage N           start at stage N (1 to " +
         stages +
         ")\n"
         "  --headless          run without a window\n"
         "  --frames N          run N frames (0 to " +
         frames +
         "), then quit; headless runs 600\n"
         "                      unless told, the window until it is closed\n"
         "  --screenshot FILE   write a PNG of the last frame to FILE\n"
         "  --autoplay          headless: the bot plays --stage with --seed; with\n"
         "                      --data-dir a won stage is recorded there\n"
         "  --connect           with --autoplay: play the line-connect mode, drawing\n"
         "                      lines through pieces of one kind\n"
         "  --props             with --autoplay: the bot may buy props with its coins\n"
         "  --record FILE       with --autoplay: write the play's pointer events to FILE\n"
         "  --replay FILE       headless: replay a recorded play (at most " +
         frames +
         " frames\n"
         "                      and " +
         std::to_string(kMaxReplayEvents) +
         " events, in frame order)\n"
         "  --service KEY=VALUE set an online service's address or id (see services.json)\n";
}
