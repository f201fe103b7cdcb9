#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/input/InputTap.h"
#include "platform/services/Clock.h"

namespace platform {
class Engine;
}

// A whole session as a text file: how it started (seed, window size, the
// stage asked for, the starting store) and everything that reached the game
// from outside, with the frame before which it came: pointer and key events,
// screen sizes, pauses and the wall clock. Replayed headless from the same
// start, the same events before the same frames give the same game.
//
//   brimvale-session 1
//   seed 7
//   window 480 720
//   stage 12                  (only when the session started at a stage)
//   mute                      (only when started muted)
//   store i|f|s KEY VALUE     (KEY, and a string VALUE, in Base64; "-" is empty)
//   F clock MILLIS | F screen W H | F down|move|up X Y | F key NAME 0|1
//   F text BASE64 | F pause 0|1
//   end F                     (missing when the session did not end cleanly)
//
// The file comes from outside (a bug report): every line, count and number
// is bounded and checked, and a bad file is refused naming its line.
class SessionRecord {
 public:
  using Value = std::variant<int, float, std::string>;

  static constexpr const char* kMagic = "brimvale-session";
  static constexpr int kVersion = 1;
  // A day of play at 60 frames a second.
  static constexpr std::int64_t kMaxFrames = 24LL * 60 * 60 * 60;
  static constexpr std::size_t kMaxEvents = 1000000;
  static constexpr std::size_t kMaxStoreValues = 100000;
  // A line holds at most one store value; the largest the game keeps are
  // lists of a few hundred kilobytes.
  static constexpr std::size_t kMaxLine = 4 * 1024 * 1024;
  static constexpr std::size_t kMaxFileBytes = 128 * 1024 * 1024;
  static constexpr std::size_t kMaxText = 256;
  static constexpr float kMaxCoordinate = 1.0e6f;

  struct Start {
    std::uint64_t seed = 1;
    int windowWidth = 640;
    int windowHeight = 960;
    std::optional<int> stage;
    bool mute = false;
    std::map<std::string, Value> store;
  };

  struct Entry {
    std::int64_t frame = 0;
    bool clock = false;        // a clock entry: millis is the wall clock
    std::int64_t millis = 0;   // milliseconds since the epoch
    platform::TappedInput input;
  };

  Start start;
  std::vector<Entry> entries;
  std::optional<std::int64_t> endFrame;

  // The frame the replay runs to: the end, or the last entry's frame when
  // the session stopped without one (a crash).
  std::int64_t LastFrame() const;

  // True when the stream starts as a session file does (it is left at its
  // start).
  static bool LooksLikeSession(std::istream& in);
  // Reads a whole file; on a refusal, why names the line and the problem.
  static bool Read(std::istream& in, SessionRecord& out, std::string* why);

  static std::string StartText(const Start& start);
  static std::string EntryLine(const Entry& entry);
  static std::string EndLine(std::int64_t frame);
  static const char* KeyName(platform::Key key);
};

// The wall clock of a recorded session: it moves only between frames, when
// the recorder samples the system clock, so a replay can give every read in
// a frame the same answer.
class SampledClock final : public platform::WallClock {
 public:
  time_point Now() const override { return now_; }
  void Set(time_point t) { now_ = t; }

 private:
  time_point now_{};
};

// Writes a session as it happens, a line at a time and flushed every
// frame, so that a session that crashes still leaves every event up to the
// crash.
class SessionRecorder {
 public:
  // The clock moves on in the record when it has moved this much (or back).
  static constexpr std::int64_t kClockStepMillis = 100;

  // Samples the clock: the game made after this reads it.
  SessionRecorder();
  // Creates the file and writes the start; false (with why) when it cannot.
  bool Open(const std::string& path, const SessionRecord::Start& start, std::string* why);
  // The clock the recorded game must read; set once Open succeeded.
  platform::WallClock* clock() { return &clock_; }
  // Taps the engine's input from now on.
  void Attach(platform::Engine& engine);
  // For a game just made on clock(), before its scene is built: completes
  // the start with the store as the game found it, opens and attaches.
  bool Begin(platform::Engine& engine, const std::string& path, SessionRecord::Start start,
             std::string* why);
  // Before each engine step: samples the clock, flushes the frame's lines.
  void BeforeStep();
  // Writes the end (after the last frame) and closes; false when the file
  // could not be written whole.
  bool Finish();
  const std::string& path() const { return path_; }

 private:
  void Write(const SessionRecord::Entry& entry);
  void SampleClock(std::int64_t frame);

  std::ofstream out_;
  std::string path_;
  platform::Engine* engine_ = nullptr;
  SampledClock clock_;
  std::int64_t clockMillis_ = 0;
  std::size_t events_ = 0;
  std::int64_t lastFrame_ = 0;  // of the last line written
  bool full_ = false;  // a limit was reached: nothing more is written
  bool failed_ = false;
};
